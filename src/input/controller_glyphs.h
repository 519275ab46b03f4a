#pragma once

#include "input/controller_input.h"

namespace dovrask {

/// The pictures of gamepads' buttons and sticks: each is a character of the font of its family.
class ControllerGlyphs {
public:
    /// None for what is not on a gamepad.
    static std::optional<ControlText> GetGlyph(const Element& element, ePadFamily family);
};

}  // namespace dovrask
