/*
 * Flies the player's plane one game step at a time until the time is up. Fly waits for a plane and
 * hands the current one to Bot::Act before each step. While steering is enabled, Act picks a
 * target and then settles one course for the frame: a dodge, the way back to the area, a break
 * from a fruitless fight, and only then attack or patrol. SteerAlongCourse turns that course into
 * stick movement, and the buttons asked for along the way go out together in the closing Commit.
 * The target, the timers and the extending flag carry over between frames.
 */
#include "playtest/bot.h"

#include "engine/physics/physics.h"
#include "flight/ai/ai_pilot.h"
#include "flight/combat/hull_manager.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_steering.h"
#include "flight/weapons/bays.h"
#include "flight/weapons/cannon.h"
#include "missions/sortie/mission.h"
#include "playtest/bot_hands.h"

namespace dovrask {
namespace {

// Measured level from the world's origin, which is also where Patrol heads.
constexpr float kAreaRadius = 2350;
constexpr float kGunRange = 600;
/// An attack on the ground starts from so far out.
constexpr float kRunIn = 750;
/// Armour from which bullets are not worth the trouble while there is something heavier on board.
constexpr int kHardTarget = 3;
/// The hit points that one bomb can be trusted to take.
constexpr int kOneBomb = 200;
/// How near a bomber is let come before the attack is broken off, and for how long.
constexpr float kBreakAway = 140;
constexpr float kBreakSeconds = 2.5f;

Vec3 PositionOf(const Component& thing) {
    return thing.transform().Position();
}

bool HasTorpedo(const PlaneBody& plane) {
    const auto* bay = plane.object().Get<TorpedoBay>();
    return bay && bay->HasTorpedo();
}

class Bot {
public:
    void Act(PlaneBody& flown) {
        plane = &flown;
        position = PositionOf(flown);
        // The steps before an attack read this as the present heading, and a run-out simply keeps
        // to it, so it has to be set anew each frame.
        course = Level(flown.transform().Forward());
        bombing = false;

        if (PlaneSteering::steeringEnabled) {
            ChooseTarget();
            ChoosePlane();
            if (!AvoidCollision() && !StayInArea() && !BreakStalemate()) target ? Attack() : Patrol();
            // The attack only says which mode it wants. A frame that does not ask for bombing goes
            // back to the guns.
            if (bombing != PlaneSteering::IsBombMode()) hands.Tap(eAction::SwitchGunBomb);
            SteerAlongCourse();
        } else {
            BotHands::Steer({});
            hands.Tap(eAction::Accelerate);
        }
        hands.Commit();
    }

private:
    /// Lower is better: objectives first, then bombers, which threaten whatever is to be protected.
    float Cost(const Hull& hull) const {
        // One step of rank weighs as much as 3000 of distance: a diamond 3500 away costs 2 * 3000
        // + 3500 = 9500 and is taken before a plain plane 1000 away at 10000.
        const float rank = hull.isObjective ? 0 : hull.radarType == eRadarType::diamond ? 2 : hull.IsPlane() ? 3 : 4;
        const float suited = hull.IsShip() && HasTorpedo(*plane) ? 2500 : 0;
        // The 400 off for the present target keeps two near equals from taking turns as the
        // target.
        return rank * 3000 - suited + Distance(PositionOf(hull), position) - (&hull == target ? 400.0f : 0);
    }

    // Cost needs last frame's target for its discount, so the member is replaced only at the end.
    // With no candidate it becomes null.
    void ChooseTarget() {
        Hull* best = nullptr;
        for (Hull* hull : HullManager::All()) {
            if (hull->party != eParty::enemy || (!hull->isObjective && hull->IsBuilding())) continue;
            if (!best || Cost(*hull) < Cost(*best)) best = hull;
        }
        // Whatever moves is followed from frame to frame to learn its velocity.
        if (best) targetVelocity = best == target ? (PositionOf(*best) - targetWasAt) / Session::kStep : Vec3();
        if (best) targetWasAt = PositionOf(*best);
        target = best;
    }

    /// Moves on through the group while some other plane is better fitted for the target.
    void ChoosePlane() {
        // The plane is not left while its bombs are falling, and each change gets two seconds
        // before the next.
        if (!target || Time::Now() < lastChange + 2 || Time::Now() < bombsLandAt) return;
        // Fitness is yes or no, so a change needs a fit candidate and an unfit present plane.
        // Against a lightly armoured ground target nobody is fit and the plane is kept.
        const auto fitness = [this](const PlaneBody& candidate) {
            if (target->IsPlane()) return candidate.aiPilot->type == eAI::fighter;
            const auto* bay = candidate.object().Get<BombBay>();
            return target->armor >= kHardTarget &&
                   ((bay && bay->HasBombs()) || (target->IsShip() && HasTorpedo(candidate)));
        };
        for (const PlaneBody* other : PlaneSteering::GetPlanes()) {
            if (!other || !other->aiPilot->CanBePlayedByPlayer(true) || fitness(*other) <= fitness(*plane)) continue;
            hands.Tap(eAction::NextPlane);
            lastChange = Time::Now();
        }
    }

    bool AvoidCollision() {
        if (Time::Now() < dodgeUntil) {
            course = dodge;
            return true;
        }
        for (const Hull* hull : HullManager::All()) {
            if (hull == plane->hull || !hull->IsPlane()) continue;
            const Vec3 offset = PositionOf(*hull) - position;
            const Vec3 closing = plane->Velocity() - (hull->plane ? hull->plane->Velocity() : Vec3());
            // The time until the two are closest, if both fly straight on. Something 100 dead
            // ahead, closing at 150, gives 0.67 and counts; at 200 it gives 1.33, beyond the 0.9
            // limit. The floor of 1 avoids dividing by zero when the velocities match.
            const float soon = Dot(offset, closing) / std::max(SqrLength(closing), 1.0f);
            const Vec3 miss = offset - closing * soon;
            if (soon <= 0 || soon > 0.9f || Length(miss) > (hull->plane ? 20.0f : 35.0f)) continue;
            // Turns away from the side on which the other will pass, and climbs unless it passes
            // above and there is height to spare for going down.
            dodge = course + kUp * (miss.y > 0 && plane->GetH() > 150 ? -1.0f : 1.0f) -
                    plane->transform().Right() * (Dot(miss, plane->transform().Right()) > 0 ? 1.0f : -1.0f);
            // The dodge is stored and flown until this time, so that it does not change its mind
            // halfway.
            dodgeUntil = Time::Now() + 0.6f;
        }
        return false;
    }

    bool StayInArea() {
        // A target near the edge is worth a few seconds of the countdown.
        const float reach = target && target->IsOnGround() ? Length(Level(PositionOf(*target))) + 300 : 0;
        // A ground target 2400 out stretches the limit to 2700, and none stretches it past 2800.
        // Outside the limit a plane already heading inward is left to its other business.
        if (Length(Level(position)) < Clamp(reach, kAreaRadius, kAreaRadius + 450) ||
            Dot(Normalized(Level(position)), course) < -0.3f)
            return false;
        // A run-out left pending would carry it straight back out.
        extending = false;
        course = -Level(position);
        return true;
    }

    /// When an attack has come to nothing for long, it flies off for a while to begin again from another side.
    bool BreakStalemate() {
        const int left = target ? target->HP : 0;
        const bool near = target && Distance(PositionOf(*target), position) < 1000;
        // The clock restarts whenever the hit points differ from last time, and also while there
        // is no target within 1000, so long approaches do not count as failure.
        if (std::exchange(targetHP, left) != left || !near) lastProgress = Time::Now();

        const float fruitless = Time::Now() - lastProgress;
        const float patience = near && target->IsPlane() ? 15 : 60;
        if (fruitless < patience) return false;
        // Leaves about six seconds of flying off, from 15 to 21 against a plane, before the clock
        // starts afresh. Getting 1000 away ends it sooner.
        if (fruitless > patience + 6) lastProgress = Time::Now();
        course += kUp * (position.y < 600 ? 0.3f : -0.2f);
        hands.Hold(eAction::Accelerate);
        return true;
    }

    void Patrol() { HeadFor(Vec3(), 450); }

    void HeadFor(const Vec3& point, float height) {
        // With the level part fixed at 200, the height error alone sets the slope: 200 too low
        // asks for a 45 degree climb, 20 too low for about 6.
        course = Normalized(Level(point - position)) * 200.0f + kUp * (height - position.y);
    }

    void Attack() {
        if (target->IsPlane()) return IsBomberTarget() ? AttackBomber() : Dogfight();

        const bool torpedoRun = target->IsShip() && HasTorpedo(*plane);
        const BombBay* bombs = PlaneSteering::bombBay;
        const float distance = Length(Level(PositionOf(*target) - position));
        // While bombs fall on a run-out it flies level and keeps the present mode.
        if (Time::Now() < bombsLandAt && extending) {
            bombing = PlaneSteering::IsBombMode();
        } else if (extending) {
            extending = distance < kRunIn;
            // The course is still the level heading from Act, so this means straight on, at a
            // height that suits the next run.
            HeadFor(position + course, PositionOf(*target).y + (torpedoRun ? 60.0f : 260.0f));
        } else if (torpedoRun) {
            RunInLow(distance);
        } else if (bombs && bombs->HasBombs() && (target->armor >= kHardTarget || !plane->HasCannon() || IsBomber())) {
            Bomb(distance);
        } else {
            Strafe(distance);
        }
    }

    bool IsBomber() const { return plane->aiPilot->type != eAI::fighter; }

    bool IsBomberTarget() const {
        return target->plane && target->plane->aiPilot && target->plane->aiPilot->type != eAI::fighter;
    }

    /// A bomber is not followed in close, where all its gunners bear at once: the attack is broken off to the side and
    /// begun again.
    void AttackBomber() {
        if (Time::Now() < breakUntil) {
            course = breakCourse;
            return;
        }
        // Comes before the distance check, so it still shoots in the frame in which it decides to
        // break off.
        Dogfight();
        const Vec3 away = position - PositionOf(*target);
        if (Length(away) > kBreakAway) return;
        const Vec3 side = target->transform().Right() * (Dot(away, target->transform().Right()) > 0 ? 1.0f : -1.0f);
        breakCourse = side * 200.0f + kDown * (position.y > 300 ? 60.0f : -40.0f);
        breakUntil = Time::Now() + kBreakSeconds;
    }

    void Dogfight() {
        const float distance = Distance(PositionOf(*target), position);
        // The lead grows with range: at 650 it aims half a second ahead along the target's motion.
        course = PositionOf(*target) + targetVelocity * distance / 1300.0f - position;
        if (distance > 700 && OffNose() < 25) hands.Hold(eAction::Accelerate);
        if (distance < kGunRange) OpenFire(distance);
    }

    void Strafe(float distance) {
        if (distance > 1000) return HeadFor(PositionOf(*target), PositionOf(*target).y + 280);
        course = PositionOf(*target) + kUp * 2.5f - position;
        // Set before the range check below, so a target slipping past the nose also starts a
        // run-out.
        extending =
            Length(course) < (target->IsBuildingOrShip() ? 240.0f : 170.0f) || (distance < 300 && OffNose() > 40);
        if (Length(course) > kGunRange) return;
        OpenFire(Length(course));
        if (target->armor >= kHardTarget && OffNose() < 1.5f) hands.Tap(eAction::LaunchRocket);
    }

    void OpenFire(float distance) {
        // The lock is let go when it has caught something that is not worth the chase.
        const Hull* locked = PlaneSteering::IsAiming() ? PlaneSteering::aimTarget.Get() : nullptr;
        const Hull* sighted = locked ? locked : PlaneSteering::instance->CalcAimTarget();
        // The target's own cost has the 400 taken off, so another of equal rank may be nearly 300
        // farther away and still be shot at.
        const bool alongTheWay =
            sighted && sighted->IsPlane() == target->IsPlane() && Cost(*sighted) < Cost(*target) + 700;
        const bool worthIt = alongTheWay && sighted->IsAlive();
        if (worthIt) hands.Hold(eAction::Aim);

        // Without a lock the nose must be within the angle that 12 units fill at this range: about
        // 1.1 degrees at 600, 6.9 at 100. OffNose measures against course, so the caller must have
        // set that to the aiming point.
        const bool onTarget = locked && worthIt ? AngleBetween(PositionOf(*locked) - position, plane->Velocity()) < 15
                                                : OffNose() < Degrees(12 / distance);
        if (!onTarget) return;
        if (plane->cannon && plane->cannon->GetTemperature() < 0.95f) hands.Hold(eAction::ShootPrimary);
        hands.Hold(eAction::Shoot20mm);
    }

    void Bomb(float distance) {
        const Vec3 spot = PositionOf(*target);
        // The time to fall from rest through the height difference, which is held to at least 1 so
        // that the root stays valid below the target.
        const float fall = std::sqrt(2 * std::max(position.y - spot.y, 1.0f) / Missile::kBombGravity);
        const Vec3 aim = spot + Level(targetVelocity) * fall;
        HeadFor(aim, spot.y + 220);
        bombing = distance < 600 && position.y > spot.y + 80;

        // How far off a bomb released now would land, since it carries the plane's speed along:
        // 100 a second over a 4 second fall takes it 400 forward.
        const float miss = Length(Level(aim - position - plane->Velocity() * fall));
        const bool needsMore = Time::Now() > bombsLandAt || target->HP > kOneBomb;
        // The mode is checked because the same button fires the guns.
        if (PlaneSteering::IsBombMode() && miss < 20 && needsMore) {
            hands.Hold(eAction::ShootPrimary);
            bombsLandAt = Time::Now() + fall + 0.5f;
        }
        extending = distance < 50 || (distance < 250 && OffNose() > 60);
    }

    void RunInLow(float distance) {
        Vec3 meeting = PositionOf(*target);
        // The running time depends on the meeting point and the other way round, so the guess is
        // repeated. A ship 1000 off, fleeing at 10 from a torpedo doing 50, gives 1200, 1240, then
        // 1248, close to the true 1250.
        for (int refinement = 0; refinement < 3; ++refinement) {
            const float run = Length(Level(meeting - position)) / MissileManager::GetSpeed(eMissile::torpedo);
            meeting = PositionOf(*target) + Level(targetVelocity) * run;
        }
        HeadFor(meeting, distance > 1100 ? 150 : 25);

        const bool linedUp = AngleBetween(Level(course), Level(plane->Velocity())) < 1.5f;
        if (distance < 300 && position.y < 48 && linedUp && Time::Now() > lastDrop + 8) {
            hands.Tap(eAction::DropTorpedo);
            lastDrop = Time::Now();
        }
        extending = distance < 120;
    }

    float OffNose() const { return AngleBetween(course, plane->transform().Forward()); }

    void SteerAlongCourse() {
        Vec3 wanted = EulerAngles(LookRotation(course));
        // Positive pitch is nose down here, so this allows a climb of 40 degrees and a dive of 38.
        wanted.x = Clamp(DeltaAngle(0, wanted.x), -40, 38);
        const Ray ahead{position, plane->transform().Forward()};
        // Looks 1.2 seconds ahead and overrides the course with a climb when something is in the
        // way.
        if (Physics::SphereCast(ahead, 12, 1.2f * plane->speed, AIPilot::hullGroundLayerMask)) wanted.x = -25;

        // With the course dead astern it holds to one side, or it would waver between the two for ever.
        const float offCourse = DeltaAngle(plane->heading, wanted.y);
        turn = std::abs(offCourse) > 160 ? std::copysign(offCourse, turn) : offCourse;
        // Ten degrees off is already full stick, as Steer clamps to 1.
        BotHands::Steer(Vec2(turn, plane->pitch - wanted.x) / 10.0f);
    }

    BotHands hands;
    Ref<Hull> target;
    Vec3 targetWasAt;
    Vec3 targetVelocity;
    bool extending = false;  // flying away, to gain room for the next run
    int targetHP = 0;
    float lastProgress = 0;
    float turn = 0;
    Vec3 dodge;
    float dodgeUntil = 0;
    float lastChange = 0;
    float bombsLandAt = 0;
    float lastDrop = -kInfinity;
    Vec3 breakCourse;
    float breakUntil = 0;

    // Of the frame in hand.
    PlaneBody* plane = nullptr;
    Vec3 position;
    Vec3 course;
    bool bombing = false;
};

}  // namespace

void Fly(Session& game, float seconds) {
    if (!game.WaitUntil([] { return PlaneSteering::GetPlane() != nullptr; }, 5)) {
        throw StepFailed("there is no plane to fly");
    }
    Bot bot;
    for (const float end = Time::Now() + seconds; Time::Now() < end && Time::Scale() > 0; game.Step()) {
        // Fetched anew each step, because the bot itself may have switched planes.
        PlaneBody* plane = PlaneSteering::GetPlane();
        if (!plane || !plane->IsAlive() || Mission::gameOver) break;
        bot.Act(*plane);
    }
}

}  // namespace dovrask
