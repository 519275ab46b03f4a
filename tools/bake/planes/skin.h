#pragma once

#include "bake/planes/plane_design.h"

// Every plane is unwrapped onto two shared pictures: the paint (drawings/Aircraft/Zones.svg shows its zones) and the
// panel lines and frames (drawings/Aircraft/Panels.svg).

namespace dovrask {

/// How to texture a sheet, and the stations that it needs for its markings to keep their shape.
struct Skin {
    Solid::Dress dress;
    std::vector<float> stations;
};

Skin WingSkin(const Wing& wing, float mark, bool left, bool upper);
Skin TailSkin(const Wing& tail, bool upper);
Skin FinSkin(const Wing& fin, bool left);
Skin BodySkin(const Body& body, bool left);
Solid::Dress GlassSkin(const Body& body);

// Looks for small parts.
Vertex Bare(const Color& color);
Vertex UpperPaint();
Vertex LowerPaint();
Vertex TrimPaint();
/// A place on the face of a radial engine, within the unit circle.
Vertex EngineFace(const Vec2& place);
/// Gives a dome of this radius its glass and frames.
void Glaze(Solid& dome, float radius);

}  // namespace dovrask
