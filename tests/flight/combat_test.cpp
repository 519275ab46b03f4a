/*
 * Fights on small staged ranges and checks damage, guns, bombs, torpedoes and the computer's aim
 * by their outcome. TakeOff puts up the planes, the first of which the player flies, with other
 * units as an optional second text. SecondsUntil then runs the game until a condition holds and
 * gives the time taken, or kInfinity once the limit has passed, so a test can also demand that
 * something does not happen. Some conditions act as well, firing or dropping on each call.
 */
#include "flight/ai/ai_pilot.h"
#include "flight/combat/hull_manager.h"
#include "flight/effects/fx_manager.h"
#include "flight/hud/crosshair.h"
#include "flight/hud/hud_layout.h"
#include "flight/range.h"
#include "flight/weapons/bays.h"
#include "flight/weapons/cannon.h"

namespace dovrask {
namespace {

// One item without its dash, so that it can stand alone or follow another plane in a list. Loadout
// 0 is two bombs and three rockets, loadout 1 a single torpedo.
constexpr std::string_view kBomber = R"({from: Range/Plane, at: [0, 300, 0], TorpedoBay: {slots: Wing}, RocketBay: ~,
    BombBay: {loadout: [{bombs: 2, rockets: 3}, {bombType: torpedo, bombs: 1}]}})";

TEST(Hull, ArmourLeavesAtLeastOnePointAndDamageIsTruncated) {
    Hull& hull = *Stage("- {name: Tank, Hull: {maxHP: 10, armor: 50}}").Get<Hull>();
    Step();
    hull.Hit(10);
    EXPECT_EQ(hull.HP, 9);
    // Here 0.9 is raised to one point and 1.7 cut to one, which takes 9 to 7; rounding would end
    // at 6.
    hull.HitNoArmor(0.9f);
    hull.HitNoArmor(1.7f);
    EXPECT_EQ(hull.HP, 7);
}

TEST(Hull, SplashHitsEverySideOnceWhileTheRegisterShrinks) {
    Stage(R"(
- {name: Weak$i, repeat: 3, Hull: {maxHP: 5}}
- {name: Friend, at: [25, 0, 0], Hull: {party: friend, maxHP: 500}}
- {name: Rim, at: [50, 0, 0], Hull: ~})");
    Step();
    // Three hulls of 5 points die at the centre during the loop, and the two further out must
    // still be met once each. Half-way out 126 of the 128 points arrive; at the radius, none.
    HullManager::HitAllInRange(nullptr, {}, 128, 50, nullptr);
    EXPECT_EQ(HullManager::All().size(), 2);
    EXPECT_EQ(Named("Friend").HP, 500 - 126);
    EXPECT_EQ(Named("Rim").HP, 100);
}

TEST(Targets, PilotsSpreadOutAndLeaveNeutralsAlone) {
    Stage(R"(
- {name: Asker, Hull: {party: friend}}
- {name: Neutral, at: [10, 0, 0], Hull: {party: none}}
- {name: Near, at: [100, 0, 0], Hull: ~}
- {name: Far, at: [700, 0, 0], Hull: ~})");
    const Hull* asker = &Named("Asker");
    // The nearest enemy may be a neutral, but a pilot's choice passes over it. One attacker on
    // Near is enough to send the next pilot to Far, seven times as far off.
    EXPECT_EQ(HullManager::GetNearestEnemyHull(asker), &Named("Neutral"));
    EXPECT_EQ(HullManager::GetEnemyHullForAI(asker, false, true, false), &Named("Near"));
    Named("Near").AddAttacker();
    EXPECT_EQ(HullManager::GetEnemyHullForAI(asker, false, true, false), &Named("Far"));
    EXPECT_EQ(HullManager::GetEnemyHullForAI(asker, true, false, true), nullptr);
}

TEST(Guns, ASeriesEndsInAStutter) {
    PlaneBody& plane = TakeOff();
    StepSeconds(1);
    int shots = 0;
    // Shoot tells whether a round left, so the sum counts rounds and not calls.
    EXPECT_NEAR(SecondsUntil([&] { return (shots += plane.Shoot()) == 41; }, 10), 6.3f, 0.4f);
    EXPECT_GE(plane.cannon->GetTemperature(), 1);
    Step();
    EXPECT_NEAR(SecondsUntil([&] { return plane.Shoot(); }, 3), 1.2f, 0.05f);
}

TEST(Guns, ShotsPassFriendsAndLeaveABurningWreckThatGoes) {
    PlaneBody& plane = TakeOff("{from: Range/Plane, at: [0, 400, 0]}", R"(
- {name: Friend, from: Range/Plane, at: [0, 400, 200], Hull: {party: friend}, AIPilot: {enabled: false}}
- {name: Foe, from: Range/Plane, at: [0, 400, 400], AIPilot: {enabled: false}})");
    // Friend is half-way along the line of fire, so shots must pass it to reach Foe.
    EXPECT_LT(SecondsUntil([&] { return plane.Shoot(), !Scene::Find("Foe"); }, 4), 4);
    EXPECT_EQ(Named("Friend").HP, 120);
    ASSERT_TRUE(Scene::Find("Wreck/FX_22"));

    EXPECT_LT(SecondsUntil([] { return !Scene::Find("Wreck"); }, 15), 15);
    StepSeconds(5);
    EXPECT_FALSE(Scene::Find("FX_22"));
}

TEST(Bombs, LandOnTheMark) {
    PlaneBody& plane = TakeOff(kBomber);
    PlaneSteering::instance->SwitchGunBomb();
    StepSeconds(5);
    const Vec3 mark = Crosshair::instance->BombImpact();
    PlaneSteering::instance->DropBomb();
    PlaneSteering::instance->DropBomb();
    // The second call, with no time in between, releases nothing: one of the two bombs is left.
    EXPECT_EQ(plane.object().Get<BombBay>()->bombs, 1);

    ASSERT_LT(SecondsUntil([] { return Scene::Find("FX_41"); }, 3), 3);
    EXPECT_THAT(Scene::Find("FX_41")->transform().Position(), IsNear(mark, 30));
}

TEST(Bays, AreEmptyOnTheFirstMission) {
    Object& plane = TakeOff(kBomber).object();
    // With no mission finished, even an explicit Reload must leave the bays empty.
    Player::Career().finishedMissions = 0;
    plane.Get<BombBay>()->Reload();
    StepSeconds(1);
    EXPECT_FALSE(plane.Get<BombBay>()->HasBombs() || plane.Get<RocketBay>()->HasRocket());
    EXPECT_FALSE(plane.Get<AIPilot>()->CanReload());
}

TEST(Bays, AnEmptyWingmanIsSentToReloadFromTheWingPanel) {
    TakeOff(fmt::format("{{from: Range/Plane, at: [90, 400, 0]}}, {}", kBomber));
    const PlaneBody& wingman = *PlaneSteering::GetPlanes()[1];
    auto& bay = *wingman.object().Get<BombBay>();
    EXPECT_LT(SecondsUntil([&] { return bay.DropBomb(), !bay.HasBombs(); }, 3), 3);

    StepSeconds(1);
    PlaneSteering::instance->Hud().planesListButton->Send("Click");
    Scene::Find("Plane1/Order3")->Send("Click");
    EXPECT_THAT(Named<TextMesh>("Plane1/Status").text, testing::ContainsRegex("(89|90) s"));
    Scene::Find("WingPanel/Close")->Send("Click");
    StepSeconds(1);
    EXPECT_EQ(PlaneSteering::instance->Hud().planesText->text, "1/2");

    PlaneSteering::GetHull()->immune = true;
    // About 90 seconds were due at the click, and one has passed since.
    EXPECT_NEAR(SecondsUntil([&] { return bay.bombs == 2; }, 100), 88.5f, 1);
}

TEST(Torpedoes, RunToTheShipAndAreSeenAgainAfterAReload) {
    PlaneBody& plane = TakeOff(
        kBomber, "- {name: Ship, layer: Hull, at: [0, 0, 600], BoxCollider: {size: [90, 8, 12]}, Hull: {maxHP: 800}}");
    auto& bay = *plane.object().Get<TorpedoBay>();
    plane.object().Get<BombBay>()->LoadBombs(1);
    PlaneSteering::instance->DropTorpedo();
    EXPECT_TRUE(bay.HasTorpedo()) << "it is too high";

    // The torpedo stays on the plane at 300 and is released at 30.
    plane.transform().SetPosition({0, 30, 0});
    StepSeconds(0.5f);
    PlaneSteering::instance->DropTorpedo();
    EXPECT_LT(SecondsUntil([] { return !Scene::Find("Ship"); }, 12), 12);
    EXPECT_FALSE(Scene::Find("Wing/dummy"));

    bay.Reload();
    bay.Fill();
    EXPECT_TRUE(Scene::Find("Wing/dummy"));
}

TEST(Flak, ReachesOnlyHighFliers) {
    PlaneBody& plane = TakeOff("{from: Range/Plane, at: [0, 240, -1000]}", R"(
- {name: Flak, Hull: ~, Cannon: ~, CannonAI: {barrel: Tube, flak: true, groundTargets: false}, children: [{name: Tube}]})");
    EXPECT_EQ(SecondsUntil([] { return Scene::Find("FX_4"); }, 7), kInfinity);
    // This lifts the plane from 240, where no shell burst near it, to 260, where one point of its
    // 120 must go.
    plane.transform().Move(kUp * 20.0f);
    EXPECT_LT(SecondsUntil([&] { return plane.hull->HP == 119; }, 12), 12);
}

TEST(Gunner, FollowsAPassingPlaneAndTurnsBackToRestOnceItHasGone) {
    const PlaneBody& plane =
        TakeOff("{from: Range/Plane, at: [0, 400, -1000]}",
                "- {name: Gun, from: Aircraft/Gunner, at: [40, 385, -850], rotation: [0, 180], Hull: ~}");
    PlaneSteering::GetHull()->immune = true;
    const Transform& barrel = Scene::Find("Gun/barrel")->transform();
    // A dot product of 0.95 allows about 18 degrees either way.
    const auto aims = [&](const Vec3& way) { return Dot(barrel.Forward(), way) > 0.95f; };
    EXPECT_TRUE(aims(-kForward));

    // The gun rests facing the oncoming plane, so following it past z = -850 means turning right
    // round.
    EXPECT_LT(SecondsUntil([&] { return aims(kForward) && plane.transform().Position().z > -850; }, 8), 8);
    EXPECT_LT(SecondsUntil([&] { return aims(-kForward); }, 12), 12);
}

TEST(Autopilot, AnAceShootsDownAPlaneThatFliesStraight) {
    // A Ref turns false once the plane is destroyed, where a plain reference would dangle.
    const Ref<PlaneBody> prey =
        TakeOff("{from: Range/Plane, at: [0, 400, -1200]}", "- {name: Ace, from: Range/Plane, at: [150, 450, -1600]}");
    Scene::Find("Ace")->Send("SetAce");
    EXPECT_LT(SecondsUntil([&] { return !prey; }, 20), 20);
}

}  // namespace

}  // namespace dovrask
