#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace dovrask {

/// The world is a square of this side round the origin.
inline constexpr int kWorldSize = 16000;

/// Right-angled triangles over the world, which can be halved without leaving cracks.
class Triangulation {
public:
    /// The first two corners span the edge that a split halves; the third is the apex.
    using Triangle = std::array<std::uint32_t, 3>;
    using HeightAt = std::function<float(const Vec3& position)>;

    /// Starts as a grid with so many vertices a side.
    Triangulation(int gridSize, HeightAt heightAt);

    /// The middle of a triangle's first edge, on the straight line between its ends.
    Vec3 Midpoint(size_t triangle) const;
    Vec3 OnGround(const Vec3& position) const { return {position.x, heightAt(position), position.z}; }

    /// The triangle that has the same first edge.
    std::optional<size_t> BaseNeighbour(size_t triangle) const;
    /// The triangle on the other side of the first edge, whichever of its edges that is.
    std::optional<size_t> Neighbour(size_t triangle) const;

    /// Halves a triangle, and whichever others must be halved with it.
    void Split(size_t triangle, int depth = 1);
    /// Halves this one alone, at a vertex that exists.
    void SplitAt(size_t triangle, std::uint32_t vertex);
    std::uint32_t AddVertex(const Vec3& position);
    /// Turns each pair's diagonal so that it joins the corners that differ least in height above the sea.
    void FlipDiagonals();

    std::vector<Vec3> vertices;
    std::vector<Triangle> triangles;

private:
    void Put(size_t index, const Triangle& triangle);

    HeightAt heightAt;
    std::unordered_map<std::uint64_t, size_t> owners;  // of each directed edge
};

}  // namespace dovrask
