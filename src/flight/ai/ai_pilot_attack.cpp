// How the autopilot picks a target and goes after it, and what a skilled crew adds.

#include "engine/core/random.h"
#include "flight/ai/ai_pilot.h"
#include "flight/combat/hull_manager.h"
#include "flight/plane/flown_plane.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_steering.h"
#include "flight/sortie.h"
#include "flight/sound/radio.h"
#include "flight/weapons/bays.h"
#include "flight/weapons/cannon.h"

namespace dovrask {
namespace {

constexpr float kBulletSpeed = 1300;
constexpr float kRetargetAfter = 45;
/// Bombs fall faster than this, so the first lands short and a stick of them walks on to the target.
constexpr float kAssumedGravity = 98;

/// Early in a career the enemy's ordinary pilots fire in short bursts, or the first head-on pass would be the last.
bool IsEnemyBurstOn() {
    // With no missions flown they fire 0.1 of every 1.5 seconds, after four 0.5, and from fourteen
    // on without pause. The clock is shared, so their bursts coincide.
    constexpr float kPeriod = 1.5f;
    return std::fmod(Time::Now(), kPeriod) < 0.1f * static_cast<float>(Sortie::missionsFlown() + 1);
}

/// A line that all friendly bombers together say at most every half minute.
class BomberCall {
public:
    explicit BomberCall(eRadio line) : line(line) {}

    void Say(const Hull& speaker) {
        if (speaker.party != eParty::friend_ || Time::Now() <= next) return;
        Radio::Message(line);
        next = Time::Now() + 30;
    }

private:
    eRadio line;
    float next = 0;
};

// Each line has its own clock, shared by all pilots. Plain runningIn means this call; the phase of
// that name needs ePhase:: in front.
BomberCall runningIn(eRadio::startBombingRun);
BomberCall bombsAway(eRadio::bombsAway);
BomberCall movingAway(eRadio::bomberMoveAway);

}  // namespace

void AIPilot::SetTarget(Hull* newTarget) {
    // The old target's attacker count goes down before the new one's goes up, so counts stay
    // balanced even if both are the same hull. Changing target directly would leave them wrong.
    if (target) target->RemoveAttacker();
    target = newTarget;
    targetPlane = target ? target->plane : nullptr;
    if (!target) return;
    target->AddAttacker();
    setTargetTime = Time::Now();
}

Routine AIPilot::FindTarget() {
    // The random wait spreads the searches of planes that were created together.
    co_await Seconds(Random::Range(2.0f, 5.0f));
    while (hull->IsAlive() && !flyHome) {
        // The loop goes on while the player flies this plane, so the autopilot can find a target
        // again once it is handed back.
        if (plane->IsCurrent()) {
            SetTarget(nullptr);
        } else if (!target) {
            SetTarget(ChooseTarget());
        } else if (Time::Now() - setTargetTime > kRetargetAfter && attackPlanes && !attackVehicles) {
            if (Hull* better = ChoosePlane()) SetTarget(better);
        }
        // A new choice comes every three seconds, but a dead target is dropped within about one.
        for (int second = 0; second < 3; ++second) {
            co_await Seconds(1);
            if (target && !target->IsAlive()) SetTarget(nullptr);
        }
    }
    SetTarget(nullptr);
}

Hull* AIPilot::ChooseTarget() const {
    const bool skyIsClear = HullManager::GetEnemyBaloonsCount(hull) == 0;
    Hull* choice = nullptr;
    if (attackPlanes && !attackVehicles) {
        choice = ChoosePlane();
    } else if (attackStructures && HasBombs() && skyIsClear) {
        choice = HullManager::GetEnemyHullForAI(hull, false, false, true);
    }
    if (choice) return choice;

    // With enemy balloons up, structures are already ruled out above; over our base, all but
    // fighters leave vehicles alone too.
    const bool heldOff = type != eAI::fighter && !skyIsClear && Sortie::overOurBase();
    return HullManager::GetEnemyHullForAI(hull, attackPlanes, attackVehicles && !heldOff, false);
}

/// Cannon are for bombers.
Hull* AIPilot::ChoosePlane() const {
    return HullManager::GetEnemyPlane(hull, c20mm ? eRadarType::diamond : eRadarType::triangle);
}

bool AIPilot::Engage() {
    if (!target) return false;
    // Bombs come first for buildings and ships. A building is given up when neither bombs nor
    // rockets are left, while a ship is still attacked with guns.
    if (target->IsBuildingOrShip() && HasBombs()) {
        BombingRun();
    } else if (target->IsBuilding() && !(rocketBay && rocketBay->HasRocket())) {
        attackStructures = false;
        // Clearing the target makes the result below false, so Update levels the plane in the same
        // frame.
        SetTarget(nullptr);
    } else if (pilotLevel >= 2 && state == ePhase::runningIn) {
        AimedAttack();
    } else {
        Attack();
    }
    return target;
}

float AIPilot::BreakOffDistance() const {
    // Low targets need more room to pull out: height 0 gives 200, height 120 gives 80, and from
    // 150 up it stays at 50.
    return Clamp(200 - target->transform().Position().y, 50, 200);
}

void AIPilot::TurnHard(const Vec3& toTarget) {
    SetJoystick({toTarget.x >= 0 ? -1 : 1, plane->LevellingStick(45)});
}

void AIPilot::Attack() {
    const Vec3 offset = target->transform().Position() - transform().Position();
    const float distance = Length(offset);
    // In local space z is 1 dead ahead and -1 right behind; 0.96 is a cone of about 16 degrees.
    const Vec3 bearing = transform().DirectionToLocal(Normalized(offset));
    if (distance < 450 && bearing.z > 0.96f) {
        if (hull->party != eParty::enemy || IsEnemyBurstOn()) plane->Shoot();
        plane->SetTrottle(0.8f);
    }

    // The positive sign steers away until 800 units lie between them. That is far beyond the
    // break-off distance, so the phases do not flicker.
    if (state == ePhase::breakingOff) {
        if (distance > 800) state = ePhase::runningIn;
        return SetJoystick(0.8f * Vec2(bearing.x, 0.1f * bearing.y));
    }
    if (bearing.z < -0.7f) return TurnHard(bearing);

    // A chaser heading within about 37 degrees of its prey's course may stay close, as they are
    // not about to collide.
    const bool onItsTail =
        target->type == eHull::plane && Dot(target->transform().Forward(), transform().Forward()) >= 0.8f;
    if (distance < BreakOffDistance() && !onItsTail) {
        state = ePhase::breakingOff;
    } else {
        SetJoystick(-0.8f * Vec2(bearing));
    }
}

void AIPilot::AimedAttack() {
    Vec3 aimPoint = target->transform().Position();
    const float distance = Distance(aimPoint, transform().Position());
    if (distance < BreakOffDistance()) {
        state = ePhase::breakingOff;
        return;
    }

    // Leads the target by the bullet's flight time: at 650 units that is half a second, so a speed
    // of 100 moves the aim 50 ahead.
    if (targetPlane) aimPoint += targetPlane->Velocity() * distance / kBulletSpeed;
    const Vec3 bearing = transform().DirectionToLocal(Normalized(aimPoint - transform().Position()));
    if (targetPlane) {
        // Level 2 scatters shots up to 30 units sideways, level 5 not at all. The bearing was
        // taken before this, so steering does not jitter.
        const int spread = 50 - 10 * pilotLevel;
        aimPoint += target->transform().Right() * static_cast<float>(Random::Range(-spread, spread));
    }

    if (distance < 600 && bearing.z > 0.92f) {
        FireEverything(aimPoint);
    } else if (bearing.z < 0.7f) {
        plane->SetTrottle(0.7f);
    } else if (distance > 400 && bearing.z > 0.8f) {
        plane->SetTrottle(1.6f);
    }
    SetJoystick(-Vec2(bearing));
}

void AIPilot::FireEverything(const Vec3& aimPoint) {
    // Rockets are kept for buildings and ships; the guns fire at whatever is targeted.
    if (rocketBay && target->IsBuildingOrShip()) rocketBay->LaunchRocketAI(aimPoint);
    if (c20mm) c20mm->Shoot(aimPoint);
    plane->Shoot(aimPoint);
    plane->SetTrottle(0.8f);
}

void AIPilot::BombingRun() {
    disableCheckBack = true;
    // Distance and bearing ignore height, since the bomber flies level over its target instead of
    // diving at it.
    const Vec3 offset = target->transform().Position() - transform().Position();
    const float distance = Length(Level(offset));
    const Vec3 bearing = transform().DirectionToLocal(Normalized(Level(offset)));
    if (bearing.z < 0.7f) plane->SetTrottle(0.6f);

    if (state == ePhase::breakingOff) {
        plane->SetTrottle(1.5f);
        if (distance > 3000) {
            state = ePhase::runningIn;
            runningIn.Say(*hull);
        }
        return SetJoystick({bearing.x, plane->LevellingStick(15)});
    }
    if (bearing.z < -0.7f) return TurnHard(bearing);

    if (distance < 500 && offset.y <= 0) {
        // Fall time times speed is how far a bomb carries: from 196 up at speed 100 it falls 2
        // seconds and carries 200. Bombs then go between 220 and 80 from the target, and the run
        // ends below 100.
        const float bombDist = std::sqrt(2 * -offset.y / kAssumedGravity) * plane->speed;
        if (distance > bombDist - 120 && distance < bombDist + 20) ReleaseBombs();
        if (distance < bombDist / 2) {
            state = ePhase::breakingOff;
            return movingAway.Say(*hull);
        }
    }
    SetJoystick({-bearing.x, plane->LevellingStick(15)});
}

void AIPilot::ReleaseBombs() {
    bombsAway.Say(*hull);
    bombBay->DropBomb();
    plane->SetTrottle(0.7f);
    // The routine moves bombardierTime forward before its first wait, to keep one pass from
    // starting it over and over.
    if (bombardierLevel > 0 && bombardierTime <= Time::Now()) Run(BombardierMagic());
}

void AIPilot::ApplyPilots(const FlownPlane& record) {
    const ePilotSkill flying = type == eAI::fighter ? ePilotSkill::fighterPilot : ePilotSkill::bomberPilot;
    pilotLevel = record.CrewSkill(flying);
    bombardierLevel = record.CrewSkill(ePilotSkill::bombardier);
    // Keeps the better gunner if a level is already set.
    gunnerLevel = std::max(gunnerLevel, record.CrewSkill(ePilotSkill::gunner));

    if (type != eAI::fighter) {
        // Halves round down: level 3 takes off the one point that WhenCreated added, level 1
        // nothing. Calling this twice would subtract twice and start the routines again, so apply
        // a crew once.
        hull->flakAdd -= pilotLevel / 2;
        if (gunnerLevel > 0) Run(GunnerIdle());
    }
    attackVehicles = attackStructures = false;
    if (pilotLevel > 0) Run(PilotMagic());
}

/// A skilled pilot unnerves the plane that it chases.
Routine AIPilot::PilotMagic() {
    while (true) {
        co_await Seconds(5);
        // SetTarget sets both together, so a targetPlane means that target is there too. The
        // chased plane then turns away for 2.5 seconds, unless the player is flying it.
        if (targetPlane && Distance(target->transform().Position(), transform().Position()) < 600) {
            target->object().Offer("AvoidThisPlane", object());
        }
    }
}

/// A skilled gunner scores now and then, however far off the enemy is.
Routine AIPilot::GunnerIdle() {
    while (true) {
        // Level 3 scores every 7 seconds, level 5 every 5. The player's own aim target is spared.
        co_await Seconds(static_cast<float>(10 - gunnerLevel));
        Hull* victim = HullManager::GetEnemyHullForAI(hull, true, false, false);
        if (victim && victim != PlaneSteering::aimTarget) victim->Hit(5);
    }
}

/// A skilled bombardier hits even when the bombs that are seen miss.
Routine AIPilot::BombardierMagic() {
    // The next one is 20 seconds off at level 2 and 5 seconds at level 5.
    bombardierTime = Time::Now() + static_cast<float>(30 - 5 * bombardierLevel);
    co_await Seconds(0.6f);
    // The target may have been dropped during the wait.
    if (!target) co_return;
    if (Missile* bomb = MissileManager::Get(eMissile::invisibleBomb, hull)) {
        bomb->SetupBomb({target->transform().Position(), transform().Rotation(), {}, hull->party, &object()}, false);
    }
}

}  // namespace dovrask
