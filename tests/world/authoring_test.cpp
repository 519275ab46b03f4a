/*
 * Builds terrains, decals and a tree through their generator components and checks the results by
 * raycast and by the position of corners. StageTerrain runs one frame, after which the terrain's
 * mesh and collider can be used. The decal tools then work on such a mesh, handed over by message.
 */
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "support/game_test.h"
#include "world/authoring/simple_terrains.h"

namespace dovrask {
namespace {

const MeshData& MeshOf(const Object& object) {
    return object.Get<MeshRenderer>()->GetMesh()->Contents();
}

// Any picture will do for a height map.
Object& StageTerrain(std::string_view builder, std::string_view fields = "") {
    // fmt needs a brace doubled to print one. Empty fields leave a trailing comma, which YAML
    // allows in a flow mapping.
    Object& terrain = Stage(fmt::format(
        "[{{name: Land, MeshRenderer: , MeshCollider: , {}: {{hmap: Currency/Gold, {}}}}}]", builder, fields));
    Step();
    return terrain;
}

TEST(SimpleTerrain, EachBuilderCoversTheWorldWithoutHoles) {
    for (const auto& [builder, fields] :
         {std::pair("TerrainGen", "size: 1600"), {"TerrainGen2", ""}, {"TerrainGen3", ""}}) {
        Object& terrain = StageTerrain(builder, fields);
        EXPECT_GE(terrain.Get<SimpleTerrain>()->trianglesCount, 200) << builder;
        for (int i = 0; i < 500; ++i) {
            // Starts up to 7900 from the centre and 3000 up; a ray of 4000 reaches down to -1000.
            const Vec3 above = Level(Random::InsideUnitSphere()) * 7900.0f + kUp * 3000.0f;
            ASSERT_TRUE(Physics::Raycast({above, kDown}, 4000, LayerMask::All())) << builder;
        }
        // The old terrain has to be gone before the next is tested, or it could answer the next
        // one's rays.
        terrain.Destroy();
        Step();
    }
}

TEST(ScatterTools, DecalsKeepToDryLandAndLeavesToTheirCrown) {
    const MeshPtr ground = StageTerrain("TerrainGen", "squares: 20").Get<MeshRenderer>()->GetMesh();
    for (const char* tool : {"DecalsGenerator", "WaterPatchGenerator"}) {
        Object& decals = Stage(fmt::format("[{{name: Decals, MeshRenderer: , {}: {{num: 50}}}}]", tool));
        decals.Send("GenerateOnMesh", ground);
        EXPECT_THAT(MeshOf(decals).positions.size(), testing::AllOf(testing::Gt(4u), testing::Le(150u))) << tool;
        for (const Vec3& corner : MeshOf(decals).positions) EXPECT_GT(corner.y, 1);
    }

    Object& tree = Stage("[{name: Tree, MeshRenderer: , TreeGenerator: {shape: [[0, 0.5]]}}]");
    tree.Send("Init");
    EXPECT_GT(MeshOf(tree).positions.size(), 100u);
    // Distance is measured level, from the tree's axis; the 0.001 allows for rounding.
    for (const Vec3& leaf : MeshOf(tree).positions) EXPECT_LE(Length(Level(leaf)), 3.001f);
}

}  // namespace
}  // namespace dovrask
