#include "flight/range.h"
#include "flight/units/ship.h"
#include "flight/units/squadron.h"
#include "flight/units/town_units.h"

namespace dovrask {
namespace {

TEST(Squadron, SendsTheNextWaveWhenTheLastIsGone) {
    Stage(R"(
- {name: Raid, rotation: [0, 180, 0], Squadron: {unitTemplate: res:Range/Plane, wavesStart: 2, formation: v, isObjective: true}})");
    auto& raid = Named<Squadron>("Raid");
    raid.StartSquadron();
    EXPECT_EQ(raid.GetCount(), 6);
    StepSeconds(15);

    const std::vector<PlaneBody*> wave = Scene::FindAll<PlaneBody>();
    ASSERT_EQ(wave.size(), 3);
    EXPECT_THAT(wave[1]->transform().Position(), IsNear({-40, 0, 60}));
    EXPECT_NEAR(wave[1]->heading, 180, 0.01f);
    EXPECT_TRUE(wave[1]->hull->isObjective);

    for (PlaneBody* plane : wave) plane->object().Destroy();
    Step();
    EXPECT_EQ(raid.GetCount(), 3);
    EXPECT_NEAR(SecondsUntil([&] { return raid.GetFlyingCount() == 3 && raid.waves == 0; }, 10), 4.7f, 1.8f);
}

TEST(Ships, AnInsideStationGetsAShorterLoop) {
    const std::array<Vec3, 4> loop{{{0, 0, 0}, {0, 0, 1000}, {1000, 0, 1000}, {1000, 0, 0}}};
    const std::vector<Vec3> inside = ShipFormation::GetOffsetedTrackNodesPos(loop, {100, 0, -50});
    EXPECT_THAT(inside[1], IsNear({70.71f, 0, 929.29f}, 0.1f));
    EXPECT_NEAR(ShipFormation::GetTrackLength(inside), 3434.3f, 0.1f);
}

TEST(Factories, OneThatComesLateAddsToTheCount) {
    Object& early = Stage("- {name: Early$i, repeat: 2, Hull: ~, Factory: ~}");
    Step(8);
    Stage("- {name: Late, Hull: ~, Factory: ~}");
    Stage("- {name: Stillborn, Hull: ~, Factory: ~}").Destroy();
    Step(8);
    early.Destroy();
    Step();
    EXPECT_EQ(Factory::count, 2);
    EXPECT_EQ(Factory::max, 3);
}

}  // namespace

}  // namespace dovrask
