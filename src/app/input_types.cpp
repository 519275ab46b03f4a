#include "app/types.h"
#include "engine/scene/type_builder.h"
#include "input/control_mapper.h"
#include "input/controller_input.h"
#include "input/controller_shortcut.h"
#include "input/virtual_joystick.h"

namespace dovrask {

void RegisterInputTypes() {
    RegisterTypes<ControllerInput, ControlMapper, ControlMapperRow, ControllerShortcut, VirtualJoystick>();
}

}  // namespace dovrask
