#pragma once

#include <SDL.h>

#include "engine/platform/input.h"

namespace dovrask {

SDL_Scancode ToScancode(eKey key);

/// Passes one of SDL's input events on to `InputQueue`, opening and closing pads as they come and go.
void TranslateInputEvent(const SDL_Event& event, SDL_Window* window);

}  // namespace dovrask
