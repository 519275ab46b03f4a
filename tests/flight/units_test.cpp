/*
 * Plays short scenes with squadrons, road vehicles, trains, ships and factories, and compares
 * positions and counts with fixed figures. Scenes are written as text for Stage, and the Step
 * calls move them on, so a state can be checked at a known frame. The lorry and the train share
 * LayRoad, which swaps the road's vertices for plain ones with known coordinates.
 */
#include "flight/range.h"
#include "flight/units/ship.h"
#include "flight/units/squadron.h"
#include "flight/units/town_units.h"
#include "flight/units/train.h"
#include "world/roads/road.h"

namespace dovrask {
namespace {

TEST(Squadron, SendsTheNextWaveWhenTheLastIsGone) {
    Stage(R"(
- {name: Raid, rotation: [0, 180, 0], Squadron: {unitTemplate: res:Range/Plane, wavesStart: 2, formation: v, isObjective: true}})");
    auto& raid = Named<Squadron>("Raid");
    raid.StartSquadron();
    // A wave counts the same while it is being sent out, one unit after another.
    for (int frame = 0; frame < 15 * 60; ++frame) {
        Step();
        // Two waves of three make 6, so units still to be sent count like those in the air.
        ASSERT_EQ(raid.GetCount(), 6) << "frame " << frame;
    }

    const std::vector<PlaneBody*> wave = Scene::FindAll<PlaneBody>();
    ASSERT_EQ(wave.size(), 3);
    EXPECT_THAT(wave[1]->transform().Position(), IsNear({-40, 0, 60}));
    EXPECT_NEAR(wave[1]->heading, 180, 0.01f);
    EXPECT_TRUE(wave[1]->hull->isObjective);

    for (PlaneBody* plane : wave) plane->object().Destroy();
    Step();
    EXPECT_EQ(raid.GetCount(), 3);
    // SecondsUntil gives infinity at its limit, which fails this comparison too; 2.9 to 6.5
    // seconds pass.
    EXPECT_NEAR(SecondsUntil([&] { return raid.GetFlyingCount() == 3 && raid.waves == 0; }, 10), 4.7f, 1.8f);
}

/// A straight road on level land, in rows 100 apart, from z = -2500 to 2500.
void LayRoad() {
    Stage("- {from: Range/Sea, at: [0, 20, 0]}\n- {from: World/Road, with: {points: [[0, -2500], [0, 0], [0, 2500]]}}");
    Step(4);
    std::vector<Vec3>& vertices = Named<Road>("Road").vertices;
    vertices.clear();
    for (int row = -25; row <= 25; ++row) {
        for (const float x : {10.0f, 5.0f, -5.0f, -10.0f}) vertices.emplace_back(x, 20, 100 * row);
    }
}

TEST(Roads, ALorryKeepsRightAndWaitsForWhatIsInItsWay) {
    LayRoad();
    Stage(R"(
- {name: Lorry, from: Range/Target, at: [40, 0, -1000], RoadVehicle: ~}
- {name: Wreck, from: Range/Target, at: [3, 20, -800]})");
    const Transform& lorry = Scene::Find("Lorry")->transform();
    StepSeconds(30);
    // The lorry has left x = 40 for the lane at x = 3 and stopped about 16 short of the wreck at z
    // = -800.
    EXPECT_THAT(lorry.Position(), IsNear({3, 20, -816}, 4));
    Scene::Find("Wreck")->Destroy();
    StepSeconds(5);
    EXPECT_GT(lorry.Position().z, -790);
}

TEST(Trains, WagonsFollowFromTheMiddleRowAndTurnHostileWithoutTheirEngine) {
    LayRoad();
    Stage("- {name: Train, TrainSetup: {wagons: [res:Range/Engine, res:Range/Wagon, res:Range/Wagon]}}")
        .Send("SetParty", eParty::enemy);
    StepSeconds(25);

    const std::vector<Train*> cars = Scene::FindAll<Train>();
    ASSERT_EQ(cars.size(), 3);
    const Vec3 head = cars[0]->transform().Position();
    EXPECT_THAT(head, IsNear({0, 20, 247}, 4));
    EXPECT_THAT(cars[1]->transform().Position(), IsNear(head - kForward * 15.0f, 0.5f));
    EXPECT_THAT(cars[2]->transform().Position(), IsNear(head - kForward * 25.0f, 0.5f));

    EXPECT_EQ(Named("Wagon").party, eParty::none);
    Named("Engine").Hit(1000);
    Step(2);
    EXPECT_EQ(Named("Wagon").party, eParty::enemy);
    EXPECT_EQ(TrainSetup::currentCars, 2);
}

TEST(Ships, AnInsideStationGetsAShorterLoop) {
    const std::array<Vec3, 4> loop{{{0, 0, 0}, {0, 0, 1000}, {1000, 0, 1000}, {1000, 0, 0}}};
    const std::vector<Vec3> inside = ShipFormation::GetOffsetedTrackNodesPos(loop, {100, 0, -50});
    // The corner (0, 1000) moves 100 inwards along its diagonal, which is 100 / √2 = 70.71 on each
    // axis. A side then measures 1000 - 2 * 70.71 = 858.58, and four of them 3434.3.
    EXPECT_THAT(inside[1], IsNear({70.71f, 0, 929.29f}, 0.1f));
    EXPECT_NEAR(ShipFormation::GetTrackLength(inside), 3434.3f, 0.1f);
}

TEST(Factories, OneThatComesLateAddsToTheCount) {
    Object& early = Stage("- {name: Early$i, repeat: 2, Hull: ~, Factory: ~}");
    Step(8);
    Stage("- {name: Late, Hull: ~, Factory: ~}");
    // Destroyed before its first Step, so it leaves no trace in the figures: two early ones and
    // the late one give max 3, and losing one of them leaves count 2.
    Stage("- {name: Stillborn, Hull: ~, Factory: ~}").Destroy();
    Step(8);
    early.Destroy();
    Step();
    EXPECT_EQ(Factory::count, 2);
    EXPECT_EQ(Factory::max, 3);
}

}  // namespace

}  // namespace dovrask
