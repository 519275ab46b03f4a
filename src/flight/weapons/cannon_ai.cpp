/*
 * Aims and fires a gun without the player. Search picks a target now and then; Update drops it
 * once out of reach, or else shoots and turns the barrel a little each frame, and without a target
 * the gun creeps back to rest. FireFlak runs beside this on a target of its own and deals damage
 * around a burst point, not through the cannon. All flak guns share one timer.
 */
#include "flight/weapons/cannon_ai.h"

#include "engine/core/random.h"
#include "engine/scene/type_builder.h"
#include "flight/combat/hull_manager.h"
#include "flight/effects/fx_manager.h"
#include "flight/player/plane_steering.h"
#include "flight/sortie.h"
#include "flight/weapons/cannon.h"
#include "world/sky/weather.h"

namespace dovrask {
namespace {

constexpr float kGunRange = 500;
constexpr float kFlakRange = 1250;
constexpr float kFlakFloor = 250;
constexpr float kRestShare = 0.4f;  // of the turning rate, for going back to rest without a target

float ClampAngle(float degrees) {
    // Turns 350 into -10, so that the elevation limits and the way back to rest work across zero.
    return degrees > 180 ? degrees - 360 : degrees;
}

/// Cloud spoils the gunners' aim.
float FlakHitDist() {
    return Weather::clouds > 30 ? 130 : 170;
}

}  // namespace

void CannonAI::Describe(TypeBuilder<CannonAI>& type) {
    type.Field("turret", &CannonAI::turret)
        .Field("barrel", &CannonAI::barrel)
        .Field("cannon", &CannonAI::cannon)
        .Field("rSpeed", &CannonAI::rSpeed)
        .Field("maxElevation", &CannonAI::maxElevation)
        .Field("flak", &CannonAI::flak)
        .Field("airTargets", &CannonAI::airTargets)
        .Field("groundTargets", &CannonAI::groundTargets)
        .Field("moveBarrel", &CannonAI::moveBarrel);
}

void CannonAI::WhenStarted() {
    hull = Hull::Get(object());
    if (!turret) turret = object();
    if (!cannon) cannon = object().Get<Cannon>();
    // Update and the routines use hull, cannon and barrel unchecked, so the gunner must give up
    // before they start.
    if (!hull || !cannon || !barrel || Sortie::inBase()) return SetEnabled(false);

    cannon->ParentBarrel(*barrel);
    restTurn = turret->transform().LocalRotation();
    restElevation = elevation = ClampAngle(barrel->transform().LocalAngles().x);
    cannon->shootDelay = moveBarrel ? 0.2f : 0.3f;
    Run(Search());
    if (flak) Run(FireFlak());
}

Routine CannonAI::Search() {
    co_await Seconds(Random::Range(0.0f, 3.0f));
    while (true) {
        if (!target && !PlaneSteering::IsAICannonControlledByPlayer(*this)) {
            if (airTargets && groundTargets) {
                target = HullManager::GetNearestEnemyHull(hull);
            } else if (airTargets) {
                // Kept apart from target because flak reaches farther: Update drops a plane 900
                // away, yet FireFlak can still burst shells near it.
                target = targetFlak = HullManager::GetNearestEnemyAirHull(hull);
            } else if (groundTargets) {
                target = HullManager::GetNearestEnemyGroundHull(hull);
            }
        }
        co_await Seconds(1.1f);
    }
}

void CannonAI::Update() {
    if (!hull->IsAlive()) return;
    if (!target) {
        if (!PlaneSteering::IsAICannonControlledByPlayer(*this)) Rest();
        return;
    }
    // A fixed gun has nothing to turn while it cannot shoot; a moving one must keep tracking.
    if (!moveBarrel && !cannon->CanShoot()) return;

    const Vec3 aimPoint = target->transform().Position();
    const Vec3 offset = aimPoint - turret->transform().Position();
    if (Length(offset) > kGunRange || Dot(offset, turret->transform().Up()) < 0 ||
        PlaneSteering::IsAICannonControlledByPlayer(*this)) {
        target = nullptr;
        return;
    }

    const float alignment = Dot(Normalized(offset), barrel->transform().Forward());
    // The product is the cosine of the aiming error: 0.92 allows about 23 degrees, 0.8 about 37. A
    // moving flak gun tracks but leaves the damage to FireFlak.
    if (moveBarrel ? alignment > 0.92f && !flak : alignment > 0.8f) cannon->Shoot(aimPoint);
    if (moveBarrel) Traverse(Normalized(offset));
}

void CannonAI::Traverse(const Vec3& toTarget) {
    const float step = rSpeed * Time::Delta();
    // Turning slows as the gun comes into line: at rSpeed 180 and 0.02 s step is 3.6, and a
    // product of 0.5 turns it by 1.8 degrees.
    turret->transform().Rotate({0, step * Dot(toTarget, turret->transform().Right()), 0});

    Transform& tube = barrel->transform();
    elevation = Clamp(elevation - step * Dot(toTarget, tube.Up()), -maxElevation, 1);
    const Vec3 angles = tube.LocalAngles();
    tube.SetLocalAngles({elevation, angles.y, angles.z});
}

void CannonAI::Rest() {
    if (!moveBarrel) return;
    const float step = kRestShare * rSpeed * Time::Delta();
    Transform& base = turret->transform();
    const Quat turn = base.LocalRotation();
    // A quaternion and its negative are the same turn, hence abs; min keeps rounding above 1 from
    // making acos return NaN.
    const float apart = Degrees(2 * std::acos(std::min(std::abs(glm::dot(turn, restTurn)), 1.0f)));
    // The share step / apart gives a steady rate, and the threshold avoids dividing by zero.
    if (apart > 0.01f) base.SetLocalRotation(Slerp(turn, restTurn, std::min(step / apart, 1.0f)));

    Transform& tube = barrel->transform();
    elevation = MoveTowards(elevation, restElevation, step);
    const Vec3 angles = tube.LocalAngles();
    tube.SetLocalAngles({elevation, angles.y, angles.z});
}

bool CannonAI::CanReachWithFlak() const {
    if (!targetFlak || !hull->IsAlive() || lastFlakTime >= Time::Now()) return false;
    const Vec3 position = targetFlak->transform().Position();
    return position.y > kFlakFloor && Distance(position, turret->transform().Position()) < kFlakRange;
}

Routine CannonAI::FireFlak() {
    while (true) {
        if (CanReachWithFlak()) {
            // Set before the wait, so that other guns hold their bursts for 0.1 s.
            lastFlakTime = Time::Now() + 0.1f;
            const Transform& quarry = targetFlak->transform();
            const Vec3 point = quarry.Position() + quarry.Forward() * 200.0f + Random::InsideUnitSphere() * 90.0f;
            FX_Effect* burst = FX_Manager::Get(eFX::flakExplosion, point);
            if (burst) burst->transform().LookAt(transform().Position());

            co_await Seconds(0.4f);
            // The plane has flown on meanwhile: at 300 units a second it covers 120 of the 200 it
            // was led by. It may also be gone.
            if (burst && targetFlak && Distance(point, targetFlak->transform().Position()) < FlakHitDist()) {
                targetFlak->HitNoArmor(static_cast<float>(targetFlak->flakAdd + 1));
            }
        }
        co_await Seconds(Random::Range(1.0f, 3.0f));
    }
}

}  // namespace dovrask
