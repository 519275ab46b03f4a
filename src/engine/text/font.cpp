/*
 * Turns characters into boxes and atlas coordinates for drawing, and gives the widths and line
 * measures that layout needs, in ems. FreeType draws a glyph as grey coverage, which becomes a
 * distance field and is pasted into one texture shared by all fonts. Each font remembers its
 * results until the atlas moves on to another edition, so the glyph lookups compare editions
 * before they trust what they remember. Advances do not depend on the atlas and are kept across
 * editions.
 */
#include "engine/text/font.h"

#include <atomic>
#include <thread>
#include <utility>

#include <freetype/freetype.h>
#include <utf8cpp/utf8.h>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/text/distance_field.h"

namespace dovrask {
namespace {

constexpr int kPixelsPerEm = 64;
/// How far a glyph's field reaches beyond its outline, in pixels; the text shader expects it.
constexpr int kSpread = 8;

FT_Library Library() {
    static FT_Library library = nullptr;
    if (!library) FT_Init_FreeType(&library);
    return library;
}

/// One texture that takes glyphs row by row. It is held by the card alone, so a new context starts a new edition.
class Atlas {
public:
    // Under a new context the old texture is dropped and the pen returns to the start, while the
    // higher edition tells fonts that their coordinates are void. The new texture is made by Add,
    // when the next glyph comes.
    int Edition() {
        if (texture && context != Graphics::Context()) {
            texture = nullptr;
            pen = {};
            rowHeight = 0;
            ++edition;
        }
        return edition;
    }

    Rect Add(const Image& glyph) {
        if (!texture) {
            texture = Texture::CreateGrey(kSize.x, kSize.y);
            context = Graphics::Context();
            ShaderGlobals().SetTexture("_Glyphs", texture);
        }
        // If the tallest entry so far gave a row height of 70 and the pen stands at y 0, a glyph
        // too wide for the rest of the row goes to (0, 70). The exchange sets the height back to 0
        // for the new row.
        if (pen.x + glyph.width > kSize.x) pen = {0, pen.y + std::exchange(rowHeight, 0)};
        // A full atlas is written over from its first corner, so coordinates given out earlier may
        // now show other glyphs.
        if (pen.y + glyph.height > kSize.y) {
            pen = {};
            ++edition;
        }
        const glm::ivec2 corner = pen;
        texture->Paste(glyph, corner.x, corner.y);
        // The extra pixel here and in the row height keeps neighbouring fields apart.
        pen.x += glyph.width + 1;
        rowHeight = std::max(rowHeight, glyph.height + 1);
        return {Vec2(corner) / Vec2(kSize), Vec2(corner.x + glyph.width, corner.y + glyph.height) / Vec2(kSize)};
    }

private:
    /// A whole run of the game, in either language, fills less than half of it. The text shader knows its size.
    static constexpr glm::ivec2 kSize{2048, 1024};

    TexturePtr texture;
    int context = 0;
    glm::ivec2 pen;
    int rowHeight = 0;
    int edition = 0;
};

Atlas atlas;

Coverage ToCoverage(const FT_Bitmap& bitmap) {
    Coverage coverage{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
    coverage.levels.reserve(size_t(coverage.width) * coverage.height);
    for (int row = 0; row < coverage.height; ++row) {
        // Rows lie `pitch` bytes apart, which can be more than the width, so each is copied by
        // itself without the padding.
        const std::uint8_t* levels = bitmap.buffer + std::ptrdiff_t{row} * bitmap.pitch;
        coverage.levels.insert(coverage.levels.end(), levels, levels + coverage.width);
    }
    return coverage;
}

/// A glyph's field as a picture, with the bottom row first; the atlas keeps its red.
Image ToImage(const Coverage& field) {
    Image image{field.width, field.height, std::vector<std::uint8_t>(size_t{4} * field.width * field.height)};
    auto pixel = image.rgba.begin();
    for (int row = field.height - 1; row >= 0; --row) {
        for (int x = 0; x < field.width; ++x)
            pixel = std::fill_n(pixel, 4, field.levels[size_t(row) * field.width + x]);
    }
    return image;
}

}  // namespace

// Owns the FreeType handle. If the file could not be opened the handle stays null: Has says no,
// Load gives null, and the default heights below remain in use.
struct Font::Face {
    ~Face() { FT_Done_Face(handle); }

    bool Has(char32_t character) const { return handle && FT_Get_Char_Index(handle, character) != 0; }
    // For measures in font units, as FT_LOAD_NO_SCALE leaves them: 1024 units in a face of 2048
    // per em are 0.5. Needs a handle.
    float Ems(FT_Pos units) const { return static_cast<float>(units) / static_cast<float>(handle->units_per_EM); }

    // The slot belongs to the face and the next load overwrites it, so callers must take what they
    // need from it at once.
    FT_GlyphSlot Load(char32_t character, FT_Int32 flags) const {
        return handle && character >= ' ' && FT_Load_Char(handle, character, flags) == 0 ? handle->glyph : nullptr;
    }

    FT_Face handle = nullptr;
    float lineHeight = 1;
    float capHeight = 0.7f;
};

FontPtr Font::Find(std::string_view key) {
    return LoadOnce<Font>(eResource::fonts, key, [](const ResourceFile& file) { return std::make_shared<Font>(file); });
}

int Font::AtlasEdition() {
    return atlas.Edition();
}

Font::Font(const ResourceFile& file) : face(std::make_unique<Face>()) {
    if (FT_New_Face(Library(), file.path.c_str(), 0, &face->handle) != 0) {
        Log::Error("{} is not a font", file.path.string());
        return;
    }
    FT_Set_Pixel_Sizes(face->handle, 0, kPixelsPerEm);
    // A face that states less than an em between its lines gets a whole em.
    face->lineHeight = std::max(face->Ems(face->handle->height), 1.0f);
    if (const FT_GlyphSlot capital = face->Load('H', FT_LOAD_NO_SCALE))
        face->capHeight = face->Ems(capital->metrics.horiBearingY);
}

Font::~Font() = default;

// When neither face has the character, the font's own is returned, and FreeType then loads its
// glyph for missing characters. The fallback's face is asked directly, since HasGlyph would make
// "Fallback" ask itself without end.
const Font::Face& Font::FaceFor(char32_t character) const {
    if (face->Has(character)) return *face;
    const FontPtr fallback = Find("Fallback");
    return fallback && fallback->face->Has(character) ? *fallback->face : *face;
}

bool Font::HasGlyph(char32_t character) const {
    return FaceFor(character).Has(character);
}

float Font::LineHeight() const {
    return face->lineHeight;
}

float Font::Baseline() const {
    // With a line height of 1.2 and capitals of 0.7 this is 0.95, which leaves 0.25 above the
    // capitals and 0.25 below.
    return (face->lineHeight + face->capHeight) / 2;
}

float Font::Advance(char32_t character) const {
    // A new entry starts at 0 and stays so if the load fails, so a character without a glyph is
    // not tried again.
    const auto [entry, isNew] = advances.try_emplace(character);
    if (isNew) {
        const Face& source = FaceFor(character);
        if (const FT_GlyphSlot slot = source.Load(character, FT_LOAD_NO_SCALE))
            entry->second = source.Ems(slot->metrics.horiAdvance);
    }
    return entry->second;
}

// Draw leaves `field` empty; it must be filled in before Keep, which reads only the field and the
// corner.
struct Font::Drawn {
    Coverage coverage;
    glm::ivec2 corner;  // of the bitmap, in pixels from the pen
    Coverage field;
};

Font::Glyph Font::GlyphOf(char32_t character) const {
    ForgetVoidedGlyphs();
    if (const auto known = glyphs.find(character); known != glyphs.end()) return known->second;
    std::optional<Drawn> drawn = Draw(character);
    if (drawn) drawn->field = DistanceField(drawn->coverage, kSpread);
    return Keep(character, drawn);
}

void Font::Prepare(std::string_view characters) const {
    ForgetVoidedGlyphs();
    std::vector<char32_t> missing;
    for (auto next = characters.begin(); next != characters.end();) {
        // Decoding is unchecked, so the input must be valid UTF-8.
        const char32_t character = utf8::unchecked::next(next);
        if (!glyphs.contains(character) && std::ranges::find(missing, character) == missing.end())
            missing.push_back(character);
    }

    // FreeType draws them one at a time, and their fields are made side by side.
    std::vector<std::optional<Drawn>> drawn;
    drawn.reserve(missing.size());
    for (const char32_t character : missing) drawn.push_back(Draw(character));
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        // The shared counter gives each index to one thread only, so the entries need no lock.
        for (size_t i = 0; (i = next++) < drawn.size();) {
            if (drawn[i]) drawn[i]->field = DistanceField(drawn[i]->coverage, kSpread);
        }
    };
    std::vector<std::jthread> helpers(
        std::min<size_t>(drawn.size(), std::max(std::thread::hardware_concurrency(), 1u)));
    for (std::jthread& helper : helpers) helper = std::jthread(work);
    // Destroying a jthread joins it, so every field is finished before the loop below reads it.
    helpers.clear();

    for (size_t i = 0; i < missing.size(); ++i) {
        // An earlier Keep in this loop may have restarted the atlas; its voided neighbours must go
        // before another glyph is stored.
        ForgetVoidedGlyphs();
        Keep(missing[i], drawn[i]);
    }
}

std::optional<Font::Drawn> Font::Draw(char32_t character) const {
    // A field made from the rendered bitmap is much quicker than one from the outline, and minds no overlaps.
    const FT_GlyphSlot slot = FaceFor(character).Load(character, FT_LOAD_NO_HINTING | FT_LOAD_RENDER);
    // A space has no rows and ends here; Keep then remembers it as a blank, so it is not drawn
    // again.
    if (!slot || slot->bitmap.rows == 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return std::nullopt;
    return Drawn{ToCoverage(slot->bitmap), {slot->bitmap_left, slot->bitmap_top}, {}};
}

Font::Glyph Font::Keep(char32_t character, const std::optional<Drawn>& drawn) const {
    Glyph& glyph = glyphs[character];
    if (!drawn) return glyph = {};
    const Image field = ToImage(drawn->field);
    // FreeType gives the top left corner with y upwards, but the box needs the bottom left one of
    // the larger field. A bitmap of 30 by 45 at (2, 45) has a field of 46 by 61, whose corner is
    // (2 - 8, 45 + 8 - 61) = (-6, -8).
    const Vec2 corner(drawn->corner.x - kSpread, drawn->corner.y + kSpread - field.height);
    const Rect box{corner / float{kPixelsPerEm}, (corner + Vec2(field.width, field.height)) / float{kPixelsPerEm}};
    return glyph = {box, atlas.Add(field)};
}

void Font::ForgetVoidedGlyphs() const {
    // The exchange stores the current edition and yields the previous one, so the glyphs are
    // cleared once per change.
    if (const int edition = atlas.Edition(); std::exchange(glyphEdition, edition) != edition) glyphs.clear();
}

void Read(const Data& data, FontPtr& font) {
    ReadResource(data, font, "font");
}

}  // namespace dovrask
