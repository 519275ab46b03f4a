#pragma once

#include "engine/render/renderer.h"

namespace dovrask {

NAMED_ENUM(eAnchor, upperLeft, upperCenter, upperRight, middleLeft, middleCenter, middleRight, lowerLeft, lowerCenter,
           lowerRight);
NAMED_ENUM(eAlignment, left, center, right);

/// Text in the scene, facing -z. An em is `characterSize` x `fontSize` / 10 units; "\n" begins a new line. Its bounds
/// are the advances of its widest line by the height of all its lines, empty ones included. Unless told otherwise it
/// has the font "Text" and the material "Text".
class TextMesh final : public Renderer {
public:
    static void Describe(TypeBuilder<TextMesh>& type);

    TextMesh();

    float Em() const { return characterSize * fontSize / 10; }
    /// The local size that a text would have in this font and size.
    Vec2 Measure(std::string_view other) const;
    Bounds LocalBounds() const override;
    Geometry GeometryFor(const View& view) override;
    /// Lays itself out, drawing any new glyphs.
    void Ready() override;

    std::string text;
    FontPtr font;
    Color color = kWhite;
    float characterSize = 0.1f;
    float fontSize = 33;
    float lineSpacing = 1;
    eAnchor anchor = eAnchor::middleCenter;
    eAlignment alignment = eAlignment::center;

private:
    /// All that the mesh depends on besides the text.
    struct Style {
        const Font* font = nullptr;
        Color color;
        float em = 0;
        float lineSpacing = 0;
        eAnchor anchor{};
        eAlignment alignment{};
        int atlasEdition = 0;

        bool operator==(const Style&) const = default;
    };

    Style CurrentStyle() const;
    Rect Frame() const;
    void LayOut();
    void AddLine(std::string_view line, Vec2 pen);

    MeshPtr mesh;
    std::string laidOutText;
    Style laidOutStyle;
};

}  // namespace dovrask
