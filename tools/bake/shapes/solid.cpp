/*
 * Collects triangles in one vertex list and one index list, and places, mirrors and merges such
 * solids. AddSheet and AddFace append vertices first and then connect them through AddTriangle, so
 * new indices count from the size the vertex list had before. Add copies a whole solid through a
 * matrix, and Flattened uses it to fold a tree of nodes into one solid.
 */
#include "bake/shapes/solid.h"

#include <glm/gtc/matrix_transform.hpp>

namespace dovrask {
namespace {

// Measured a little way inside the sheet, since a tip or a pole has no direction of its own.
Vec3 NormalOf(const Solid::Surface& surface, Vec2 at, const Vec2& first, const Vec2& last) {
    const Vec2 step = (last - first) * 0.002f;
    // Keeps both samples within the sheet. For u from 0 to 10 the step is 0.02, so a pole at 0 is
    // measured between 0 and 0.04.
    at = glm::clamp(at, first + step, last - step);
    const Vec3 alongU = surface(at.x + step.x, at.y) - surface(at.x - step.x, at.y);
    const Vec3 alongV = surface(at.x, at.y + step.y) - surface(at.x, at.y - step.y);
    const Vec3 normal = Cross(alongU / step.x, alongV / step.y);
    return SqrLength(normal) > 0 ? glm::normalize(normal) : kUp;
}

}  // namespace

void Solid::AddSheet(std::span<const float> us, std::span<const float> vs, const Surface& surface, const Dress& dress) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const float u : us) {
        for (const float v : vs) {
            Vertex vertex{surface(u, v), NormalOf(surface, {u, v}, {us.front(), vs.front()}, {us.back(), vs.back()})};
            dress(vertex, u, v);
            vertices.push_back(vertex);
        }
    }
    const auto row = static_cast<std::uint32_t>(vs.size());
    for (std::uint32_t i = 0; i + 1 < us.size(); ++i) {
        for (std::uint32_t j = 0; j + 1 < row; ++j) {
            // Vertices lie row by row, one row for each u. With 4 values of v, the vertex at i =
            // 1, j = 2 is first + 6.
            const std::uint32_t corner = first + i * row + j;
            AddTriangle(corner, corner + row, corner + 1);
            AddTriangle(corner + row, corner + row + 1, corner + 1);
        }
    }
}

void Solid::AddFace(std::span<const Vec3> corners, const Vertex& look) {
    Vec3 area;
    // Summing over the whole fan keeps the normal sound even if some corners lie in one line.
    for (size_t i = 2; i < corners.size(); ++i) area += Cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const Vec3& corner : corners) vertices.push_back({corner, Normalized(area), look.color, look.uv, look.uv2});
    for (std::uint32_t i = 2; i < corners.size(); ++i) AddTriangle(first, first + i - 1, first + i);
}

void Solid::AddTwoSidedFace(std::vector<Vec3> corners, const Vertex& look) {
    AddFace(corners, look);
    std::ranges::reverse(corners);
    AddFace(corners, look);
}

void Solid::Add(const Solid& other, const Mat4& placement) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling, so the placement
    // must be invertible: no scale may be zero.
    const glm::mat3 forNormals = glm::transpose(glm::inverse(glm::mat3(placement)));
    // `other` must not be this same solid, because its vertices are read while this list grows.
    for (Vertex vertex : other.vertices) {
        vertex.position = TransformPoint(placement, vertex.position);
        vertex.normal = Normalized(forNormals * vertex.normal);
        vertices.push_back(vertex);
    }
    // Mirroring reverses the winding, so the last two corners swap: (0, 1, 2) is stored as (0, 2,
    // 1) and still faces outwards.
    const size_t flip = glm::determinant(placement) < 0 ? 1 : 0;
    for (size_t i = 0; i < other.indices.size(); i += 3) {
        for (const size_t corner : {i, i + 1 + flip, i + 2 - flip}) indices.push_back(first + other.indices[corner]);
    }
}

void Solid::AddPair(const Solid& right) {
    Add(right);
    Add(right, MirrorX());
}

void Solid::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3& origin = vertices[a].position;
    // Compares the squared length of the cross product, which is twice the area. Only the indices
    // are left out; the vertices stay, and Extent still counts them.
    if (SqrLength(Cross(vertices[b].position - origin, vertices[c].position - origin)) < 1e-11f) return;
    indices.insert(indices.end(), {a, b, c});
}

void Solid::Tint(const Color& factor) {
    for (Vertex& vertex : vertices) vertex.color = vertex.color * factor;
}

Bounds Solid::Extent() const {
    Bounds bounds;
    for (const Vertex& vertex : vertices) bounds.Add(vertex.position);
    return bounds;
}

Solid ModelNode::Flattened() const {
    Solid local = solid;
    for (const ModelNode& child : children) {
        // Only the children's `active` is checked: a node asked directly is flattened even if it
        // is inactive itself.
        if (child.active) local.Add(child.Flattened());
    }
    Solid placed;
    placed.Add(local, Placement(position, rotation));
    return placed;
}

Mat4 Placement(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    // Scales first, then turns, then moves.
    return glm::scale(glm::translate(Mat4(1), position) * glm::mat4_cast(rotation), scale);
}

// Returns count + 1 values: from 0 to 90 in 3 steps gives 0, 30, 60, 90. The count must be at
// least 1.
std::vector<float> Steps(float from, float to, int count) {
    std::vector<float> ends;
    for (int i = 0; i <= count; ++i) ends.push_back(Lerp(from, to, static_cast<float>(i) / static_cast<float>(count)));
    return ends;
}

std::vector<float> Between(std::vector<float> stations, float from, float to, float gap) {
    std::ranges::sort(stations);
    std::vector<float> kept{from};
    for (const float station : stations) {
        // With stations 0.1, 1, 1.05 and 2.9 from 0 to 3 and a gap of 0.2, only 1 survives between
        // the ends. The ends themselves are kept whatever their distance.
        if (station > kept.back() + gap && station < to - gap) kept.push_back(station);
    }
    kept.push_back(to);
    return kept;
}

}  // namespace dovrask
