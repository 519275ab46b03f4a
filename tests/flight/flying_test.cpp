/*
 * Flies staged planes through queued mouse and key events and checks what the player would see and
 * suffer: turning, boosting, the edge of the area, the camera, the marks and the change of planes.
 * Tests that steer call TakeTheControls after TakeOff, which waits until steering is enabled.
 * SecondsUntil does the timing: its condition is run as the game steps, at times with input or
 * measurements inside it, and kInfinity means that it did not hold within the limit. Planes that
 * may be lost are held by Ref, which is false once they are gone.
 */
#include <set>

#include "engine/platform/input_queue.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "flight/ai/ai_pilot.h"
#include "flight/hud/crosshair.h"
#include "flight/hud/radar.h"
#include "flight/player/plane_camera.h"
#include "flight/range.h"
#include "foundation/settings/mui_data.h"
#include "missions/sortie/mission.h"

namespace dovrask {
namespace {

// The mouse goes to the middle of the screen, so that it does not pull the plane to one side. A
// failed ASSERT_LT leaves this function alone; the calling test goes on.
void TakeTheControls() {
    InputQueue::MouseMove(Screen::Size() / 2.0f);
    ASSERT_LT(SecondsUntil([] { return PlaneSteering::steeringEnabled; }, 3), 3);
}

TEST(Flying, AFullTurnIsQuickSteepAndCostsSpeed) {
    PlaneBody& plane = TakeOff();
    TakeTheControls();
    EXPECT_NEAR(plane.speed, 108, 0.1f);

    InputQueue::Key(eKey::A, true);
    StepSeconds(8);
    // By now the turn is steady, and the heading's change over one second is its rate: 54 degrees
    // to the left, or a full circle in 6.7 seconds.
    const float heading = plane.heading;
    StepSeconds(1);
    EXPECT_NEAR(plane.heading - heading, -54, 0.5f);
    EXPECT_NEAR(plane.Bank(), 44, 0.5f);
    EXPECT_NEAR(plane.speed / 108, 0.68f, 0.03f);
    EXPECT_LT(Distance(PlaneCamera::t->transform().Position(), plane.transform().Position()), 40);
}

TEST(Flying, TheBoosterRunsOutAndLocksUntilItHasCooled) {
    Booster booster;
    float now = 0;
    // One frame of 0.01 seconds: a press is answered first, and cooling follows whether or not the
    // key was held.
    const auto frame = [&](bool held) {
        now += 0.01f;
        const auto answer = held ? booster.Press(now, 0.01f, 4, 1) : Booster::eAnswer::ignored;
        booster.Cool(0.01f, 4);
        return answer;
    };
    while (frame(true) == Booster::eAnswer::boosting) EXPECT_EQ(booster.Press(now, 1, 4, 1), Booster::eAnswer::ignored);
    EXPECT_NEAR(now, 5.4f, 0.1f);

    // The key stays held, but boosting does not return until accTime is down to about 0.4. The
    // condition does all the work.
    while (frame(true) != Booster::eAnswer::boosting) {
    }
    EXPECT_NEAR(booster.accTime, 0.4f, 0.01f);
}

TEST(Flying, TheSeaIsFatalOnlyInHardcoreMode) {
    const Ref<PlaneBody> plane = TakeOff("{from: Range/Plane, at: [0, 200, -1500]}");
    TakeTheControls();
    InputQueue::Key(eKey::S, true);
    // The loss of the plane is tested first, because its position can be read only while it
    // exists. Held in a dive for 15 seconds, it must neither be lost nor sink below 9.99.
    EXPECT_EQ(SecondsUntil([&] { return !plane || plane->transform().Position().y < 9.99f; }, 15), kInfinity);

    // Switched on in mid-flight, with the key still held, the mode makes the same dive fatal.
    MUI_data::Set(eCheck::hardcoreMode, true);
    EXPECT_LT(SecondsUntil([&] { return !plane; }, 3), 3);
    EXPECT_NEAR(SecondsUntil([] { return !PlaneSteering::instance->ingameUI->IsActive(); }, 3), 1, 0.15f);
    EXPECT_TRUE(Mission::gameOver);
}

TEST(Flying, LeavingTheAreaIsFatalAfterTheCountdown) {
    const Ref<PlaneBody> plane = TakeOff("{from: Range/Plane, at: [0, 400, 2400]}");
    EXPECT_NEAR(SecondsUntil([&] { return !plane; }, 20), 15, 0.4f);
}

TEST(Flying, APlaneThatTurnsBackLateInTheCountdownComesHome) {
    const Ref<PlaneBody> late = TakeOff("{from: Range/Plane, at: [0, 400, 2400]}");
    TakeTheControls();
    // Of the 15 seconds before a plane is lost out here, 2.5 are left when the turn begins.
    // Watching for another 15 goes well past that end.
    StepSeconds(12.5f);
    InputQueue::Key(eKey::A, true);
    EXPECT_EQ(SecondsUntil([&] { return !late; }, 15), kInfinity);
}

// Straight out of the area, a newcomer who sways the wings must not see the way back swap sides.
TEST(Flying, TheWayBackKeepsItsSideWhileTheWingsSway) {
    TakeOff("{from: Range/Plane, at: [0, 400, 2400]}");
    TakeTheControls();
    const Object& left = *Scene::Find("HUD/Center")->Find("TurnLeft");
    const Object& right = *Scene::Find("HUD/Center")->Find("TurnRight");
    std::set<std::string> shown;
    for (int i = 0; i < 8; ++i) {
        const eKey key = i % 2 ? eKey::A : eKey::D;
        InputQueue::Key(key, true);
        // Eight sways of 0.3 seconds held and five looks 0.2 seconds apart take 10.4 seconds,
        // which fits inside the 15 of the countdown.
        StepSeconds(0.3f);
        InputQueue::Key(key, false);
        for (int check = 0; check < 5; ++check) {
            StepSeconds(0.2f);
            if (left.IsActive()) shown.insert("left");
            if (right.IsActive()) shown.insert("right");
        }
    }
    // Exactly one: an empty set would mean that neither arrow was seen.
    EXPECT_EQ(shown.size(), 1) << fmt::format("{}", fmt::join(shown, ", "));
}

/// How long a newcomer takes to bring the nose onto a mark 100 degrees to the right: with the mouse laid on the mark,
/// or at the edge of the screen on its side while it is out of sight; or with the key held towards it.
float SecondsToTurnOntoAMark(bool byMouse) {
    const PlaneBody& plane = TakeOff("{from: Range/Plane, at: [0, 400, 0]}");
    TakeTheControls();
    // Right by cos 10 and back by sin 10 is 100 degrees from the nose. Level drops the height, so
    // that climbing does not count.
    const Vec3 aside = Level(plane.transform().Right()) * Cos(10) - Level(plane.transform().Forward()) * Sin(10);
    const Vec3 mark = plane.transform().Position() + aside * 800.0f;
    std::optional<eKey> held;
    return SecondsUntil(
        [&] {
            const Vec3 toMark = Normalized(Level(mark - plane.transform().Position()));
            const Vec3 nose = Normalized(Level(plane.transform().Forward()));
            // Rounding can push the dot product just past 1, where acos gives NaN and the turn
            // would not count as done.
            const float off = Degrees(std::acos(Clamp(Dot(toMark, nose), -1, 1)));
            const bool right = Dot(toMark, Level(plane.transform().Right())) > 0;
            if (byMouse) {
                const Camera& camera = *PlaneCamera::t->Get<Camera>();
                const Vec3 onScreen = camera.WorldToScreen(mark);
                // A point behind the camera gets screen coordinates too, so z has to tell whether
                // the mark is really in view.
                const bool seen = onScreen.z > 0 && onScreen.x >= 0 && onScreen.x <= Screen::Size().x;
                const Vec2 edge{right ? Screen::Size().x - 1 : 0, Screen::Size().y / 2};
                InputQueue::MouseMove(seen ? glm::clamp(Vec2(onScreen), Vec2(0), Screen::Size()) : edge);
            } else {
                const std::optional<eKey> wanted = off > 4 ? std::optional(right ? eKey::D : eKey::A) : std::nullopt;
                // Events are sent only when the wish changes. The key is remembered outside the
                // lambda, so that a later call can let it go.
                if (held != wanted) {
                    if (held) InputQueue::Key(*held, false);
                    if (wanted) InputQueue::Key(*wanted, true);
                    held = wanted;
                }
            }
            return off < 8;
        },
        10);
}

TEST(Steering, ANewcomerTurnsOntoAMarkWithinFiveSeconds) {
    for (const bool byMouse : {true, false}) {
        SCOPED_TRACE(byMouse ? "mouse" : "keys");
        EXPECT_LT(SecondsToTurnOntoAMark(byMouse), 5);
    }
}

/// Where a point of the world is drawn, in pixels; behind the camera it is nowhere on the screen.
std::optional<Vec2> OnScreen(const Vec3& point) {
    const Vec3 seen = PlaneCamera::t->Get<Camera>()->WorldToScreen(point);
    const Rect screen{Vec2(0), Screen::Size()};
    return seen.z > 0 && screen.Contains(Vec2(seen)) ? std::optional(Vec2(seen)) : std::nullopt;
}

/// The box on the screen round the corners of a range plane's hull, which is 11 by 4 by 9.
Rect Drawn(const PlaneBody& plane) {
    const Vec3 half{5.5f, 2, 4.5f};
    // Inside out to begin with, so that the first corner sets both ends.
    Rect drawn{Vec2(kInfinity), Vec2(-kInfinity)};
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the number picks a side on one axis: 5, binary 101, gives (5.5, -2, 4.5).
        const Vec3 place = half * Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const Vec3 seen = PlaneCamera::t->Get<Camera>()->WorldToScreen(plane.transform().PointToWorld(place));
        drawn.min = glm::min(drawn.min, Vec2(seen));
        drawn.max = glm::max(drawn.max, Vec2(seen));
    }
    return drawn;
}

// Whether the target flies level, above or below, the sight stays on the screen and the plane neither leaves the
// picture, nor takes the camera inside it, nor covers the target.
TEST(ChaseCamera, HoldingALockKeepsThePlaneInThePictureAndTheCameraOutOfIt) {
    for (const char* foe : {"[60, 430, 280]", "[60, 480, 400]", "[60, 300, 280]", "[40, 150, 400]"}) {
        SCOPED_TRACE(foe);
        const PlaneBody& plane = TakeOff("{from: Range/Plane, at: [0, 400, 0]}",
                                         fmt::format("- {{name: Foe, from: Range/Plane, at: {}}}", foe));
        const Object& target = *Scene::Find("Foe");
        TakeTheControls();
        InputQueue::Key(eKey::Q, true);
        int locked = 0, sightLost = 0, covered = 0;
        float worstOff = 0, nearest = kInfinity;
        // The condition never holds: SecondsUntil serves as a loop that measures for the whole
        // four seconds, and its answer is not used.
        SecondsUntil(
            [&] {
                const Transform& view = PlaneCamera::t->transform();
                const Vec3 toPlane = plane.transform().Position() - view.Position();
                // The angle is taken as a share of half the field of view: 0 is the middle of the
                // picture and 1 its edge.
                worstOff = std::max(worstOff, Degrees(std::acos(Dot(Normalized(toPlane), view.Forward()))) /
                                                  (PlaneCamera::currentFOV / 2));
                nearest = std::min(nearest, Length(toPlane));
                if (!PlaneSteering::aimTarget) return false;
                ++locked;
                if (!OnScreen(Crosshair::t->transform().Position())) ++sightLost;
                const auto mark = OnScreen(target.transform().Position());
                if (mark && Drawn(plane).Contains(*mark)) ++covered;
                return false;
            },
            4);
        // Without enough locked frames, the two zeros below would prove nothing.
        EXPECT_GT(locked, 200);
        EXPECT_EQ(sightLost, 0);
        EXPECT_EQ(covered, 0);
        EXPECT_LT(worstOff, 0.8f);
        EXPECT_GT(nearest, 0.6f * plane.zoom);
    }
}

TEST(Marks, FriendsThatStandTogetherShareOneAndNoEnemyIsLeftOut) {
    MUI_data::Set(eCheck::friendsOnRadar, true);
    std::string units;
    for (int i = 0; i < 6; ++i) {
        units += fmt::format(
            "- {{name: Hangar{}, layer: Hull, at: [{}, 0, 1500], Hull: {{party: friend, maxHP: 500, radarType: "
            "II}}}}\n",
            i, i * 12);
    }
    units += "- {name: Aside, layer: Hull, at: [-400, 0, 1500], Hull: {party: friend, maxHP: 500, radarType: II}}\n";
    units += "- {name: Foe, layer: Hull, at: [30, 0, 1520], Hull: {party: enemy, maxHP: 500, radarType: II}}\n";
    units += "- {name: Another, layer: Hull, at: [40, 0, 1520], Hull: {party: enemy, maxHP: 500, radarType: II}}\n";
    TakeOff("{from: Range/Plane, at: [0, 400, 0]}", units);
    Step(10);

    std::map<eParty, int> shown;
    for (const RadarSymbol* mark : Scene::FindAll<RadarSymbol>()) {
        const Hull& hull = *mark->object().Parent()->Get<Hull>();
        if (!hull.plane && mark->object().Get<Renderer>()->IsEnabled()) ++shown[hull.party];
    }
    // Six hangars 12 apart make one mark, and Aside, 400 off, makes another. The two foes stand
    // only 10 apart, yet both keep theirs.
    EXPECT_EQ(shown[eParty::friend_], 2);
    EXPECT_EQ(shown[eParty::enemy], 2);
}

TEST(Group, TheNextPlaneSkipsThoseThatCannotBeFlown) {
    TakeOff(R"({name: A, from: Range/Plane, at: [0, 400, 0]}, {name: Far, from: Range/Plane, at: [0, 400, 4500]},
               {name: Home, from: Range/Plane, at: [50, 400, 0]}, {name: B, from: Range/Plane, at: [100, 400, 0]})");
    // Far starts beyond the area and Home is on its way back, so the choice goes from A to B and
    // round to A again.
    Named<AIPilot>("Home").FlyHome();
    for (const char* name : {"B", "A"}) {
        PlaneSteering::instance->NextPlane(true);
        EXPECT_EQ(PlaneSteering::GetPlane()->object().Name(), name);
    }
}

TEST(Group, AKamikazeHandsOverToTheNextPlane) {
    PlaneBody& first =
        TakeOff("{from: Range/Plane, at: [0, 30, 0]}, {name: Next, from: Range/Plane, at: [0, 400, -900]}",
                "- {name: Ship, layer: Hull, at: [0, 30, 600], BoxCollider: {size: 40}, Hull: {maxHP: 1500}}");
    first.SetKamikaze();
    // The plane is lost as it rams the ship, so the reference must not be used beyond this point.
    PlaneSteering::SetPlane(&first);

    EXPECT_LT(SecondsUntil([] { return !Scene::Find("Ship"); }, 12), 12);
    EXPECT_NEAR(SecondsUntil([] { return Named<PlaneBody>("Next").IsCurrent(); }, 6), 4, 0.2f);
    EXPECT_TRUE(Crosshair::t && Crosshair::t->IsInside(*Scene::Find("Next")));
    EXPECT_FALSE(Mission::gameOver);
}

TEST(PlaneType, FuelCountsAirframeGunsAndLoadout) {
    Object& plane = Stage(R"(
- active: false
  name: Plane
  PlaneBody: {climbAngle: 30, maxSpeed: 120, cannon: .}
  Hull: {maxHP: 1000}
  Cannon: {barrelsCount: 4}
  Cannon20mm: {barrelsCount: 2}
  BombBay: {loadout: [{bombType: bombBig, bombs: 4, rockets: 2}]})");
    // The plane is inactive and never flies: both figures come from its components' settings, and
    // the argument alone makes the difference of 80.
    EXPECT_EQ(plane.Get<PlaneBody>()->GetFuel(0), 408);
    EXPECT_EQ(plane.Get<PlaneBody>()->GetFuel(1), 328);
}

TEST(Autopilot, ClimbsOverAHillAndTurnsBackAtTheEdge) {
    // The hill is a flat sheet 900 long, tilted by 20 degrees, so its upper edge stands 450 * sin
    // 20, about 154, above the ground. The wingman starts at 60 and has to climb.
    TakeOff(
        "{from: Range/Plane, at: [0, 400, -2400]}, {name: Wingman, from: Range/Plane, at: [0, 60, 0]}",
        "- {name: Hill, layer: Ground, at: [0, 0, 900], rotation: [-20, 0, 0], BoxCollider: {size: [900, 0, 900]}}");
    const Ref<Object> wingman = Scene::Find("Wingman");
    // A crash ends the wait as well, so it takes the ASSERT below to show that the wingman turned
    // back.
    EXPECT_LT(SecondsUntil([&] { return !wingman || wingman->transform().Forward().z < -0.5f; }, 40), 40);
    ASSERT_TRUE(wingman);
    EXPECT_NEAR(Length(Level(wingman->transform().Position())), 2150, 200);
}

}  // namespace

}  // namespace dovrask
