/*
 * Places the player's sights. One crosshair is created on first use, mounted on a plane by Setup
 * and moved each frame according to its type: over the predicted bomb impact, over the ground
 * ahead in a dive, or astern for the rear gun, while the forward sight rides along as mounted. The
 * separate CrosshairAim marks the locked target, which both it and the rear sight read from
 * PlaneSteering.
 */
#include "flight/hud/crosshair.h"

#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/scene/findings.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "flight/ai/ai_pilot.h"
#include "flight/combat/hull.h"
#include "flight/hud/message.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_camera.h"
#include "flight/player/plane_steering.h"
#include "flight/weapons/missile.h"
#include "foundation/language/trl.h"

namespace dovrask {
namespace {

constexpr float kGunSightDistance = 200;
constexpr float kBombSightDistance = 30;
constexpr float kDiveSightDistance = 60;

}  // namespace

void Crosshair::Describe(TypeBuilder<Crosshair>& type) {
    // After the planes have moved.
    type.Field("mat", &Crosshair::mat).Field("hMul", &Crosshair::hMul).Order(10);
}

void Crosshair::WhenCreated() {
    renderer = object().Get<Renderer>();
    // The unscaled size must be taken before Mount or Update changes the scale, as both work from
    // it.
    size = transform().LocalScale();
    instance = this;
    t = object();
}

void Crosshair::Setup(PlaneBody* plane, eCrosshairType kind) {
    if (!instance && plane) Templates::Place("Crosshair");
    // Still null if the template could not be placed, or if there was no plane to make it for.
    if (!instance) return;
    instance->renderer->SetEnabled(true);
    instance->myPlane = plane;
    instance->type = kind;
    if (plane) instance->Mount(*plane);
}

void Crosshair::Hide() {
    if (instance) instance->renderer->SetEnabled(false);
}

void Crosshair::Mount(PlaneBody& plane) {
    object().AttachTo(&plane.object());
    const float distance = IsDive() ? kDiveSightDistance : kGunSightDistance;
    transform().SetLocalPosition(IsBomb() ? Vec3(0, -40, 40) : kForward * (IsBack() ? -distance : distance));
    // Scaling with distance keeps the apparent size from the plane: a dive sight at 60 is 0.3
    // times as large as a gun sight at 200.
    transform().SetLocalScale(size * distance / kGunSightDistance);
    transform().LookAlong(transform().Position() - plane.transform().Position());
    renderer->SetMaterial(mat[IsBomb() ? 0 : IsDive() ? 2 : 1]);
}

void Crosshair::Update() {
    if (!myPlane || !PlaneCamera::t) return;
    if (IsBomb()) {
        PlaceOver(BombImpact(), kBombSightDistance);
        transform().Move(transform().Up() * -1.2f);
    } else if (IsDive()) {
        const Ray nose{myPlane->transform().Position(), myPlane->transform().Forward()};
        // If the ray meets no ground within 2000, the sight keeps its last place relative to the
        // plane.
        if (const auto hit = Physics::Raycast(nose, 2000, AIPilot::groundLayerMask)) {
            PlaceOver(hit->point, kDiveSightDistance);
        }
    } else if (IsBack()) {
        SwingAstern();
    }
    // A narrowed view would otherwise make the ring hide the target.
    if (IsBack() || type == eCrosshairType::forward) {
        // The root only softens the effect: at a quarter of 65 the ring has half its size.
        transform().SetLocalScale(size * std::sqrt(PlaneCamera::currentFOV / 65));
    }
}

Vec3 Crosshair::BombImpact() const {
    const float height = myPlane->GetH();
    // The first term is time to fall times speed, the second a correction by height. At four times
    // the height the first doubles while the second quadruples.
    const float lead = std::sqrt(4 * height / Missile::kBombGravity) * myPlane->speed - height * hMul;
    return myPlane->transform().Position() + Level(myPlane->transform().Forward()) * lead + kDown * height;
}

void Crosshair::PlaceOver(const Vec3& point, float distance) {
    // The camera has yet to follow the plane's last step.
    const Transform& camera = PlaneCamera::t->transform();
    const Vec3 eye = camera.Position() + myPlane->Velocity() * Time::Delta();
    // Lying on the line from the eye to the point, the sight covers the point yet keeps the same
    // size however far off that is.
    transform().SetPosition(eye + Normalized(point - eye) * distance);
    transform().SetRotation(camera.Rotation());
}

void Crosshair::SwingAstern() {
    const Transform& plane = myPlane->transform();
    const Hull* locked = PlaneSteering::aimTarget;
    if (locked) {
        const Vec3 from = plane.PointToWorld({0, 10, 40});
        aimTargetPos = from + Normalized(locked->transform().Position() - from) * 260.0f;
    }
    // The blend takes half a second each way. The last target position is kept after the lock is
    // lost, so the ring glides back instead of leaping.
    aimTargetMul = Clamp01(aimTargetMul + (locked ? 2.0f : -2.0f) * Time::Delta());

    // A deflection of 0.5 swings the ring by 35 degrees.
    const Vec2 swing = PlaneSteering::GetBackCannonJoystick() * -70.0f;
    const Vec3 free = plane.PointToWorld(Euler(swing.y, swing.x, 0) * kForward * -kGunSightDistance);
    transform().SetPosition(Lerp(free, aimTargetPos, aimTargetMul));
    transform().LookAlong(transform().Position() - PlaneCamera::t->transform().Position());
}

void CrosshairAim::Describe(TypeBuilder<CrosshairAim>& type) {
    type.Order(40);
}

void CrosshairAim::Validate(Findings& findings) const {
    // The key that LateUpdate shows; the two must agree.
    findings.RequireTextKey("tAimed");
}

void CrosshairAim::WhenCreated() {
    r = object().Get<Renderer>();
    r->SetEnabled(false);
    transform().SetLocalScale({3.5f, 2.1f, 2.1f});
}

void CrosshairAim::LateUpdate() {
    const Hull* locked = PlaneSteering::aimTarget;
    if (!locked || !PlaneCamera::t) return r->SetEnabled(false);
    // A renderer that is still off means the lock is new, so the message comes once per lock and
    // must be handled before the renderer is enabled. Passing straight from one target to another
    // does not repeat it, and targets other than planes are marked without a message.
    if (!r->IsEnabled() && locked->plane) {
        Message::Show(fmt::format("{}\n{}", Trl::Get("tAimed"), locked->plane->GetPlaneNameShort()), 2);
    }
    r->SetEnabled(true);
    // Set 50 from the camera towards the target, the mark looks equally large at any range.
    transform().SetPosition(PlaneCamera::t->transform().Position());
    transform().LookAt(locked->transform().Position());
    transform().Move(transform().Forward() * 50.0f);
}

}  // namespace dovrask
