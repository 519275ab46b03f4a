/*
 * Places locations and airfields from their templates, gives them a few steps to build, and probes
 * the ground with downward rays to see that the land keeps what the template's flags promise. The
 * helpers search the whole scene for areas, courses and roads, so no more than one location may
 * stand while they run. One parameterised test rebuilds its location for each height profile, and
 * the other sails fleets over it for 200 simulated seconds. The last test puts the airfields
 * through the same probes.
 */
#include "campaigns/custom_campaign_data.h"
#include "engine/physics/physics.h"
#include "flight/ai/ai_pilot.h"
#include "flight/combat/hull.h"
#include "flight/units/ship.h"
#include "flight/units/squadron.h"
#include "flight/units/track.h"
#include "missions/generation/mission_generator.h"
#include "records/player.h"
#include "support/game_test.h"
#include "world/location/location.h"
#include "world/roads/bridge.h"
#include "world/roads/road.h"
#include "world/terrain/terrain_height.h"
#include "world/town/town_generator.h"

namespace dovrask {
namespace {

// The ray runs from 2000 down to -1000, and a miss returns that lower end. A hole in the ground
// therefore fails the level checks, but counts as deep water wherever only an upper limit is
// tested.
float GroundAt(const Vec3& point) {
    const auto hit = Physics::Raycast({{point.x, 2000, point.z}, kDown}, 3000, AIPilot::groundLayerMask);
    return hit ? hit->point.y : -1000;
}

bool HasArea(eSpawnArea kind) {
    return SpawnArea::Get(kind) != nullptr;
}

// Both flags must match on one course, so HasCourse(false, false) asks for a course that is for
// neither kind of ship, not for just any course.
bool HasCourse(bool ours, bool enemy) {
    return std::ranges::any_of(Scene::FindAll<TrackBoat>(), [&](const TrackBoat* track) {
        return track->ourShip == ours && track->enemyShip == enemy;
    });
}

// Probes a grid of 5 by 5 points that spans the full reach to either side. A reach of 150 gives
// offsets of -150, -75, 0, 75 and 150.
void ExpectLevelGroundRound(const Vec3& middle, const Vec2& reach) {
    for (int i = 0; i < 25; ++i) {
        const Vec3 point = middle + Vec3(i % 5 - 2, 0, i / 5 - 2) * Vec3(reach.x, 0, reach.y) / 2.0f;
        // A failed ASSERT leaves only this helper, so the caller runs on and has to ask HasFailure
        // if it wants to stop.
        ASSERT_NEAR(GroundAt(point), 20, 2.6f) << "at " << point.x << ", " << point.z;
    }
}

void ExpectAreasAndCoursesToLieWhereTheyShould() {
    for (const SpawnArea* area : Scene::FindAll<SpawnArea>()) {
        const Vec3 at = area->transform().Position();
        if (area->type == eSpawnArea::ground) ExpectLevelGroundRound(at, Vec2(150));
        if (area->type == eSpawnArea::water || area->type == eSpawnArea::waterEnemy) {
            EXPECT_LT(GroundAt(at), 0.01f) << area->object().Name();
        }
    }
    for (const TrackBoat* track : Scene::FindAll<TrackBoat>()) {
        for (const Object* from : track->point) {
            // Each leg is sampled at its start and its inner quarters. Its far end is the next
            // node, which is left to the leg that begins there.
            for (const float along : {0.0f, 0.25f, 0.5f, 0.75f}) {
                const Vec3 at =
                    Lerp(from->transform().Position(), track->GetNextNode(from)->transform().Position(), along);
                ASSERT_LT(GroundAt(at), 0.01f) << from->Path();
            }
        }
    }
}

void ExpectADrivableRoad(bool withBridge) {
    const Road* road = Scene::FindFirst<Road>();
    ASSERT_TRUE(road && HasArea(eSpawnArea::road));
    // Vertices come in rows of four, so this asks for 60 rows. It also guards the lines below:
    // with fewer than 22 rows, the index counted back from the end would wrap round.
    ASSERT_GE(road->vertices.size(), 4u * 60);
    // Convoys set out 22 rows from either end, and should start within the reach of the wingmen.
    EXPECT_LT(Length(Level(road->vertices[4 * 22])), 2000);
    EXPECT_LT(Length(Level(road->vertices[road->vertices.size() - 4 * 22])), 2000);
    EXPECT_EQ(Scene::FindAll<Bridge>().size(), withBridge ? 1u : 0u);
    // One vertex of each row is enough to show that the row has not sunk towards the water.
    for (size_t i = 1; i < road->vertices.size(); i += 4) {
        ASSERT_GT(road->vertices[i].y, 10) << "at " << road->vertices[i].x << ", " << road->vertices[i].z;
    }
}

// The type num stands for no built-in profile but for the scales that the custom mission carries,
// so the mission must exist before a location is built with that type.
void UseExtremeCustomHeights() {
    MissionGenerator::Current().customMission = std::make_shared<CustomMissionData>();
    MissionGenerator::Current().customMission->terrainHeightType = eTerrainH::num;
    MissionGenerator::Current().customMission->customTerrainHeight = {600, -600, 600};
}

class EveryLocation : public testing::TestWithParam<int> {};

TEST_P(EveryLocation, KeepsThePromisesOfItsFlagsUnderEveryProfile) {
    // The template itself is never changed. Its flags and its town serve as the expectation, while
    // a fresh copy is built and destroyed for each profile.
    const Object& original = *Templates::Find(fmt::format("MISSIONS/LOCATION_{}", GetParam()));
    const Location& flags = *original.Get<Location>();
    const TownLoader* town = original.GetInChildren<TownLoader>();
    ASSERT_EQ(flags.town, town != nullptr);

    // The upper bound is included on purpose, because num is the round with custom heights.
    for (int profile = 0; profile <= ToInt(eTerrainH::num); ++profile) {
        // The profile has to be chosen before the copy is made, since the terrain takes its
        // heights from the generator while it is built.
        MissionGenerator::Current().hType = eTerrainH{profile};
        if (MissionGenerator::Current().hType == eTerrainH::num) UseExtremeCustomHeights();
        SCOPED_TRACE(NameOf(MissionGenerator::Current().hType));
        Object& location = original.Copy();
        Step(4);

        ExpectAreasAndCoursesToLieWhereTheyShould();
        if (flags.road) ExpectADrivableRoad(flags.bridge);
        if (town) ExpectLevelGroundRound(town->transform().Position(), town->size * 120.0f);
        const bool navigable = HasArea(eSpawnArea::water) && HasArea(eSpawnArea::waterEnemy);
        // Equality tests both directions: a flag without its area fails, and so does an area that
        // no flag announces. Ships need a course for either side, boats one that is for neither.
        EXPECT_EQ(flags.tanks, HasArea(eSpawnArea::ground));
        EXPECT_EQ(flags.boats, navigable && HasCourse(false, false));
        EXPECT_EQ(flags.ships, navigable && HasCourse(true, false) && HasCourse(false, true));

        // Flights begin at a height of 500, anywhere along this line.
        for (int x = -2700; x <= 2700; x += 150) ASSERT_LT(GroundAt(Vec3(x, 0, -3000)), 400);
        // Stops at the first bad profile, including failures inside the helpers, which do not end
        // the test by themselves.
        if (HasFailure()) return;
        // The old copy must be gone before the next is made, or the searches through the scene
        // would find areas and roads of both.
        location.Destroy();
        Step();
    }
}

Object& Launch(eParty party, eSpawnArea area, bool boats) {
    Object& fleet = Stage(boats ? "- {name: Boats, children: [{name: Boat$i, repeat: 6, Hull: ~, Ship: {boat: true}, "
                                  "TrackVehicleBoat: {moveSpeed: 16}}]}"
                                : "- {name: Fleet, children: [{name: Ship$i, repeat: 6, Hull: ~, Ship: ~}]}");
    // Where a squadron of the generator's sets them down: 200 short of the area, in a square 90 apart.
    fleet.transform().SetPosition(SpawnArea::Get(area)->transform().Position() - kForward * 200.0f);
    // The slots are local positions, so the square is laid out round the point where the fleet was
    // just set.
    for (int i = 0; i < 6; ++i) {
        Object& ship = *fleet.Children()[i];
        const Vec2 slot = FormationSlot(eFormation::square, i) * 90.0f;
        ship.transform().SetLocalPosition(Vec3(slot.x, 0, slot.y));
        ship.Get<Hull>()->party = party;
    }
    return fleet;
}

// Every ship and boat is a target, and the wingmen give up on targets that lie far from the centre.
TEST_P(EveryLocation, KeepsFleetsAndBoatsTogetherAfloatAndWithinReachForALap) {
    constexpr float kReach = 1500;
    const Object& original = *Templates::Find(fmt::format("MISSIONS/LOCATION_{}", GetParam()));
    const Location& flags = *original.Get<Location>();
    // A location without boats passes at once, as there is nothing to sail on it.
    if (!flags.boats) return;
    original.Copy();
    Step(4);
    std::vector<Object*> fleets;
    for (const auto& [party, area] :
         {std::pair{eParty::friend_, eSpawnArea::water}, {eParty::enemy, eSpawnArea::waterEnemy}}) {
        fleets.push_back(&Launch(party, area, true));
        if (flags.ships) fleets.push_back(&Launch(party, area, false));
    }

    // Positions are checked once for each simulated second, so a failure names the second in which
    // a ship first strayed.
    for (int second = 0; second < 200; ++second) {
        StepSeconds(1);
        for (const Object* fleet : fleets) {
            const auto placeOf = [fleet](int ship) { return fleet->Children()[ship]->transform().Position(); };
            for (int ship = 0; ship < 6; ++ship) {
                ASSERT_LT(GroundAt(placeOf(ship)), 1) << fleet->Children()[ship]->Path() << " after " << second << " s";
                ASSERT_LT(Length(Level(placeOf(ship))), kReach)
                    << fleet->Children()[ship]->Path() << " after " << second << " s";
            }
            // Boats need not keep formation. In a fleet of ships, the first two escorts must stay
            // within 400 of the leader.
            if (fleet->Name() == "Boats") continue;
            for (const int escort : {1, 2}) ASSERT_LT(Distance(placeOf(escort), placeOf(0)), 400);
        }
    }
}

// The end of testing::Range is exclusive, hence the 1 that brings in the last location.
INSTANTIATE_TEST_SUITE_P(World, EveryLocation, testing::Range(1, MissionGenerator::maxLocationAll + 1));

TEST(HomeBase, EveryAirfieldIsLevel) {
    Player::nation = eNation::en;
    for (const char* nation : {"US", "EN", "RUS", "GER", "JP"}) {
        SCOPED_TRACE(nation);
        Object& base = *Templates::Place(fmt::format("BASES/Base_{}", nation));
        Step(4);
        // A grid of 9 by 9 points, x from -400 to 400 by 100 and z from -260 to 260 by 65. Unlike
        // the ground round a town, an airfield gets no tolerance at all.
        for (int i = 0; i < 81; ++i) ASSERT_EQ(GroundAt(Vec3(i % 9 * 100 - 400, 0, i / 9 * 65 - 260)), 20);
        ExpectAreasAndCoursesToLieWhereTheyShould();
        base.Destroy();
        Step();
    }
}

}  // namespace

}  // namespace dovrask
