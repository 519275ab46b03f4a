#include "app/types.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void RegisterEngineTypes() {
    RegisterTypes<>();
}

}  // namespace dovrask
