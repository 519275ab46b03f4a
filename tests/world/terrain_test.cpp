/*
 * Checks the terrain from the bottom up: the height of a single texel, the choice of height
 * scales, the division of the ground into triangles, and the finished mesh with its slots, colours
 * and tangents. The triangulations take a height function instead of a map, so the expected counts
 * follow from simple shapes.
 */
#include "campaigns/custom_campaign_data.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "missions/generation/mission_generator.h"
#include "support/game_test.h"
#include "world/terrain/tangent.h"
#include "world/terrain/terrain_height.h"
#include "world/terrain/terrain_mesh.h"

namespace dovrask {
namespace {

TEST(TerrainHeight, LevelLandIsExactAndTheRestIsClampedAndTruncated) {
    const Image level = Image::Filled(4, 4, {0.2f, 0, 0});
    // Red alone at 0.2 means level land, which must come out as exactly 20 however extreme the
    // scales are and wherever the picture is sampled.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(BuildHeight(level.Sample(Vec2(Random::Value())), {600, -600, 600}), 20);
    EXPECT_EQ(BuildHeight({0.042f, 0, 0}, {}), -3);
    // The last two cases overshoot the limits, which are -4 at the bottom and 700 at the top.
    EXPECT_EQ(BuildHeight({0.2f, 1, 0}, {0, -600, 0}), -4);
    EXPECT_EQ(BuildHeight({1, 1, 1}, Vec3(500)), 700);
}

TEST(TerrainHeight, ACustomMissionAlwaysGetsTheSameScalesAndLeavesTheGeneratorAlone) {
    const auto mission = MissionGenerator::Current().customMission = std::make_shared<CustomMissionData>();
    MissionGenerator::Current().hType = mission->terrainHeightType = eTerrainH::hillsLake1;
    const Random::State before = Random::Save();
    const Vec3 scales = TerrainHeight::InitHValues();
    // Working out the scales must leave the global random state as it was, and a new seed must not
    // change the result.
    EXPECT_EQ(Random::Save(), before);
    EXPECT_LT(scales.y, 0);
    Random::Seed(99);
    EXPECT_EQ(TerrainHeight::InitHValues(), scales);

    mission->terrainHeightType = eTerrainH::num;
    EXPECT_EQ(TerrainHeight::InitHValues(), mission->customTerrainHeight);
}

TEST(Triangulation, UniformGroundIsDividedByDistanceAndWaterMoreFinely) {
    // Flat ground makes the counts depend on distance and on land or water alone, so they can be
    // compared exactly.
    for (const auto& [height, vertices, triangles] : {std::tuple(20.0f, 205u, 376u), std::tuple(-4.0f, 753u, 1440u)}) {
        Triangulation ground(5, [height = height](const Vec3&) { return height; });
        Refine(ground, 3);
        EXPECT_EQ(ground.vertices.size(), vertices);
        EXPECT_EQ(ground.triangles.size(), triangles);
    }
}

TEST(Triangulation, RoughGroundHasNoCracksAndKeepsToItsBudget) {
    Triangulation ground(5, [](const Vec3& at) { return std::trunc(60 * Sin(at.x * 0.7f) * Cos(at.z * 0.9f)); });
    Refine(ground, 3);
    ground.FlipDiagonals();
    EXPECT_LT(ground.triangles.size(), 20100u);

    double area = 0;
    // The areas are signed, so a triangle turned over would take away from the sum. It is kept as
    // a double because floats near 256 million lie 16 apart, far more than the tolerance of 1.
    for (size_t i = 0; i < ground.triangles.size(); ++i) {
        const auto corner = [&](int n) { return Level(ground.vertices[ground.triangles[i][n]]); };
        area += static_cast<double>(Cross(corner(1) - corner(0), corner(2) - corner(0)).y) / 2;
        const Vec3 middle = glm::abs(ground.Midpoint(i));
        // A triangle without a neighbour is allowed only on the outer border, 8000 from the
        // centre. Anywhere else it would be a crack.
        ASSERT_TRUE(ground.Neighbour(i) || std::max(middle.x, middle.z) == 8000) << "triangle " << i;
    }
    EXPECT_NEAR(area, 16000.0 * 16000.0, 1);
}

TEST(TerrainMesh, SortsTrianglesIntoSlotsAndPullsTheCoastDown) {
    Triangulation ground(5, [](const Vec3& at) { return at.x < 0 ? -4.0f : 12.0f; });
    MeshData mesh = AssembleTerrain(ground, [](const Vec3&) { return 1.0f; });
    // The unrefined grid of 5 by 5 vertices has 32 triangles, and 8, 8 and 16 share them out with
    // none left over.
    EXPECT_EQ(mesh.slots[kSeaSlot].size(), 3u * 8);
    EXPECT_EQ(mesh.slots[kShoreSlot].size(), 3u * 8);
    EXPECT_EQ(mesh.slots[kGroundSlot].size(), 3u * 16);

    // The middle row, from the sea inland. Three triangles that touch the sea meet at its coast.
    EXPECT_EQ(mesh.positions[11].y, 0);
    EXPECT_EQ(mesh.positions[12].y, 1.5f);
    EXPECT_EQ(mesh.colors[12], (Color{0, 0.3f, 0, 0.8f}));
    EXPECT_EQ(mesh.colors[13], (Color{0, 1, 1, 0.8f}));

    // Two corners with the same uv give a triangle without area in the texture, where a plain
    // division would yield NaN.
    mesh.uv[0] = mesh.uv[1];
    ComputeTangents(mesh);
    EXPECT_THAT(Vec3(mesh.tangents[14]), IsNear(kRight));
    EXPECT_FALSE(std::isnan(mesh.tangents[0].x));
}

}  // namespace

}  // namespace dovrask
