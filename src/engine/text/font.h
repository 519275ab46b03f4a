#pragma once

#include <string_view>

#include "engine/render/fwd.h"

namespace dovrask {

/// A typeface, crisp at any size. What it lacks is taken from the font "Fallback".
class Font {
public:
    static FontPtr Find(std::string_view key);

    bool HasGlyph(char32_t character) const;
    /// In ems. Widths add up: there is no kerning.
    float Advance(char32_t character) const;
    float LineHeight() const;
};

}  // namespace dovrask
