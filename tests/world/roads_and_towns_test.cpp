/*
 * Stages small scenes with a road, a row of houses or a town, and checks the meshes and the static
 * registries that come out of them. Bridge, RoadManager and TownGenerator keep state outside the
 * scene, so the tests set it before staging and look at it again after something is destroyed.
 */
#include "campaigns/templates.h"
#include "flight/combat/hull.h"
#include "flight/units/town_units.h"
#include "missions/generation/mission_generator.h"
#include "support/game_test.h"
#include "world/roads/bridge.h"
#include "world/roads/road.h"
#include "world/town/house_row.h"
#include "world/town/town_generator.h"

namespace dovrask {
namespace {

TEST(Road, FollowsLevelGroundAndBridgesTheGapInIt) {
    // These statics have to be set before the road is staged, because its bridge is built during
    // the steps that follow.
    Bridge::party = eParty::enemy;
    Bridge::isObjective = true;
    const Road& road = *Stage(R"(
- {from: World/Road, with: {points: [[0, -1000], [0, 0], [0, 150], [0, 1150]]}}
- {name: Bank, repeat: [-990, 1140], layer: Ground, at: [0, 10, $item], BoxCollider: {size: [500, 20, 2000]}})")
                            .Get<Road>();
    Step(4);

    // The banks are level at 20 and end at z = 10 and z = 140. Row 9 stands at z = 0 and row 10 at
    // z = 150, so the road has no rows of its own over the gap.
    ASSERT_EQ(road.vertices.size(), 4u * (9 + 1 + 9));
    EXPECT_THAT(road.vertices[1], IsNear({5, 20.5f, -1000}));
    EXPECT_THAT(road.vertices[4 * 9 + 2], IsNear({-5, 20, 0}));
    EXPECT_THAT(road.vertices[4 * 10 + 1], IsNear({5, 20, 150}));
    EXPECT_EQ(RoadManager::FindRoad({5999, 0, 0}), &road);
    EXPECT_FALSE(RoadManager::FindRoad({6000, 0, 0}));

    const auto spans = Scene::FindAll<Hull>();
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(std::ranges::count(spans, true, &Hull::isObjective), 1);
    // The count is of bridges and not of their four spans, and the loss of a single span takes the
    // bridge off it.
    EXPECT_EQ(Bridge::count, 1);
    spans.front()->HitNoArmor(100000);
    EXPECT_EQ(Bridge::count, 0);
}

TEST(HouseRow, KeepsItsDepthRoundACornerAndSurvivesBadMarkers) {
    const MeshData corner = HouseRow().Build(std::array{Vec3(0), Vec3(20, 0, 0), Vec3(20, 0, 20)});
    ASSERT_EQ(corner.positions.size(), 46u);
    EXPECT_THAT(corner.positions[4], IsNear({0, 13, 5}));
    // The inner corner lies 10 in from both walls, the one along z = 0 and the one along x = 20,
    // so the depth holds round the bend.
    EXPECT_THAT(corner.positions[14 + 15], IsNear({10, 0, 10}));
    EXPECT_THAT(corner.normals[14], IsNear(-kForward));

    ExpectError("doubles back");
    // The first two markers coincide and the last returns to the start. The limit catches runaway
    // corners and also NaN, which is never less than 200.
    for (const Vec3& point : HouseRow().Build(std::array{Vec3(0), Vec3(0), Vec3(9, 0, 0), Vec3(0)}).positions) {
        EXPECT_LT(Length(point), 200);
    }
}

TEST(Town, AlwaysHasOneObjectiveBlockAndClaimsItsGround) {
    MissionGenerator::Current().missionT = Stage(R"(
- {from: MISSIONS/CAMPAIGNS/Mission, with: {tasks: [{type: destroyEnemy, eType: fuelTank}]}})")
                                               .Get<MissionTemplate>();

    for (const int side : {3, 4, 5, 3, 3, 3}) {
        Stage(fmt::format("[{{from: World/TownLoader, at: [1000], with: {{size: [{0}, {0}]}}}}]", side));
        Step(12);
        const Object& town = Scene::FindFirst<TownGenerator>()->object();
        // Gives 4 children for a side of 3, 11 for 4 and 20 for 5.
        EXPECT_EQ(std::ssize(town.Children()), side * side - 4 - 1);
        EXPECT_EQ(Scene::FindAll<Factory>().size(), 4u);
        // The edge itself still belongs to the town: with a side of 3, x = 1550 is inside and 1551
        // is not.
        EXPECT_TRUE(TownGenerator::InsideTown({1100 + 150 * side, 0, 0}));
        EXPECT_FALSE(TownGenerator::InsideTown({1101 + 150 * side, 0, 0}));

        for (Object* root : Scene::Roots()) {
            // The mission is spared because the generator still points to its template in the next
            // round.
            if (root != &MissionGenerator::Current().missionT->object()) root->Destroy();
        }
        Step();
        EXPECT_FALSE(TownGenerator::InsideTown({1000, 0, 0}));
    }
}

}  // namespace
}  // namespace dovrask
