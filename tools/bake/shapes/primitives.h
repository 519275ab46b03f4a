#pragma once

#include "bake/shapes/solid.h"

// Simple closed shapes. Each vertex takes its colour and texture places from `look`.

namespace dovrask {

/// Stands on y = 0. Its top is scaled by `taper` (x, z) and moved by `lean`.
Solid Box(const Vec3& size, const Vertex& look, const Vec2& taper = Vec2(1), const Vec2& lean = {});
/// An outline of (radius, height), from the bottom up, turned about y. Sharp bends stay sharp.
Solid Lathe(std::span<const Vec2> outline, int sides, const Vertex& look);
/// Stands on y = 0.
Solid Cylinder(float radius, float height, int sides, const Vertex& look);
Solid Rod(const Vec3& from, const Vec3& to, float radius, int sides, const Vertex& look);
/// The upper half of an ellipsoid.
Solid Dome(float radius, float height, int sides, const Vertex& look);
/// A tyre about the x axis.
Solid Tyre(float radius, float width, int sides, const Vertex& look);
/// A convex outline of (z, y), in either direction, drawn out along x.
Solid Extrusion(std::vector<Vec2> outline, float width, const Vertex& look);

}  // namespace dovrask
