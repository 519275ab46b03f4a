#include "flight/player/plane_camera.h"

#include <array>

#include "engine/render/camera.h"
#include "engine/scene/type_builder.h"
#include "flight/combat/hull.h"
#include "flight/hud/crosshair.h"
#include "flight/hud/hud_layout.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_steering.h"
#include "flight/weapons/missile.h"

namespace dovrask {
namespace {

constexpr float kRestView = 65;
/// The camera makes for a point so far ahead of the plane, which lets it swing wide in a turn.
constexpr float kPivotAhead = 50;
/// In halves of the picture's height: how far under the sight the plane's middle sits while a lock is held, and how
/// far below the sight a locked target may lie before the view widens to keep it above the plane.
constexpr float kPlaneUnderSight = 0.7f;
constexpr float kLockDepth = 0.5f;
/// How far above and beside the sight a locked target may lie, in the same halves, before the view widens to hold it.
constexpr float kLockRise = 0.8f;
constexpr float kLockAside = 1.3f;
/// Played from the end towards the start, one entry a frame.
constexpr std::array<float, 13> shakeT{-1, 1, -2, 3, -5, 6, -7, 8, -9, 9, -9, 9, -9};

void OfferMissileView(bool on) {
    if (PlaneSteering::instance) SetActive(PlaneSteering::instance->Hud().missileViewButton, on);
}

}  // namespace

void PlaneCamera::Describe(TypeBuilder<PlaneCamera>& type) {
    type.Field("target", &PlaneCamera::target)
        .Field("zoom", &PlaneCamera::zoom)
        .Field("vOffset", &PlaneCamera::vOffset)
        .Method("MissileViewOnOff", &PlaneCamera::MissileViewOnOff)
        .Order(20);
}

void PlaneCamera::WhenCreated() {
    myCamera = object().Get<Camera>();
    instance = this;
    t = object();
    current = this;
}

bool PlaneCamera::HasPlayerPlane() const {
    return PlaneSteering::GetPlane() != nullptr;
}

float PlaneCamera::PlayerPlaneHeight() const {
    return PlaneSteering::GetPlane()->GetH();
}

void PlaneCamera::SetTarget(Object* newTarget, float newZoom) {
    if (!instance) return;
    if (instance->missileView) {
        // The button also brings the HUD back.
        Object* leave = PlaneSteering::instance ? PlaneSteering::instance->missileViewOffButton.Get() : nullptr;
        if (!leave || !leave->Offer("Click")) instance->MissileViewOnOff();
    }
    instance->target = newTarget;
    instance->zoom = newZoom;
    instance->zoomoutBumKamikazeTime = 0;
    instance->InitPivot();
}

void PlaneCamera::LookForward() {
    if (instance) instance->InitPivot();
}

void PlaneCamera::SetBomb(bool on) {
    if (!on) LookForward();
}

void PlaneCamera::SetFOV(float degrees) {
    if (instance) instance->fov = degrees;
}

void PlaneCamera::SetFOVMin(float degrees) {
    if (instance) instance->fov = std::min(instance->fov, degrees);
}

void PlaneCamera::Shake(int frames) {
    if (instance && frames > instance->shake + 1) instance->shake = std::min<int>(frames, shakeT.size());
}

void PlaneCamera::OnBumKamikaze(float seconds) {
    if (instance) instance->zoomoutBumKamikazeTime = seconds;
}

void PlaneCamera::SetMissile(Missile* torpedo) {
    if (!instance) return;
    instance->missile = torpedo;
    OfferMissileView(true);
}

void PlaneCamera::MissileViewOnOff() {
    if (!missileView) {
        missileView = missile;
        return;
    }
    missileView = false;
    missile = nullptr;
    OfferMissileView(false);
    InitPivot();
}

void PlaneCamera::InitPivot() {
    if (!target) return;
    const Vec3 forward = target->transform().Forward();
    lastPos = target->transform().Position();
    transform().SetPosition(lastPos - forward * zoom + kUp * 10.0f);
    transform().LookAt(lastPos + forward * 250.0f);
    speedMul = 1;
    glance = {};
}

void PlaneCamera::LateUpdate() {
    BackAway();
    FollowMissile();
    if (missileView || !target) return;
    EaseView();
    if (!Crosshair::t) return;

    Transform& sight = Crosshair::t->transform();
    if (Crosshair::IsBomb()) return LookDown(sight);
    if (Crosshair::IsBack()) {
        LookBack();
    } else {
        Follow();
        if (PlaneSteering::aimTarget) {
            FrameLock();
        } else {
            KeepInFrame();
        }
        KeepClear();
    }
    LookAt(sight.Position());
    MakeShake();
}

void PlaneCamera::BackAway() {
    float& left = zoomoutBumKamikazeTime;
    if (left <= 0) return;
    left -= Time::Delta();
    transform().Move(transform().Forward() * -Time::Delta() * left * std::max(left, 1.0f) * 20.0f);
}

void PlaneCamera::FollowMissile() {
    if (!missile) return;
    if (missileView) {
        const Transform& torpedo = missile->transform();
        transform().SetPosition(torpedo.Position() - torpedo.Forward() * 60.0f + kUp * 35.0f);
        transform().LookAt(torpedo.Position());
    }
    if (!missile->Hidden()) return;
    missile = nullptr;
    OfferMissileView(false);
}

void PlaneCamera::EaseView() {
    fov = Lerp(fov, kRestView, 2 * Time::Delta());
    // A locked target that the narrowed view cannot hold beside the sight, or above the plane, widens it again.
    if (const auto bearing = LockedBearing()) {
        const Vec2 room{kLockAside, bearing->y < 0 ? kLockDepth : kLockRise};
        const float off = std::max(std::abs(bearing->x) / room.x, std::abs(bearing->y) / room.y);
        fov = std::max(fov, std::min(2 * Degrees(std::atan(off)), kRestView));
    }
    currentFOV = myCamera->fieldOfView = Lerp(myCamera->fieldOfView, fov, 2 * Time::Delta());
}

void PlaneCamera::LookDown(Transform& sight) {
    const Transform& plane = target->transform();
    transform().SetPosition(plane.Position() - plane.Forward() * 15.0f);
    // With the plane's nose for up, the picture does not spin when the mark passes under the camera.
    transform().LookAt(sight.Position() - sight.Up() * (PlaneSteering::bombViewY - 0.4f) * 5.0f,
                       kUp + Level(plane.Forward()));
    sight.SetLocalScale(Vec3(10 * std::min(currentFOV / kRestView, 1.0f)));
}

void PlaneCamera::LookBack() {
    const Vec3 place{-PlaneSteering::GetBackCannonJoystick().x, 1.0f / 3, 1};
    transform().SetPosition(target->transform().PointToWorld(place * zoom));
}

/// A narrower view stands further back, so that the plane keeps its size in the picture while the target grows.
float PlaneCamera::Reach() const {
    return zoom * std::tan(Radians(kRestView / 2)) / std::tan(Radians(std::min(currentFOV, kRestView) / 2));
}

void PlaneCamera::Follow() {
    const Transform& plane = target->transform();
    const float flown = Distance(plane.Position(), std::exchange(lastPos, plane.Position()));
    const Vec3 toPivot = plane.PointToWorld({0, vOffset, kPivotAhead}) - transform().Position();

    const float lag = Length(toPivot) - kPivotAhead - Reach();
    if (lag > 15) speedMul += 0.07f * Time::Delta();
    if (lag < 0) speedMul -= 0.07f * Time::Delta();
    // In a bank it cuts the corner, and so must go more slowly than the plane.
    const float bank = std::abs(DeltaAngle(0, plane.LocalAngles().z)) / 320;
    speedMul = Clamp(speedMul, 1 - bank, 1.05f - bank / 2);
    transform().Move(Normalized(toPivot) * flown * speedMul);
}

/// Left to itself, the camera would cut a tight turn so close that the plane slid off the screen.
void PlaneCamera::KeepInFrame() {
    if (!target->Parent()) return;
    const Transform& level = target->Parent()->transform();
    const Vec3 place = level.PointToLocal(transform().Position());
    // As the view narrows it rises to look over the plane, which would otherwise fill the picture.
    const float narrowing = InverseLerp(kRestView, 35, currentFOV);
    const Vec3 nearest = Lerp(Vec3(0.14f, 0.32f, -1.05f), Vec3(0, 0.42f, -0.9f), narrowing);
    const Vec3 furthest{-nearest.x, Lerp(0.21f, 0.42f, narrowing), Lerp(-2.2f, -1.1f, narrowing)};
    const Vec3 framed = glm::clamp(place, furthest * Reach(), nearest * Reach());
    transform().SetPosition(level.PointToWorld(Lerp(place, framed, 8 * Time::Delta())));
}

/// Where a locked target is seen from the gun sight, as tangents of the view's angles across and up; none without a
/// lock or with another sight.
std::optional<Vec2> PlaneCamera::LockedBearing() const {
    if (!PlaneSteering::aimTarget || !Crosshair::t || Crosshair::IsBack() || Crosshair::IsBomb()) return std::nullopt;
    const auto seen = [this](const Vec3& point) {
        const Vec3 local = transform().DirectionToLocal(point - transform().Position());
        return Vec2(local) / std::max(local.z, 0.1f);
    };
    return seen(PlaneSteering::aimTarget->transform().Position()) - seen(Crosshair::t->transform().Position());
}

/// Held on a target, the camera stands so that the plane sits in the picture under both the sight and the target: a
/// target below the nose raises it, since the plane would otherwise cover it.
void PlaneCamera::FrameLock() {
    if (!target->Parent()) return;
    const Transform& level = target->Parent()->transform();
    // Heights are in halves of the picture's height at the plane, which stay the same as the view narrows.
    const float half = std::tan(Radians(currentFOV / 2));
    const float below = std::max(-LockedBearing().value_or(Vec2(0)).y, 0.0f);
    const float under = kPlaneUnderSight + std::min(below / half, kLockDepth);
    const Vec3 wanted{0, under * half * Reach(), -Reach()};
    const Vec3 place = level.PointToLocal(transform().Position());
    transform().SetPosition(level.PointToWorld(Lerp(place, wanted, 6 * Time::Delta())));
}

void PlaneCamera::KeepClear() {
    const PlaneBody* flown = PlaneSteering::GetPlane();
    if (!flown) return;
    const Transform& plane = flown->transform();
    const Vec3 offset = transform().Position() - plane.Position();
    const float clearance = 0.6f * flown->zoom;
    if (Length(offset) >= clearance) return;

    if (Dot(offset, transform().Forward()) < 0) {
        transform().SetPosition(plane.Position() + Normalized(offset) * clearance);
    } else {
        const Vec3 overhead = plane.PointToWorld({0, 0.7f * flown->zoom, -1});
        transform().SetPosition(Lerp(transform().Position(), overhead, 4 * Time::Delta()));
    }
}

/// The nose lags behind a target that turns, so the view leans towards it.
void PlaneCamera::LookAt(const Vec3& sight) {
    const Vec3 ahead = Normalized(sight - transform().Position());
    Vec3 wanted;
    if (const Hull* locked = PlaneSteering::aimTarget) {
        const Vec3 aside = Normalized(locked->transform().Position() - transform().Position()) - ahead;
        // No further than keeps the sight well inside the picture.
        wanted = Normalized(aside) * std::min(0.7f * Length(aside), 0.5f * std::tan(Radians(currentFOV / 2)));
    }
    glance = Lerp(glance, wanted, 5 * Time::Delta());
    transform().LookAlong(KeepPlaneInView(Normalized(ahead + glance)));
}

/// Turned towards a target far off the nose, the view would lose the plane: it turns no further from the plane than
/// keeps it within the middle half of the picture.
Vec3 PlaneCamera::KeepPlaneInView(const Vec3& look) const {
    if (Crosshair::IsBack()) return look;
    const Vec3 toPlane = Normalized(target->transform().Position() - transform().Position());
    const float widest = Radians(currentFOV / 4);
    const float off = std::acos(Clamp(Dot(look, toPlane), -1, 1));
    if (off <= widest) return look;
    const Vec3 across = look - toPlane * Dot(look, toPlane);
    if (Length(across) < 1e-4f) return toPlane;
    return toPlane * std::cos(widest) + Normalized(across) * std::sin(widest);
}

void PlaneCamera::MakeShake() {
    if (shake > 0) transform().Rotate({shakeT[--shake] * 0.08f * fov / kRestView, 0, 0});
}

}  // namespace dovrask
