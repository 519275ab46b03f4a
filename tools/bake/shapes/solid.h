#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace dovrask {

// A vertex colour's alpha tells the shaders what the surface is made of.
inline constexpr float kPainted = 1;  // takes the livery, or the nation's colour
inline constexpr float kBare = 0.5f;
inline constexpr float kGlazed = 0;

struct Vertex {
    /// Takes the other's colour and places on the textures.
    void LookLike(const Vertex& other) { *this = {position, normal, other.color, other.uv, other.uv2}; }

    Vec3 position;
    Vec3 normal;
    Color color = kWhite;
    Vec2 uv;
    Vec2 uv2;
};

/// Triangles in the game's space, clockwise in front.
struct Solid {
    using Surface = std::function<Vec3(float u, float v)>;
    using Dress = std::function<void(Vertex&, float u, float v)>;

    /// A smooth sheet through the given stations, facing along the cross product of its u and v directions. Its
    /// normals come from the surface itself, so neighbouring sheets of one surface meet without a crease.
    void AddSheet(std::span<const float> us, std::span<const float> vs, const Surface& surface, const Dress& dress);
    /// A flat, convex face that otherwise looks like the given vertex.
    void AddFace(std::span<const Vec3> corners, const Vertex& look);
    void AddTwoSidedFace(std::vector<Vec3> corners, const Vertex& look);
    /// The placement may mirror.
    void Add(const Solid& other, const Mat4& placement = Mat4(1));
    /// Adds it and its mirror image.
    void AddPair(const Solid& right);
    /// Leaves out a triangle without area.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    void Tint(const Color& factor);
    Bounds Extent() const;
    bool IsEmpty() const { return indices.empty(); }

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// One object of a model.
struct ModelNode {
    /// What can be seen of it and its descendants, in its parent's space.
    Solid Flattened() const;

    std::string name;
    Solid solid;
    std::string material;
    Vec3 position;
    Quat rotation;
    bool active = true;
    std::vector<ModelNode> children;
};

Mat4 Placement(const Vec3& position, const Quat& rotation = {}, const Vec3& scale = Vec3(1));
inline Mat4 MirrorX() {
    return Placement({}, {}, {-1, 1, 1});
}
/// The ends of `count` equal steps.
std::vector<float> Steps(float from, float to, int count);
/// Those stations that lie between the two ends, with the ends, in order and none closer than `gap`.
std::vector<float> Between(std::vector<float> stations, float from, float to, float gap);

}  // namespace dovrask
