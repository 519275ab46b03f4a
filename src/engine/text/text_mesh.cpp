/*
 * Lays out a text as one quad per visible glyph, placed around the object's origin by its anchor,
 * and measures texts by the same rules. GeometryFor calls Ready, which lays out again only when
 * the text or its style differs from what the mesh was built with. The style includes the atlas
 * edition, so voided glyph coordinates also lead to a new layout.
 */
#include "engine/text/text_mesh.h"

#include <utf8cpp/utf8.h>

#include "engine/core/strings.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/type_builder.h"
#include "engine/text/font.h"

namespace dovrask {
namespace {

// Texts are measured every frame, so these two walk them in place.

template <class Visitor>
void ForEachCharacter(std::string_view text, Visitor visit) {
    // The check is what permits the unchecked decoding below; malformed text takes the way through
    // ToCharacters instead.
    if (!utf8::is_valid(text.begin(), text.end()))
        return static_cast<void>(std::ranges::for_each(ToCharacters(text), visit));
    for (auto next = text.begin(); next != text.end();) visit(utf8::unchecked::next(next));
}

template <class Visitor>
void ForEachLine(std::string_view text, Visitor visit) {
    // "a\n" gives "a" and then an empty line, and an empty text gives one empty line. On the last
    // line `end` is npos, and substr cuts the huge length down to what is left.
    for (size_t start = 0, end = 0; end != text.npos; start = end + 1) {
        end = text.find('\n', start);
        visit(text.substr(start, end - start));
    }
}

float WidthInEms(const Font& font, std::string_view line) {
    float width = 0;
    ForEachCharacter(line, [&](char32_t character) { width += font.Advance(character); });
    return width;
}

}  // namespace

void TextMesh::Describe(TypeBuilder<TextMesh>& type) {
    type.Extends<Renderer>()
        .Field("text", &TextMesh::text)
        .Field("font", &TextMesh::font)
        .Field("color", &TextMesh::color)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment);
}

TextMesh::TextMesh() : font(Font::Find("Text")) {
    SetMaterial(Material::Find("Text"));
}

Vec2 TextMesh::Measure(std::string_view other) const {
    if (!font) return {};
    float width = 0;
    // The first line counts in full and each further one by the spacing: three lines at 1.5 give 1
    // - 1.5 + 4.5 = 4.
    float lines = 1 - lineSpacing;
    ForEachLine(other, [&](std::string_view line) {
        width = std::max(width, WidthInEms(*font, line));
        lines += lineSpacing;
    });
    return Vec2(width, lines * font->LineHeight()) * Em();
}

Rect TextMesh::Frame() const {
    const Vec2 size = Measure(text);
    // Anchors count along rows from the top left. Anchor 0 puts the corner at (0, -height), so the
    // text hangs below the origin; anchor 4 gives half the size each way and centres it.
    const Vec2 corner = -size * Vec2(ToInt(anchor) % 3, 2 - ToInt(anchor) / 3) / 2.0f;
    return {corner, corner + size};
}

Bounds TextMesh::LocalBounds() const {
    if (text.empty()) return {};
    const Rect frame = Frame();
    return {{frame.min, 0}, {frame.max, 0}};
}

TextMesh::Style TextMesh::CurrentStyle() const {
    return {font.get(), color, Em(), lineSpacing, anchor, alignment, Font::AtlasEdition()};
}

Renderer::Geometry TextMesh::GeometryFor(const View&) {
    if (text.empty() || !font) return {};
    Ready();
    return {.mesh = mesh.get(), .streamed = true};
}

void TextMesh::Ready() {
    if (!text.empty() && font && (text != laidOutText || CurrentStyle() != laidOutStyle)) LayOut();
}

void TextMesh::LayOut() {
    laidOutText = text;
    // Taken before any glyph is fetched. If fetching one restarts the atlas, the edition noted
    // here is already old, and the next Ready lays the text out again.
    laidOutStyle = CurrentStyle();
    if (!mesh) mesh = Mesh::Create({});
    mesh->Edit().Clear();

    const Rect frame = Frame();
    float baseline = frame.max.y - font->Baseline() * Em();
    ForEachLine(text, [&](std::string_view line) {
        // Alignments 0, 1 and 2 shift a line by none, half or all of its spare width.
        const float spare = frame.Size().x - WidthInEms(*font, line) * Em();
        AddLine(line, {frame.min.x + spare * static_cast<float>(ToInt(alignment)) / 2, baseline});
        baseline -= font->LineHeight() * lineSpacing * Em();
    });
}

void TextMesh::AddLine(std::string_view line, Vec2 pen) {
    MeshData& quads = mesh->Edit();
    ForEachCharacter(line, [&](char32_t character) {
        if (const Font::Glyph glyph = font->GlyphOf(character); glyph.box.Size().x > 0) {
            // Must precede the corners, as the count at this moment is the index of the first one.
            quads.AddQuad(quads.positions.size());
            for (const Vec2& corner : kQuadCorners) {
                quads.positions.emplace_back(pen + glm::mix(glyph.box.min, glyph.box.max, corner) * Em(), 0);
                quads.uv.push_back(glm::mix(glyph.uv.min, glyph.uv.max, corner));
                quads.colors.push_back(color);
            }
        }
        // Blanks add no quad but still move the pen.
        pen.x += font->Advance(character) * Em();
    });
}

}  // namespace dovrask
