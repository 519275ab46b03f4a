// From the player's stick to the plane's, with the help that the game gives on the way.

#include "flight/plane/plane_body.h"
#include "flight/player/plane_camera.h"
#include "flight/player/plane_steering.h"
#include "foundation/settings/mui_data.h"

namespace dovrask {
namespace {

// Turns the player's stick and throttle into the plane's own for one late pass. Fly reads the
// stick, then the rear guns, the aim lock, bomb levelling and the ground guard change it in that
// order, so a later step overrides an earlier one. Accelerate may come earlier in the same pass,
// and accelerateFlag carries its boost over to Fly.
constexpr float kBoostThrottle = 1.6f;
constexpr float kBoostView = 80;
constexpr float kBombRunHeight = 150;
constexpr float kLeastHeight = 10;

void Lift(PlaneBody& plane, float height) {
    plane.transform().Move(kUp * height);
    // The plane keeps its measured height for a while, so the old value must be dropped after a
    // move.
    plane.ResetGetH();
}

}  // namespace

void PlaneSteering::Accelerate() {
    if (!plane) return;
    const auto answer = booster.Press(Time::Now(), Time::Delta(), plane->overdrive, plane->GetTrottle());
    // Any answer but ignored proves that the player has found the booster, even if it does not
    // boost now.
    if (answer != Booster::eAnswer::ignored && waitingFor == StickInput::eWait::booster) EnableSteering();
    if (answer != Booster::eAnswer::boosting) return;

    plane->SetTrottle(kBoostThrottle);
    accelerateFlag = true;
    if (!bomb && aimMode == 0) PlaneCamera::SetFOV(kBoostView);
}

void PlaneSteering::Brake() {
    if (plane) plane->SetTrottle(0.55f);
}

void PlaneSteering::BrakeBomb() {
    if (!plane) return;
    plane->SetTrottle(0.7f);
    plane->SlowTurn(0.7f);
}

void PlaneSteering::BrakeBack() {
    if (plane) plane->SetTrottle(0.5f);
}

void PlaneSteering::Fly() {
    // Must run before the exchange below clears accelerateFlag, or a boost would be braked in bomb
    // mode.
    if (bomb) HoldBombRun();
    if (PlaneManager::GetPlaneInFront(*plane, 150)) Brake();
    if (PlaneCamera::IsMissileView()) {
        aimMode = 0;
        DropLock();
        // It circles by itself while the player watches the torpedo.
        return plane->SetJoystickPlayer({0.4f, plane->GetH() < 200 ? -0.3f : plane->LevellingStick()});
    }

    Vec2 stick = ReadStick();
    // Taken before levelling overwrites stick.y below; in bomb mode the vertical stick reaches
    // only this value.
    if (bomb) bombViewY = Lerp(bombViewY, stick.y, 5 * Time::Delta());
    if (!std::exchange(accelerateFlag, false)) LimitThrottle();
    if (backCannonsMode) stick = ManRearGuns(stick);
    if (backCannonsTurningDir == 0) stick = Lerp(stick, aimJoystick, aimMul);
    // SteerAt adds 3 a second and this takes 1, so a held lock has the whole stick after about
    // half a second and fades within a second of release.
    aimMul = std::max(aimMul - Time::Delta(), 0.0f);
    if (bomb) stick.y = plane->LevellingStick();
    if (!MUI_data::Get(eCheck::hardcoreMode) && !planeKamikaze) KeepOffGround(stick);
    plane->SetJoystickPlayer(stick);

    if (aimMode > 0) {
        // Aim sets 2, so a single pass without it does not lose the target.
        --aimMode;
    } else {
        DropLock();
    }
    UpdateDiveMode();
}

Vec2 PlaneSteering::ReadStick() {
    if (waitingFor == StickInput::eWait::mouseInCenter && Time::Now() > startTime + 1 &&
        StickInput::IsMouseInCenter()) {
        EnableSteering();
    }
    return steeringEnabled ? input.Read() : Vec2(0, plane->LevellingStick());
}

void PlaneSteering::HoldBombRun() {
    if (!accelerateFlag) BrakeBomb();
    if (plane->GetH() < kBombRunHeight) Lift(*plane, 25 * Time::Delta());
}

/// Diving and flying low slow the plane, which leaves time to aim.
void PlaneSteering::LimitThrottle() {
    // A pitch of 30 gives 0.5. Below, a height of 60 gives 0.65.
    if (plane->pitch > 15) plane->SetMinTrottle(1 - plane->pitch / 60);
    if (plane->GetH() < 120) plane->SetMinTrottle(plane->GetH() / 200 + 0.35f);
}

/// The stick swings the rear guns. The plane follows it gently, and turns back to the area by itself.
Vec2 PlaneSteering::ManRearGuns(const Vec2& stick) {
    if (!booster.WasPressedSince(Time::Now() - 0.1f)) BrakeBack();
    backCannonJoystick = Lerp(backCannonJoystick, stick, 2 * Time::Delta());

    const bool turning = backCannonsTurningDir != 0;
    const Vec3 position = plane->transform().Position();
    const Vec3 forward = plane->transform().Forward();
    // The area is centred on the world's origin. A turn starts beyond 2300 and ends within 2000,
    // or once the nose points well back; the gap stops it from flickering on and off at the edge.
    const bool straying = Length(position) > (turning ? 2000.0f : 2300.0f) &&
                          Dot(Normalized(position), forward) > (turning ? -0.85f : -0.7f);
    if (!straying) {
        backCannonsTurningDir = 0;
    } else if (!turning) {
        backCannonsTurningDir = Cross(forward, position).y > 0 ? 0.75f : -0.75f;
    }
    return {straying ? backCannonsTurningDir : backCannonJoystick.x / 2, plane->LevellingStick()};
}

void PlaneSteering::KeepOffGround(Vec2& stick) {
    const float height = plane->GetH();
    // The stick may still climb harder, but not dive. An aim point lifts this limit, so that low
    // targets can be attacked.
    if (height < 45 && !IsAimPoint(aimPos)) stick.y = std::min(stick.y, plane->LevellingStick(100));

    // Close to the ground a measurement a tenth of a second old is not good enough.
    if (height < 45) plane->ResetGetH();
    const float lacking = kLeastHeight - plane->GetH();
    if (lacking <= 0) return;
    Lift(*plane, lacking);
    // At a height of 7 the plane rises by 3, and the camera rises with it so that the view does
    // not jump.
    if (PlaneCamera::t) PlaneCamera::t->transform().Move(kUp * lacking);
}

}  // namespace dovrask
