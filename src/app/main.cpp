#include "app/types.h"
#include "engine/engine.h"

int main() {
    dovrask::RegisterAllTypes();
    return dovrask::Engine::RunInWindow();
}
