/*
 * Registers the single component type that handles controller input.
 */
#include "app/types.h"
#include "engine/scene/type_builder.h"
#include "input/controller_input.h"

namespace dovrask {

void RegisterInputTypes() {
    RegisterTypes<ControllerInput>();
}

}  // namespace dovrask
