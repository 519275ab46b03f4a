/*
 * Collects places for trees, then turns them into four meshes of flat quads, one for each quarter
 * of the compass. Places come in first, and each accepted one is reported at once to the shadow
 * map and the collision. Generate then drops those without fit ground and builds the meshes from
 * the rest. After that, Update shows the mesh sorted for the direction in which the viewer looks.
 */
#include "world/forest/forest_chunk.h"

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "foundation/kinds.h"
#include "world/forest/lightmap.h"
#include "world/forest/tree_collision.h"
#include "world/location/location.h"
#include "world/terrain/terrain_mesh.h"

namespace dovrask {
namespace {

constexpr size_t kCapacity = 1600;
constexpr size_t kKeptForTown = 100;
constexpr float kSpacing = 17;
constexpr float kShortest = 16;
constexpr float kTallest = 19;

/// The ray ends 10 above the sea, so nothing grows in the water or on the beach.
std::optional<Vec3> FindSoil(const Vec3& seed) {
    const auto hit = Physics::Raycast({{seed.x, 1010, seed.z}, kDown}, 1000, LayerMask::Of(kGroundLayer));
    // Only the seed's x and z matter here; the tree's height comes from the hit.
    if (!hit || hit->object->Tag() == "Road" || hit->normal.y <= kRockOnSlope) return std::nullopt;
    return hit->point;
}

}  // namespace

void ForestChunk::AddTreePos(const Vec3& position) {
    // Stops at 1500, so that the last 100 places remain for direct calls of AddTreeTown, which
    // does not test the spacing.
    if (seeds.size() >= kCapacity - kKeptForTown) return;
    const auto crowds = [&](const Vec3& seed) { return SqrLength(seed - position) < kSpacing * kSpacing; };
    // The latest seeds are the likeliest to be near.
    if (std::none_of(seeds.rbegin(), seeds.rend(), crowds)) AddTreeTown(position);
}

void ForestChunk::AddTreeTown(const Vec3& position) {
    if (seeds.size() >= kCapacity) return;
    seeds.push_back(position);
    Lightmap::AddShadow(position);
    TreeCollision::Add(position);
}

int ForestChunk::Generate(int spriteNum) {
    // The middle seed in order of arrival, not an average; an empty chunk keeps its old center.
    if (!seeds.empty()) center = seeds[seeds.size() / 2];
    std::vector<Tree> trees;
    for (const Vec3& seed : seeds) {
        const auto soil = FindSoil(seed);
        if (!soil) continue;
        const float height = Random::Range(kShortest, kTallest);
        // Feet are relative to the chunk, and the sprite number covers two rows of spriteNum
        // pictures.
        trees.push_back({*soil - transform().Position(), height, Random::Range(0, 2 * spriteNum)});
    }
    for (int quarter = 0; quarter < std::ssize(meshes); ++quarter)
        meshes[quarter] = BuildMesh(trees, quarter, spriteNum);
    renderer = object().Get<MeshRenderer>();
    renderer->SetMesh(meshes[0]);
    return static_cast<int>(trees.size());
}

/// The quads have no width: the shader spreads them, by red, to the side that alpha names.
MeshPtr ForestChunk::BuildMesh(std::vector<Tree>& trees, int quarter, int spriteNum) {
    const Vec3 sight = Euler(0, 90 * static_cast<float>(quarter), 0) * kForward;
    // Farthest along the line of sight first, so that nearer trees are drawn over them.
    std::ranges::sort(trees, std::greater(), [&](const Tree& tree) { return Dot(tree.foot, sight); });

    MeshData data;
    auto& corners = data.slots.emplace_back();
    for (const Tree& tree : trees) {
        const std::uint32_t first = data.positions.size();
        const Vec2 cell(tree.sprite % spriteNum, tree.sprite / spriteNum);
        corners.insert(corners.end(), {first, first + 3, first + 1, first, first + 2, first + 3});
        for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
            data.positions.push_back(tree.foot + kUp * tree.height * corner.y);
            // With a spriteNum of 4, sprite 6 is cell (2, 1) and covers u 0.5 to 0.75 and v 0.5 to
            // 1.
            data.uv.push_back((cell + corner) / Vec2(spriteNum, 2));
            data.colors.push_back({tree.height / static_cast<float>(5 * spriteNum), 1, 1, 1 - corner.x});
        }
    }
    MeshPtr mesh = Mesh::Create(std::move(data));
    // The vertices alone do not show how wide the shader draws the trees.
    mesh->SetPadding(kTallest);
    return mesh;
}

int ForestChunk::QuarterOf(float yaw) {
    // Quarters are centred on the directions BuildMesh sorts for: a yaw of 100 gives 55 / 90, cut
    // to 0, and so quarter 1, which was sorted for 90.
    return (static_cast<int>(WrapAngle(yaw - 45) / 90) + 1) % 4;
}

void ForestChunk::Update() {
    constexpr float kNear = 1500;
    constexpr float kLow = 200;
    const Transform* viewer = WorldViewer();
    // Until Generate has set the renderer there is nothing to show.
    if (!viewer || !renderer) return;
    renderer->SetMesh(meshes[QuarterOf(viewer->Angles().y)]);

    // Trees close by a low flier are drawn after the clouds, which they then stand in front of.
    if (const FlightView* flight = FlightView::current; flight && flight->HasPlayerPlane()) {
        const bool skimming = Distance(center, viewer->Position()) < kNear && flight->PlayerPlaneHeight() < kLow;
        renderer->OwnMaterial().SetQueue(skimming ? 3002 : 3000);
    }
}

}  // namespace dovrask
