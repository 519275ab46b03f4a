/*
 * Gives terrain its heights, its detail, its masks and its trees. RawHeight and BuildHeight turn
 * texels into metres, and Refine splits a triangulation where it strays from that ground.
 * AssembleTerrain then copies it into a mesh whose vertices keep their indices, takes the normals,
 * sorts the triangles into slots and paints the masks. PlantTrees reads the finished slots and
 * masks, so it comes last.
 */
#include "world/terrain/terrain_mesh.h"

#include "engine/core/random.h"
#include "world/forest/forest_generator.h"

namespace dovrask {
namespace {

constexpr float kLandLevel = 20;
constexpr float kHighest = 700;
constexpr float kDryHeight = 10;
constexpr float kWetHeight = 0.1f;
constexpr float kTextureRepeats = 15.4f;
constexpr size_t kTriangleBudget = 20000;

float ShortestEdgeAt(const Vec3& point) {
    const float distance = Length(point);
    return distance < 3000 ? 100 : distance < 3500 ? 200 : 400;
}

// The error is the height by which the ground misses the middle of the base edge. Near the world's
// centre, a 500 long base on high ground with an error of 20 scores 4%, so it splits at a limit of
// 3%. On low ground errors count five times and the shortest edge is halved; there the same base
// splits whatever its error, being over 4 * 100.
bool NeedsSplit(const Triangulation& ground, size_t index, float errorPercent) {
    constexpr float kLowGround = 15;
    const Triangulation::Triangle& triangle = ground.triangles[index];
    const Vec3 chord = ground.Midpoint(index);
    const Vec3 middle = ground.OnGround(chord);
    const bool low =
        std::ranges::any_of(triangle, [&](std::uint32_t corner) { return ground.vertices[corner].y < kLowGround; });
    const float error = std::abs(middle.y - chord.y) * (low ? 5.0f : 1.0f);
    const float limit = ShortestEdgeAt(middle) * (low ? 1.0f : 2.0f);
    const float length = Distance(ground.vertices[triangle[0]], ground.vertices[triangle[1]]);
    return length >= limit && (length > 4 * limit || error * 100 / length > errorPercent);
}

void SortIntoSlots(MeshData& mesh, const Triangulation& ground, float coastFactor) {
    // Replaces the single slot that served for the normals.
    mesh.slots.assign(3, {});
    for (const Triangulation::Triangle& triangle : ground.triangles) {
        const auto [lowest, highest] = std::minmax(
            {ground.vertices[triangle[0]].y, ground.vertices[triangle[1]].y, ground.vertices[triangle[2]].y});
        // Judged by the ground's own heights, which the pulling down below leaves alone, so the
        // order of triangles does not matter. Corners at -4, 0 and 8 make a shore triangle.
        auto& slot = mesh.slots[highest < kWetHeight ? kSeaSlot : lowest > kDryHeight ? kGroundSlot : kShoreSlot];
        slot.insert(slot.end(), triangle.begin(), triangle.end());
        if (lowest >= kWetHeight) continue;
        for (const std::uint32_t corner : triangle) {
            // Repeats for each such triangle: at a factor of 0.5, a vertex at 8 shared by three of
            // them ends at 1.
            mesh.positions[corner].y *= coastFactor;
            mesh.colors[corner].g = 1;
        }
    }
}

void PaintMasks(MeshData& mesh, const TerrainFinish& finish) {
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        if (mesh.positions[i].y <= kDryHeight) continue;
        Color& masks = mesh.colors[i];
        // Drawn before rock and forest are known, so every vertex above kDryHeight takes one draw.
        const float shade = Random::Range(finish.darkestGrass, 1.0f);
        const bool rock = mesh.normals[i].y < kRockOnSlope;
        const bool forest = !rock && masks.b > kForestThreshold;
        masks = {rock ? 1.0f : 0.0f, rock || forest ? 1 : shade, forest ? 1.0f : 0.0f, masks.a};
    }
    // Must follow the loop above, as vertices shared with the ground slot lose their forest here,
    // which keeps PlantTrees off the shore.
    for (const std::uint32_t corner : mesh.slots[kShoreSlot])
        mesh.colors[corner] = {0, finish.shoreGrass, 0, mesh.colors[corner].a};
}

}  // namespace

float RawHeight(const Color& texel, const Vec3& scale) {
    constexpr float kBankScale = 150;
    const float above = texel.r - 0.2f;
    // Below red 0.2 the land falls at a fixed rate, whatever the scales: red 0.1 gives 20 - 15 = 5
    // metres before green and blue are added.
    return kLandLevel + kBankScale * std::min(above, 0.0f) + scale.x * std::max(above, 0.0f) + scale.y * texel.g +
           scale.z * texel.b;
}

int BuildHeight(const Color& texel, const Vec3& scale) {
    const bool level = texel.g + texel.b < 0.01f && static_cast<int>(texel.r * 255) == 51;
    return static_cast<int>(level ? kLandLevel : Clamp(RawHeight(texel, scale), kSeaFloor, kHighest));
}

void Refine(Triangulation& ground, float errorPercent) {
    for (size_t count = 0; count < ground.triangles.size();) {
        // Triangles added during a pass wait for the next one, and a pass that adds none ends the
        // loop.
        count = ground.triangles.size();
        for (size_t triangle = 0; triangle < count; ++triangle) {
            if (NeedsSplit(ground, triangle, errorPercent)) ground.Split(triangle);
            if (ground.triangles.size() > kTriangleBudget) return;
        }
    }
}

void AddTerrainVertex(MeshData& mesh, const Vec3& position, float grass, float forest) {
    mesh.positions.emplace_back(position.x, std::max(position.y, 0.0f), position.z);
    mesh.uv.push_back(Vec2(position.x, position.z) * kTextureRepeats / float{kWorldSize});
    // Alpha uses the height before it is raised to 0, so the depth under water survives: -4 gives
    // 0 and 6 gives 0.5.
    mesh.colors.push_back({0, grass, forest, std::min((position.y - kSeaFloor) / kLandLevel, 1.0f)});
}

MeshData AssembleTerrain(const Triangulation& ground, const std::function<float(const Vec3&)>& forestAt,
                         const TerrainFinish& finish) {
    MeshData mesh;
    for (const Vec3& vertex : ground.vertices) AddTerrainVertex(mesh, vertex, 0, forestAt(vertex));

    // The normals are those of the ground before its coast is pulled down.
    auto& all = mesh.slots.emplace_back();
    for (const Triangulation::Triangle& triangle : ground.triangles)
        all.insert(all.end(), triangle.begin(), triangle.end());
    mesh.ComputeNormals();

    // Sorting comes before painting, which needs both the lowered heights and the shore slot.
    SortIntoSlots(mesh, ground, finish.coastFactor);
    PaintMasks(mesh, finish);
    return mesh;
}

void PlantTrees(const MeshData& terrain) {
    // In a mesh from AssembleTerrain, the corners of the ground slot have a blue of 0 or 1, and
    // this tells them apart.
    const auto wooded = [&](std::uint32_t corner) { return terrain.colors[corner].b > 0.2f; };
    const std::vector<Vec3>& at = terrain.positions;
    const std::vector<std::uint32_t>& corners = terrain.slots[kGroundSlot];
    for (size_t i = 0; i < corners.size(); i += 3) {
        const std::uint32_t a = corners[i], b = corners[i + 1], c = corners[i + 2];
        if (wooded(a) && wooded(b) && wooded(c))
            ForestGenerator::AddTreesAroundPos((at[a] + at[b] + at[c]) / 3.0f, true);
        for (const auto& [from, to] : {std::pair(a, b), std::pair(a, c), std::pair(c, b)}) {
            if (wooded(from) && wooded(to)) ForestGenerator::AddTreesOnLine(at[from], at[to]);
        }
    }
}

}  // namespace dovrask
