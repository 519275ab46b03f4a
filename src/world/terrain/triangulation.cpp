/*
 * Keeps a square of ground as triangles that are halved on demand, along with their neighbours so
 * that shared edges match. A triangle's first two corners are its base, the edge that gets split,
 * and the third is its apex. `owners` maps each directed edge to its triangle and is how
 * neighbours are found. Triangles are therefore written through Put, and an edge that vanishes is
 * erased by hand.
 */
#include "world/terrain/triangulation.h"

#include "engine/core/log.h"

namespace dovrask {
namespace {

constexpr int kDeepestSplit = 20;

// Direction matters: two neighbours run along their shared edge in opposite ways, so each way has
// one owner.
std::uint64_t Edge(std::uint32_t from, std::uint32_t to) {
    return std::uint64_t{from} << 32 | to;
}

}  // namespace

Triangulation::Triangulation(int gridSize, HeightAt heightFunction) : heightAt(std::move(heightFunction)) {
    // Needs a grid of at least 2, or this divides by zero.
    const int step = kWorldSize / (gridSize - 1);
    for (int i = 0; i < gridSize * gridSize; ++i) {
        AddVertex(OnGround(Vec3(i % gridSize * step - kWorldSize / 2, 0, i / gridSize * step - kWorldSize / 2)));
    }
    const auto row = static_cast<std::uint32_t>(gridSize);
    for (std::uint32_t corner = 0; corner < row * (row - 1); ++corner) {
        // The last vertex of a row starts no cell. A grid of 5 has 16 cells, and so 32 triangles.
        if ((corner + 1) % row == 0) continue;
        Put(triangles.size(), {corner, corner + row + 1, corner + 1});
        Put(triangles.size(), {corner + row + 1, corner, corner + row});
    }
}

Vec3 Triangulation::Midpoint(size_t triangle) const {
    return (vertices[triangles[triangle][0]] + vertices[triangles[triangle][1]]) / 2.0f;
}

std::optional<size_t> Triangulation::Neighbour(size_t triangle) const {
    const auto found = owners.find(Edge(triangles[triangle][1], triangles[triangle][0]));
    return found == owners.end() ? std::nullopt : std::optional(found->second);
}

std::optional<size_t> Triangulation::BaseNeighbour(size_t triangle) const {
    const auto neighbour = Neighbour(triangle);
    // The neighbour must have the shared edge as its own base, not as one of its other sides.
    return neighbour && triangles[*neighbour][0] == triangles[triangle][1] ? neighbour : std::nullopt;
}

void Triangulation::Split(size_t triangle, int depth) {
    const std::uint32_t middle = AddVertex(OnGround(Midpoint(triangle)));
    if (depth > kDeepestSplit) {
        Log::Warning("Iterations>20 at {} / {}", 3 * triangle, 3 * triangles.size());
        return SplitAt(triangle, middle);
    }
    // Splitting the larger neighbour first leaves a half whose base is the shared edge, so both
    // sides can then be split at the same vertex.
    if (const auto larger = Neighbour(triangle); larger && !BaseNeighbour(triangle)) Split(*larger, depth + 1);
    if (const auto partner = BaseNeighbour(triangle)) SplitAt(*partner, middle);
    SplitAt(triangle, middle);
}

void Triangulation::SplitAt(size_t triangle, std::uint32_t vertex) {
    // Copies the corners, since the first Put may move the array and the second overwrites this
    // triangle.
    const auto [a, b, apex] = triangles[triangle];
    owners.erase(Edge(a, b));
    Put(triangles.size(), {apex, a, vertex});
    Put(triangle, {b, apex, vertex});
}

std::uint32_t Triangulation::AddVertex(const Vec3& position) {
    vertices.push_back(position);
    return vertices.size() - 1;
}

void Triangulation::FlipDiagonals() {
    const auto rise = [this](std::uint32_t from, std::uint32_t to) {
        // Heights below 0 count as 0, as they do in the finished mesh.
        return std::abs(std::max(vertices[from].y, 0.0f) - std::max(vertices[to].y, 0.0f));
    };
    for (size_t triangle = 0; triangle < triangles.size(); ++triangle) {
        const auto partner = BaseNeighbour(triangle);
        if (!partner) continue;
        const auto [a, b, c] = triangles[triangle];
        const std::uint32_t d = triangles[*partner][2];
        // With a at 10, b at 50, c at 30 and d at 35, the diagonal rises 40 against 5, so it is
        // turned to join c and d. Ties stay, and a turned pair is not turned back when its partner
        // comes up.
        if (rise(a, b) <= rise(c, d)) continue;
        owners.erase(Edge(a, b));
        owners.erase(Edge(b, a));
        Put(triangle, {c, d, b});
        Put(*partner, {d, c, a});
    }
}

void Triangulation::Put(size_t index, const Triangle& triangle) {
    (index < triangles.size() ? triangles[index] : triangles.emplace_back()) = triangle;
    // Takes over the edges from whichever triangle had them before.
    for (size_t corner = 0; corner < 3; ++corner) owners[Edge(triangle[corner], triangle[(corner + 1) % 3])] = index;
}

}  // namespace dovrask
