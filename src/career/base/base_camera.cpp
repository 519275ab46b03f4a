/*
 * Moves the cameras of the base. BaseCamera turns about a pivot and holds its camera at a distance
 * behind it; LookAtPlane sets goals that Update and the TurnTo routine then approach, and the
 * player's input counts only once these are reached and no lock is held. The static methods work
 * on the instance that was created last. CameraFollow trails a target instead and tells it which
 * way the view faces.
 */
#include "career/base/base_camera.h"

#include "career/hangar/player_planes.h"
#include "engine/core/strings.h"
#include "engine/scene/type_builder.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_camera.h"
#include "foundation/settings/mui_data.h"
#include "input/controller_input.h"
#include "ui/mui_input.h"
#include "ui/scroll/scroll.h"

namespace dovrask {
namespace {

// At 60 frames a second this covers a thirtieth of the remaining way in each frame, so movement
// starts fast and slows towards the goal.
constexpr float kGlideRate = 2;  // of the remaining way, a second
constexpr float kTurnSeconds = 1.5f;
constexpr float kPixelsADegree = 3;
constexpr float kStickDegreesASecond = 90;
// A glide only nears its goal, so without this margin it would hold back the player's input for
// much longer.
constexpr float kZoomArrived = 0.3f;

constexpr Vec3 kFollowOffset{0, 4, 0};
constexpr float kFollowRate = 3;  // of the remaining way, a second

}  // namespace

// The needed references are used further on without a test for null.
void BaseCamera::Describe(TypeBuilder<BaseCamera>& type) {
    type.Field("cam", &BaseCamera::cam)
        .Needed()
        .Field("inside", &BaseCamera::inside)
        .Needed()
        .Field("outside", &BaseCamera::outside)
        .Needed()
        .Field("switchZoom", &BaseCamera::switchZoom)
        .Field("screenshots", &BaseCamera::screenshots);
}

void BaseCamera::WhenCreated() {
    instance = this;
    // Starting with the goal at its own position keeps the camera still until LookAtPlane is
    // called.
    newPos = transform().Position();
    viewV = transform().Angles().x;
    PlaneCamera::t = cam;
}

void BaseCamera::IncreaseCameraLock() {
    // Locks are counted, so two holders must both let go before input works again.
    if (instance) ++instance->lockCameraCounter;
}

void BaseCamera::DecreaseCameraLock() {
    if (!instance) return;
    if (instance->lockCameraCounter == 0) return Log::Error("Invalid counter");
    --instance->lockCameraCounter;
}

void BaseCamera::LookAtPlane(const Transform& target, float distance) {
    if (!instance) return Log::Error("There is no base camera to turn");
    instance->newPos = target.Position();
    instance->newZoom = distance;
    // An earlier turn is stopped first, or two routines would pull the pivot towards different
    // rotations.
    instance->turning.Stop();
    instance->turning = instance->Run(instance->TurnTo(target.Rotation()));
}

Routine BaseCamera::TurnTo(Quat rotation) {
    for (float time = 0; time < kTurnSeconds; time += Time::Delta()) {
        transform().SetRotation(Lerp(transform().Rotation(), rotation, kGlideRate * Time::Delta()));
        co_await NextFrame();
    }
    // Turn works from this stored pitch, so without the new reading the view would jump back to
    // the old one.
    viewV = transform().Angles().x;
}

void BaseCamera::UpdateViewParams() {
    // Asked on the way into the hangar, while the airfield still shows, it keeps the limits last set inside.
    if (!instance || !instance->inside->IsActiveSelf()) return;
    const PlaneBody* plane = PlayerPlanes::planeBody;
    const float size = plane ? plane->zoom : 0;
    Limits& limits = instance->hangarLimits;
    // Nearest and farthest distance, then lowest and highest pitch. A size of 16 raises the
    // nearest to 12 and the lowest to 25; a size of 45 gives distances of 15 to 18 and pitches of
    // 45 to 70. Without a plane the size is 0 and these values stand.
    limits = {10, size >= 40 ? 18.0f : 15.0f, 6, 70};
    if (plane && Contains(plane->object().Name(), "Haunebu")) {
        limits = {16, 18, 5, 70};
    } else if (size > 15) {
        limits.nearest = size > 20 ? 15 : 12;
        limits.lowest = size > 20 ? 45 : 25;
    }
}

const BaseCamera::Limits& BaseCamera::LimitsInForce() const {
    static constexpr Limits kOutside{70, 200, 0, 25};
    return inside->IsActiveSelf() ? hangarLimits : kOutside;
}

void BaseCamera::Update() {
    transform().SetPosition(Lerp(transform().Position(), newPos, kGlideRate * Time::Delta()));
    // While a zoom goal is set, it takes the whole frame and input waits. The move towards newPos
    // above goes on even under a lock.
    if (newZoom) return Glide(*newZoom);
    if (lockCameraCounter > 0 || turning.IsRunning()) return;

    const bool dragged = MUI_Input::drag && !MUI_Scroll::IsAnyScrollingInBoundary() && !MUI_Input::IsDraggingItem();
    // Turning by zero is no waste: it brings the pitch back within limits that may have changed.
    // The zoom below is clamped in each such frame for the same reason.
    Turn(dragged ? MUI_Input::vDrag / kPixelsADegree : Vec2(0));
    // A zoom value of 1 shortens the distance by a fifth, from 100 to 80, so steps grow with the
    // distance.
    ZoomWithinLimits(zoom * (MUI_Input::zoom ? 1 - 0.2f * MUI_Input::zoomVal : 1));
    if (ControllerInput::HaveUIInputFromJoystick()) FollowGamepad();
}

void BaseCamera::Glide(float goal) {
    SetZoom(Lerp(zoom, goal, kGlideRate * Time::Delta()));
    if (std::abs(zoom - goal) < kZoomArrived) newZoom.reset();
    // Hangar and airfield change places here, at switchZoom on the way, and not when the player
    // zooms within the limits.
    inside->SetActive(zoom <= switchZoom);
    outside->SetActive(zoom > switchZoom);
}

void BaseCamera::FollowGamepad() {
    Vec2 stick = ControllerInput::GetUIBaseCameraVector();
    if (MUI_data::Get(eCheck::invertAxisY)) stick.y = -stick.y;
    // Unscaled time keeps the stick's speed the same when game time is slowed.
    Turn(stick * kStickDegreesASecond * Time::UnscaledDelta());

    if (!ControllerInput::GetUIBaseCameraZoom()) {
        gamepadZoomDirection = 0;
        return;
    }
    // One button does both: each press heads for the farther limit.
    const Limits& limits = LimitsInForce();
    // The direction is chosen at the press and held until release, or it would flip halfway. With
    // limits of 10 and 15, a press at 14 heads inward and one at 12 outward.
    if (gamepadZoomDirection == 0) gamepadZoomDirection = zoom - limits.nearest > limits.farthest - zoom ? -1 : 1;
    ZoomWithinLimits(zoom * (1 + 2 * gamepadZoomDirection * Time::UnscaledDelta()));
}

void BaseCamera::Turn(const Vec2& degrees) {
    // The pitch is kept in viewV and the roll is set to 0, so the view cannot tilt however long it
    // is turned.
    viewV = Clamp(viewV - degrees.y, LimitsInForce().lowest, LimitsInForce().highest);
    transform().SetAngles({viewV, transform().Angles().y + degrees.x, 0});
}

void BaseCamera::SetZoom(float distance) {
    zoom = distance;
    // Only the depth changes; a sideways or upward offset of the camera is kept.
    cam->transform().SetLocalPosition({Vec2(cam->transform().LocalPosition()), -zoom});
}

void BaseCamera::ZoomWithinLimits(float distance) {
    // Screenshot mode swaps the limits of the place for a wide range of its own.
    SetZoom(screenshots ? Clamp(distance, 1, 50) : Clamp(distance, LimitsInForce().nearest, LimitsInForce().farthest));
}

void CameraFollow::Describe(TypeBuilder<CameraFollow>& type) {
    type.Field("target", &CameraFollow::target).Field("zoom", &CameraFollow::zoom);
}

void CameraFollow::WhenStarted() {
    if (!target) return Log::Error("{} follows nothing", object().Name());
    transform().SetPosition(target->transform().Position() + kFollowOffset);
    transform().SetAngles({40, transform().Angles().y, transform().Angles().z});
    UpdateDir();
}

void CameraFollow::Update() {
    if (!target) return;
    if (MUI_Input::zoom) {
        zoom = Clamp(zoom - MUI_Input::zoomVal, 1, 3);
        // Zoom is applied as the scale of this object, which draws in or pushes out whatever hangs
        // below it.
        transform().SetLocalScale(Vec3(zoom));
    }
    if (MUI_Input::drag) {
        transform().Yaw(MUI_Input::vDrag.x);
        transform().Rotate({-MUI_Input::vDrag.y, 0, 0});
        // Above the horizon the pitch reads just under a full turn.
        const Vec3 angles = transform().Angles();
        const float pitch = std::fmod(angles.x + 360, 360.0f);
        transform().SetAngles({Clamp(pitch, 10, 60), angles.y, angles.z});
        UpdateDir();
    }
    const Vec3 position = transform().Position();
    // Held to 1 so that a long frame cannot overshoot: half a second would give 1.5 and carry the
    // camera past its target.
    const float share = Clamp(kFollowRate * Time::Delta(), 0, 1);
    transform().SetPosition(position + share * (target->transform().Position() + kFollowOffset - position));
}

// Snaps the level part of the view to the nearest axis. The bound 0.71 is about the sine of 45
// degrees, so a forward of (0.8, 0, 0.6) gives (1, 0, 0). It needs a target, which both callers
// have checked.
void CameraFollow::UpdateDir() {
    Vec3 forward = transform().Forward();
    forward.y = 0;
    forward = Normalized(forward);
    if (std::abs(forward.x) > 0.71f) {
        dir = {forward.x > 0 ? 1.0f : -1.0f, 0, 0};
    } else {
        dir = {0, 0, transform().Right().x > 0 ? 1.0f : -1.0f};
    }
    target->Offer("UpdateDir", dir);
}

void BaseCameraTestAnimation::Describe(TypeBuilder<BaseCameraTestAnimation>& type) {
    using Self = BaseCameraTestAnimation;
    type.Field("num", &Self::num)
        .Field("rotateSpeed", &Self::rotateSpeed)
        .Field("zoomSpeed", &Self::zoomSpeed)
        .Field("zoomMin", &Self::zoomMin)
        .Field("zoomMax", &Self::zoomMax)
        .Field("viewAngleSpeed", &Self::viewAngleSpeed)
        .Field("viewAngleMin", &Self::viewAngleMin)
        .Field("viewAngleMax", &Self::viewAngleMax);
}

}  // namespace dovrask
