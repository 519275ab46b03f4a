#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/core/geometry.h"
#include "engine/render/fwd.h"

namespace dovrask {

struct ResourceFile;

/// A typeface, crisp at any size. What it lacks is taken from the font "Fallback".
class Font {
public:
    struct Glyph {
        Rect box;  // in ems from the pen; of no size for a blank
        Rect uv;   // in the atlas of distance fields that all fonts share, the shader value "_Glyphs"
    };

    static FontPtr Find(std::string_view key);
    /// Grows when the atlas is full and begins again, which voids every glyph handed out before.
    static int AtlasEdition();

    explicit Font(const ResourceFile& file);
    ~Font();

    bool HasGlyph(char32_t character) const;
    /// In ems. Widths add up: there is no kerning.
    float Advance(char32_t character) const;
    float LineHeight() const;
    /// From the top of a line down to its baseline, such that capitals stand in the middle of the line.
    float Baseline() const;

    Glyph GlyphOf(char32_t character) const;
    /// Draws the glyphs of these characters, given in UTF-8, so that the frame that first shows them need not.
    void Prepare(std::string_view characters) const;

private:
    struct Face;
    struct Drawn;

    const Face& FaceFor(char32_t character) const;
    /// What FreeType draws of a glyph; none for a blank.
    std::optional<Drawn> Draw(char32_t character) const;
    Glyph Keep(char32_t character, const std::optional<Drawn>& drawn) const;
    void ForgetVoidedGlyphs() const;

    std::unique_ptr<Face> face;
    mutable std::unordered_map<char32_t, float> advances;
    mutable std::unordered_map<char32_t, Glyph> glyphs;
    mutable int glyphEdition = 0;
};

}  // namespace dovrask
