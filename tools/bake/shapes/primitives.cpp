/*
 * Builds simple solids in two ways: Prism joins two polygons with flat faces, for Box and
 * Extrusion, while Lathe turns an outline about y, for Cylinder, Rod, Dome and Tyre. Which way a
 * surface faces follows from the order of the outline's points, so each shape lists or reorders
 * them to face outwards.
 */
#include "bake/shapes/primitives.h"

namespace dovrask {
namespace {

/// Joins two outlines of equal length, which run clockwise when seen from beyond `top`.
Solid Prism(std::vector<Vec3> bottom, const std::vector<Vec3>& top, const Vertex& look) {
    Solid solid;
    for (size_t i = 0; i < top.size(); ++i) {
        const size_t next = (i + 1) % top.size();
        solid.AddFace(std::array{bottom[i], bottom[next], top[next], top[i]}, look);
    }
    solid.AddFace(top, look);
    // Seen from below, the same order would run anticlockwise and the face would look inwards.
    std::ranges::reverse(bottom);
    solid.AddFace(bottom, look);
    return solid;
}

// The direction to the right of the stretch. One that climbs straight up, (0, 1), gives (1, 0),
// away from the axis, which is why outlines run from the bottom up.
Vec2 Outward(const Vec2& from, const Vec2& to) {
    return Normalized(Vec2(to.y - from.y, from.x - to.x));
}

/// The normal at one end of an outline's stretch, shared with the next stretch if the bend is gentle.
Vec2 NormalAtEnd(std::span<const Vec2> outline, size_t stretch, size_t end) {
    // Bends of up to about 41 degrees are smoothed.
    constexpr float kGentleBend = 0.75f;  // a cosine
    const Vec2 own = Outward(outline[stretch], outline[stretch + 1]);
    const size_t point = stretch + end;
    if (point == 0 || point + 1 == outline.size()) return own;
    const Vec2 before = Outward(outline[point - 1], outline[point]),
               after = Outward(outline[point], outline[point + 1]);
    return Dot(before, after) > kGentleBend ? Normalized(before + after) : own;
}

}  // namespace

Solid Box(const Vec3& size, const Vertex& look, const Vec2& taper, const Vec2& lean) {
    std::vector<Vec3> bottom, top;
    // This order is clockwise seen from above, as Prism requires.
    for (const Vec2& sign : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
        const Vec2 corner = sign * Vec2(size.x, size.z) / 2.0f, upper = corner * taper + lean;
        bottom.emplace_back(corner.x, 0, corner.y);
        top.emplace_back(upper.x, size.y, upper.y);
    }
    return Prism(bottom, top, look);
}

Solid Lathe(std::span<const Vec2> outline, int sides, const Vertex& look) {
    Solid solid;
    for (size_t stretch = 0; stretch + 1 < outline.size(); ++stretch) {
        // Each stretch has vertices of its own, so that two stretches can have different normals
        // where they meet at a sharp bend.
        const auto first = static_cast<std::uint32_t>(solid.vertices.size());
        // Both 0 and 360 are included, so the seam has two sets of vertices: 8 sides make 9 pairs,
        // with the stretch's start at even places and its end at odd ones.
        for (const float angle : Steps(0, 360, sides)) {
            const auto turned = [&](const Vec2& v) { return Vec3(v.x * Sin(angle), v.y, v.x * Cos(angle)); };
            for (const size_t end : {0, 1}) {
                Vertex& vertex = solid.vertices.emplace_back(look);
                vertex.position = turned(outline[stretch + end]);
                vertex.normal = turned(NormalAtEnd(outline, stretch, end));
            }
        }
        for (std::uint32_t at = first; at + 2 < solid.vertices.size(); at += 2) {
            // Where the outline touches the axis, one triangle of the two has no area and
            // AddTriangle drops it.
            solid.AddTriangle(at, at + 2, at + 1);
            solid.AddTriangle(at + 2, at + 3, at + 1);
        }
    }
    return solid;
}

Solid Cylinder(float radius, float height, int sides, const Vertex& look) {
    return Lathe(std::array{Vec2(0, 0), Vec2(radius, 0), Vec2(radius, height), Vec2(0, height)}, sides, look);
}

Solid Rod(const Vec3& from, const Vec3& to, float radius, int sides, const Vertex& look) {
    const float length = Distance(from, to);
    Solid rod;
    // The outline starts at the full radius, so the rod is open at `from` and capped only at `to`.
    // The turn of 90 degrees tips the lathe's y axis onto z, which LookRotation then points along
    // the rod.
    rod.Add(Lathe(std::array{Vec2(radius, 0), Vec2(radius, length), Vec2(0, length)}, sides, look),
            Placement(from, LookRotation(to - from) * Euler(90, 0, 0)));
    return rod;
}

Solid Dome(float radius, float height, int sides, const Vertex& look) {
    std::vector<Vec2> outline;
    // Runs from the rim up to the pole and adds no floor. With 12 sides there are 4 steps of 22.5
    // degrees, gentle enough for a hemisphere to be shaded smoothly.
    for (const float angle : Steps(0, 90, std::max(3, sides / 3))) {
        outline.emplace_back(radius * Cos(angle), height * Sin(angle));
    }
    return Lathe(outline, sides, look);
}

Solid Tyre(float radius, float width, int sides, const Vertex& look) {
    const float half = width / 2;
    const std::array outline{Vec2(0, -half),         Vec2(radius * 0.8f, -half), Vec2(radius, -half / 2),
                             Vec2(radius, half / 2), Vec2(radius * 0.8f, half),  Vec2(0, half)};
    Solid tyre;
    tyre.Add(Lathe(outline, sides, look), Placement({}, Euler(0, 0, 90)));
    return tyre;
}

Solid Extrusion(std::vector<Vec2> outline, float width, const Vertex& look) {
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        // The sum is twice the signed area, positive if the outline runs anticlockwise in (z, y).
        // The square (0, 0), (1, 0), (1, 1), (0, 1) gives 2 and is reversed, since Prism needs it
        // clockwise seen from the right.
        area += a.x * b.y - b.x * a.y;
    }
    if (area > 0) std::ranges::reverse(outline);

    std::vector<Vec3> left, right;
    for (const Vec2& point : outline) {
        left.emplace_back(-width / 2, point.y, point.x);
        right.emplace_back(width / 2, point.y, point.x);
    }
    return Prism(left, right, look);
}

}  // namespace dovrask
