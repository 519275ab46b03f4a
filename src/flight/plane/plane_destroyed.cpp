/*
 * Turns a shot-down plane into falling wreckage. SetupWreck looks for the wreck under the plane
 * and passes it to Setup, which takes over the speed and smoke, cuts the wreck loose and throws
 * off a random choice of its children as PlanePart pieces. After that the wreck and the torn
 * pieces move themselves, frame by frame, through the shared Tumble; when it returns false, Bum
 * sets off a splash or an explosion and destroys the object.
 */
#include "flight/plane/plane_destroyed.h"

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/type_builder.h"
#include "flight/effects/fx_manager.h"
#include "flight/plane/plane_body.h"
#include "flight/plane/plane_smoke.h"
#include "foundation/kinds.h"

namespace dovrask {
namespace {

constexpr float kContactRadius = 1;
/// Wreckage that ends below this has met the sea.
constexpr float kSplashHeight = 15;

/// Moves a piece of wreckage, which passes through hulls. False once it has met the ground or sunk below `floor`.
bool Tumble(Transform& piece, const Vec3& step, float floor) {
    // The sweep covers the whole step before the move, so a fast piece cannot skip through the
    // ground between two frames. On contact the piece is put at the contact point, where Bum then
    // places the explosion.
    const auto contact =
        Physics::SphereCast({piece.Position(), step}, kContactRadius, Length(step), LayerMask::Of(kGroundLayer));
    piece.SetPosition(contact ? contact->point : piece.Position() + step);
    return !contact && piece.Position().y >= floor;
}

void Bum(Object& piece, eFX explGround) {
    const Vec3 position = piece.transform().Position();
    if (position.y < kSplashHeight) {
        FX_Manager::Get(eFX::waterBigExplosion, Level(position));
    } else {
        FX_Manager::Get(explGround, position);
    }
    piece.Destroy();
}

bool Toss() {
    return Random::Range(0, 2) == 0;
}

}  // namespace

void PlaneDestroyed::Describe(TypeBuilder<PlaneDestroyed>& type) {
    type.Field("explGround", &PlaneDestroyed::explGround);
}

bool PlaneDestroyed::SetupWreck(PlaneBody& plane) {
    // The wreck is inactive until now, so a search of active children alone would miss it.
    auto* wreck = plane.object().GetInChildren<PlaneDestroyed>(eSearch::includeInactive);
    if (wreck) wreck->Setup(plane);
    return wreck;
}

void PlaneDestroyed::Setup(PlaneBody& plane) {
    speed = plane.speed;
    smoke = plane.smoke;
    object().SetParent(nullptr);
    angles = transform().Angles();
    // Brings the pitch to a signed angle: 350 becomes -10, so Update still sees it as below 70 and
    // tips the nose down.
    angles.x = DeltaAngle(0, angles.x);
    object().SetActive(true);

    // Walks a copy of the list, because PlanePart::Setup detaches the piece from this parent
    // during the loop.
    for (Object* piece : std::vector(object().Children())) {
        if (!Toss()) continue;
        const Vec3 outwards = piece->transform().Position() - transform().Position();
        piece->Add<PlanePart>().Setup(outwards * 3.0f + transform().Forward() * speed * 0.9f);
    }
    if (smoke) smoke->Attach(object());
    if (Toss()) Run(FlareUp());
}

Routine PlaneDestroyed::FlareUp() {
    co_await Seconds(Random::Range(0.6f, 1.0f));
    if (FX_Effect* blast =
            FX_Manager::Get(eFX::planeExplosion, transform().Position(), transform().Forward() * speed)) {
        blast->transform().SetRotation(transform().Rotation());
    }
}

void PlaneDestroyed::Update() {
    const float dt = Time::Delta();
    if (angles.x < 70) angles.x += 15 * dt;
    angles.z += 300 * dt;
    speed += 0.2f * dt;
    transform().SetAngles(angles);
    if (Tumble(transform(), transform().Forward() * speed * dt, 0)) return;

    // The trails hang on the wreck, so they are released before Bum destroys it.
    if (smoke) smoke->Detatch();
    Bum(object(), explGround);
}

void PlanePart::Setup(const Vec3& velocity) {
    speedV = velocity;
    for (int axis = 0; axis < 3; ++axis) rotateV[axis] = 200 * static_cast<float>(Random::Range(-3, 3));
    object().SetParent(nullptr);
    object().SetActive(true);
}

void PlanePart::Update() {
    const float dt = Time::Delta();
    transform().Rotate(rotateV * dt);
    // Gravity stops adding once the piece falls at about 50, which caps its sink rate.
    if (speedV.y > -50) speedV.y -= 50 * dt;
    speedV -= Level(speedV) * 0.3f * dt;
    if (!Tumble(transform(), speedV * dt, 3)) Bum(object(), eFX::planeGroundExplosion);
}

}  // namespace dovrask
