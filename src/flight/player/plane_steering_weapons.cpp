// The player's weapons, their modes, and the aim lock.

#include "engine/physics/physics.h"
#include "flight/ai/ai_pilot.h"
#include "flight/combat/hull_manager.h"
#include "flight/hud/crosshair.h"
#include "flight/hud/hud_layout.h"
#include "flight/hud/message.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_camera.h"
#include "flight/player/plane_steering.h"
#include "flight/sound/radio.h"
#include "flight/weapons/bays.h"
#include "flight/weapons/cannon.h"
#include "flight/weapons/cannon_ai.h"
#include "foundation/language/trl.h"
#include "foundation/settings/mui_data.h"
#include "input/controller_input.h"

namespace dovrask {
namespace {

// Works the player's weapons, the bomb, rear-gun and dive modes, and the aim lock. Aim picks a
// target and sets two results: aimPos, which the guns, the 20mm cannon and the rockets are given
// to fire at, and aimJoystick, which Fly blends into the stick. The lock lives only while Aim is
// repeated, since Fly counts aimMode down and then drops it. Shots and aiming also stamp
// lastShootOrAimTime, by which UpdateDiveMode tells a dogfight from a bombing dive.
constexpr float kLockRange = 660;
constexpr float kRearLockRange = 600;
constexpr float kAimView = 20;
constexpr int kGunShake = 3;
constexpr float kTorpedoCeiling = 50;
constexpr float kDiveFrom = 40;  // degrees nose down
constexpr float kDiveUntil = 35;

}  // namespace

void PlaneSteering::SwitchGunBomb() {
    if (bomb) {
        SetBombMode(false);
    } else if (bombBay && bombBay->HasBombs()) {
        // Must come first: leaving a mode sets the forward crosshair, which would replace the bomb
        // sight.
        LeaveModes();
        SetBombMode(true);
    }
}

void PlaneSteering::BombModeOff() {
    if (bomb) SetBombMode(false);
}

void PlaneSteering::SetBombMode(bool on) {
    bomb = on;
    Crosshair::Setup(plane, on ? eCrosshairType::bomb : eCrosshairType::forward);
    PlaneCamera::SetBomb(on);
    UpdateAmmoTexts();
}

void PlaneSteering::SetBackCannonsMode(bool on) {
    if (on) {
        if (!plane) return;
        // The flag is raised only after this call, which would otherwise switch a mode that is
        // already marked as on straight off again.
        LeaveModes();
        DropLock();
    }
    backCannonsMode = on;
    backCannonsTurningDir = 0;
    Crosshair::Setup(plane, on ? eCrosshairType::back : eCrosshairType::forward);
    // A plane without rear guns still gets the mode, but with no crosshair to aim by.
    if (on && plane->backCannons.empty()) Crosshair::Hide();
    if (!on) PlaneCamera::LookForward();
    UpdateAmmoTexts();
}

void PlaneSteering::LeaveModes() {
    BombModeOff();
    if (backCannonsMode) SetBackCannonsMode(false);
    if (diveMode) DiveModeOff();
}

void PlaneSteering::DiveModeOn() {
    diveMode = true;
    Crosshair::Setup(plane, eCrosshairType::dive);
}

void PlaneSteering::DiveModeOff() {
    diveMode = false;
    Crosshair::Setup(plane, eCrosshairType::forward);
}

/// A dive bomber takes to its dive sight by itself, but not in a dive that is part of a dogfight.
void PlaneSteering::UpdateDiveMode() {
    // A target with a plane of its own is an aircraft, so a lock on it rules the dive sight out.
    const bool able = bombBay && bombBay->HasBombs() && !(aimTarget && aimTarget->plane);
    // The sight comes on above 40 degrees and goes below 35: at 37 it stays if it was on, but does
    // not come on by itself. The gap keeps it from flickering.
    if (diveMode && (!able || plane->pitch < kDiveUntil)) DiveModeOff();
    if (!able || !bombBay->diveBomber || diveMode || bomb || backCannonsMode || aimMode > 0) return;

    const bool steep = plane->pitch > kDiveFrom;
    if (Time::Now() - lastShootOrAimTime < 2) {
        // A dive that is steep within two seconds of shooting or aiming is marked as part of a
        // fight. The mark holds after the two seconds, until the nose comes up to 40 degrees or
        // less, so the sight does not appear halfway through that dive.
        lockNextDive |= steep;
    } else if (!steep) {
        lockNextDive = false;
    } else if (!lockNextDive) {
        DiveModeOn();
    }
}

bool PlaneSteering::IsAICannonControlledByPlayer(const CannonAI& gunner) {
    if (!IsInBackCannonsMode() || !GetPlane()) return false;
    return std::ranges::any_of(GetPlane()->backCannons, [&](const Cannon* gun) { return gun == gunner.cannon; });
}

Hull* PlaneSteering::CalcAimTarget() const {
    if (!plane || (backCannonsMode && plane->backCannons.empty())) return nullptr;
    return HullManager::GetEnemyNearScreenCenter(kLockRange);
}

void PlaneSteering::Aim() {
    // Stamped before the returns, so that aiming holds the dive sight back even where no lock is
    // given.
    lastShootOrAimTime = Time::Now();
    if (IsPlaneLost() || MUI_data::Get(eCheck::hardcoreMode)) return;
    if (bomb) return PlaneCamera::SetFOVMin(kAimView);

    // The target is chosen only when a lock begins, so holding the button does not jump to another
    // enemy that comes nearer the centre.
    if (aimMode == 0) LockTarget();
    aimMode = 2;
    aimJoystick = {};
    if (!aimTarget) return DropLock();

    const Vec3 direction = LeadTarget();
    if (!backCannonsMode) return SteerAt(direction);

    // With the rear guns the lock sets only the aim point; the plane is not steered at the target.
    aimMul = 0;
    if (Distance(aimTarget->transform().Position(), plane->transform().Position()) > kRearLockRange) {
        aimMode = 0;
        DropLock();
    }
}

void PlaneSteering::LockTarget() {
    aimTarget = CalcAimTarget();
    // The exchange remembers the new target and compares it with the last one. Locking the same
    // target again keeps the stick's blend and does not repeat the radio call.
    if (aimTarget.Get() == std::exchange(lastAimTarget, aimTarget).Get()) return;
    aimMul = 0;
    if (aimTarget) Radio::MessageIfFree(aimTarget->plane ? eRadio::enemyPlaneAcquired : eRadio::targetAcquired);
}

void PlaneSteering::DropLock() {
    aimTarget = nullptr;
    aimPos = kNoAimPoint;
}

/// Sets the aim point and narrows the view. Gives the direction in which to fly.
Vec3 PlaneSteering::LeadTarget() {
    const Cannon* gun = backCannonsMode ? plane->GetBackCannonAimingAtTarget() : plane->cannon.Get();
    const Vec3 muzzle = (gun ? gun->transform() : plane->transform()).Position();
    const Vec3 position = aimTarget->transform().Position();
    const PlaneBody* quarry = aimTarget->plane;
    if (!quarry) {
        // The guns get a point 2.5 above the target's position, while the nose is steered at the
        // position itself.
        aimPos = position + kUp * 2.5f;
        PlaneCamera::SetFOVMin(kAimView);
        return Normalized(position - muzzle);
    }

    const float distance = Distance(position, muzzle);
    // The floor of 1 keeps the division below from dividing by zero; 1300 is used when there is no
    // gun.
    const float bulletSpeed = gun ? std::max(MissileManager::GetSpeed(gun->missileType), 1.0f) : 1300;
    // Leads by the bullet's flight time: at distance 650, bullet speed 1300 and quarry speed 100,
    // that is 0.5 * 100 + 7 = 57 ahead of the quarry.
    aimPos = position + quarry->transform().Forward() * (distance / bulletSpeed * quarry->speed + 7);
    // At distance 400 this gives 17; from 560 on it stays at 15.
    PlaneCamera::SetFOVMin(std::max(22 - distance / 80, 15.0f));
    return Normalized(aimPos - muzzle);
}

void PlaneSteering::SteerAt(const Vec3& direction) {
    const Vec3 bearing = plane->transform().DirectionToLocal(direction);
    // bearing.z is the cosine of the angle off the nose. Past about 37 degrees a surface target is
    // given up, while an aircraft is followed all the way round.
    if (!aimTarget->plane && bearing.z < 0.8f) return DropLock();
    // Outside the narrower aimArea the steering goes on, but the guns get no aim point.
    if (bearing.z < aimArea) aimPos = kNoAimPoint;
    if (bearing.z > 0.8f && MUI_data::Get(eCheck::autoFire)) ShootGun();

    // In front, the turn follows the sideways offset. Behind, that offset shrinks towards zero, so
    // a full turn to the nearer side is used instead.
    const float turn = bearing.z >= 0 ? -bearing.x : bearing.x <= 0 ? 1 : -1;
    if (std::abs(turn) > 0.7f) Brake();
    // Full stick is reached at an offset of 0.2; an offset of 0.1 gives half.
    aimJoystick = {Clamp(5 * turn, -1, 1), -bearing.y};
    aimMul = std::min(aimMul + 3 * Time::Delta(), 1.0f);
}

void PlaneSteering::ShootGun() {
    lastShootOrAimTime = Time::Now();
    if (IsPlaneLost()) return;

    if (!backCannonsMode) {
        if (plane->HasCannon()) PlaneCamera::Shake(kGunShake);
        if (plane->Shoot(aimPos)) ControllerInput::OnPlaneShoot();
    } else if (Crosshair::t &&
               plane->ShootBackCannons(IsAimPoint(aimPos) ? aimPos : Crosshair::t->transform().Position())) {
        PlaneCamera::Shake(kGunShake);
        ControllerInput::OnPlaneShoot();
    }
}

void PlaneSteering::Shoot20mm() {
    lastShootOrAimTime = Time::Now();
    if (!cannon20mm || !cannon20mm->Shoot(aimPos)) return;
    ControllerInput::OnPlaneShoot20mm();
    UpdateAmmoTexts();
}

void PlaneSteering::DropBomb() {
    if (!bombBay || !bombBay->DropBomb(diveMode)) return;
    ControllerInput::OnPlaneDropBomb();
    UpdateAmmoTexts();
}

void PlaneSteering::LaunchRocket() {
    if (!rocketBay || !rocketBay->LaunchRocket(aimPos)) return;
    ControllerInput::OnPlaneLaunchRocket();
    UpdateAmmoTexts();
}

void PlaneSteering::DropTorpedo() {
    if (!torpedoBay) return;
    if (Pos().y >= kTorpedoCeiling) return Message::Show(Trl::Get("tTooHighToDropTorpedo"), 2);
    if (!torpedoReady || !torpedoBay->DropTorpedo()) return;
    ControllerInput::OnPlaneDropTorpedo();
    UpdateAmmoTexts();
}

void PlaneSteering::UpdateTorpedoState() {
    if (!torpedoBay || !torpedoBay->HasTorpedo()) return;
    if (Pos().y >= kTorpedoCeiling) {
        // Above the ceiling the state drops at once, without a ray; below it the ground is probed
        // about five times a second.
        torpedoReady = false;
    } else if (Time::Now() - lastCheckTorpedoHTime > 0.2f) {
        lastCheckTorpedoHTime = Time::Now();
        const auto below = Physics::Raycast({Pos(), kDown}, 100, AIPilot::groundLayerMask);
        // Ready when the ray meets nothing within 100, or a surface no higher than 1; higher
        // ground would be in the torpedo's way.
        torpedoReady = !below || below->point.y <= 1;
    }
    Hud().ShowTorpedoReady(torpedoReady);
}

}  // namespace dovrask
