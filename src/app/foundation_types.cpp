#include "app/types.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void RegisterFoundationTypes() {
    RegisterTypes<>();
}

}  // namespace dovrask
