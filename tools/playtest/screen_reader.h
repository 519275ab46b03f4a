#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/object.h"

// What a player can read and reach on the screen, worked out without drawing.

namespace dovrask {

struct VisibleText {
    std::string text;  // on one line, with single blanks
    const Object* object = nullptr;
    Rect area;             // pixels
    bool flat = false;     // part of the interface, not of the world
    bool clipped = false;  // inside a scrolling view
    bool covered = false;  // behind a window or a control that it does not belong to
};

std::vector<VisibleText> VisibleTexts();

/// The middle of an object's collider, or else its position, in pixels.
std::optional<Vec2> ScreenPointOf(const Object& object);
/// What a pointer at this pixel would hit on the layer of `beside`.
const Object* HitAt(const Vec2& point, const Object& beside);

/// Raw text keys, texts that leave the screen or their button, and different texts that overlap.
std::vector<std::string> LayoutFaults();

}  // namespace dovrask
