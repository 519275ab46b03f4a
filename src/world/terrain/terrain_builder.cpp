/*
 * Turns a height map into the mesh that an object shows and collides with. Init drives the work:
 * it calls the virtual GenNewMesh, gives the result to the renderer and the collider, and may ask
 * for tangents. TerrainGen4 delays Init through its own routine, so that its forest and materials
 * are in place first. Its mesh comes from a grid that is refined, optionally flipped, assembled
 * into slots and then used to plant trees.
 */
#include "world/terrain/terrain_builder.h"

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "world/location/mission_scenery.h"
#include "world/terrain/terrain_height.h"
#include "world/terrain/terrain_mesh.h"
#include "world/town/town_generator.h"

namespace dovrask {

void TerrainBuilder::Describe(TypeBuilder<TerrainBuilder>& type) {
    using Self = TerrainBuilder;
    type.Field("hmap", &Self::hmap)
        .Field("scale", &Self::scale)
        .Field("scaleHM", &Self::scaleHM)
        .Field("offsetHM", &Self::offsetHM)
        .Field("flip", &Self::flip)
        .Field("createTangent", &Self::createTangent);
}

// The part of the map in use stays centred unless offsetHM moves it. With scaleHM 0.5 and no
// offset, the world spans 0.25 to 0.75 of the map.
Color TerrainBuilder::Sample(const Image& map, const Vec3& position) const {
    return map.Sample((1 - scaleHM) / 2 + offsetHM +
                      scaleHM * (Vec2(position.x, position.z) / float{kWorldSize} + 0.5f));
}

void TerrainBuilder::Init() {
    auto* renderer = object().Get<MeshRenderer>();
    if (!renderer || !hmap) return Log::Error("The terrain {} needs a mesh renderer and a height map", object().Path());

    const MeshPtr mesh = Mesh::Create(GenNewMesh());
    trianglesCount = 0;
    for (const auto& slot : mesh->Contents().slots) trianglesCount += static_cast<int>(slot.size() / 3);
    renderer->SetMesh(mesh);
    // Sent by name, so it must match the name under which Tangent registers its method.
    if (createTangent) object().Send("CreateTangent", mesh);

    auto* collider = object().Get<MeshCollider>();
    collider ? collider->SetMesh(mesh) : Log::Error("The terrain {} has no mesh collider", object().Path());
}

void TerrainGen4::Describe(TypeBuilder<TerrainGen4>& type) {
    type.Extends<TerrainBuilder>()
        .Field("isBase", &TerrainGen4::isBase)
        .Field("initialGrid", &TerrainGen4::initialGrid)
        .Field("errorPercent", &TerrainGen4::errorPercent);
}

void TerrainGen4::Validate(Findings& findings) const {
    findings.Require(hmap != nullptr, "needs a height map");
    findings.Require(initialGrid >= 2, "the grid needs at least 2 vertices a side");
}

Routine TerrainGen4::Begin() {
    // A custom mission dresses even the base with its own forest and materials.
    const bool atHome = isBase && !MissionScenery::customMission();
    const Object* forest = atHome ? MissionScenery::baseForestPrefab() : MissionScenery::forestPrefab();
    if (forest) {
        // Under the terrain, so that it goes with its location.
        forest->Copy().SetParent(&object());
    } else {
        Log::Warning("The terrain {} has no forest", object().Path());
    }
    if (!atHome) DressForMission();

    if (!dontDelayInit) co_await NextFrame();
    Init();
    co_await NextFrame();
    // Cleared a frame after the build, so the terrains that follow wait again.
    dontDelayInit = false;
}

void TerrainGen4::DressForMission() {
    auto* renderer = object().Get<MeshRenderer>();
    const std::vector<MaterialPtr> materials = MissionScenery::materials();
    // The materials are indexed by slot, so there must be one for each up to kSeaSlot, the last.
    if (!renderer || materials.size() <= kSeaSlot)
        return Log::Error("The terrain {} cannot take the mission's materials", object().Path());
    for (const int slot : {kGroundSlot, kShoreSlot, kSeaSlot}) renderer->SetMaterial(materials[slot], slot);
}

MeshData TerrainGen4::GenNewMesh() {
    if (initialGrid < 2) {
        Log::Error("The terrain {} has a grid of fewer than 2 vertices a side", object().Path());
        return {};
    }
    // A terrain that shows less of the map gets slightly taller hills: scaleHM 0.5 divides by
    // 0.925, about 8% more. The scales must be set before the triangulation, which reads heights
    // at once.
    if (!isBase) scale = TerrainHeight::InitHValues() / (0.85f + 0.15f * scaleHM);

    // The height map is read only while the terrain is built.
    const Image heights = hmap->PixelsOnce();
    // The triangulation keeps this function, which refers to `heights`, so the image has to
    // outlive it. Truncating brings the height back to whole metres after the town has had its
    // say.
    Triangulation ground(initialGrid, [&](const Vec3& position) {
        return std::trunc(
            TownGenerator::GetH(position, static_cast<float>(BuildHeight(Sample(heights, position), scale))));
    });
    Refine(ground, errorPercent);
    // Turned after the splitting, so that the choice rests on the final triangles.
    if (flip) ground.FlipDiagonals();

    MeshData mesh =
        AssembleTerrain(ground, [&](const Vec3& vertex) { return vertex.y > 4 ? Sample(heights, vertex).a : 0; });
    PlantTrees(mesh);
    return mesh;
}

}  // namespace dovrask
