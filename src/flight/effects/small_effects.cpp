/*
 * Holds small independent components for effects: muzzle flashes, shells, damaged skins, timed
 * removal and particle upkeep. Each reacts to its own object being created, started, enabled or
 * updated, and none calls another. The only state that instances share is the flash angle index
 * and the static switches that TestPlaneBones sets.
 */
#include "flight/effects/small_effects.h"

#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/scene/type_builder.h"
#include "flight/combat/hull.h"
#include "flight/plane/plane_body.h"
#include "world/location/l_o_d.h"

namespace dovrask {

void BarrelFireRotator::WhenCreated() {
    const auto& fires = object().Children();
    // Read once, before any flash has grown; reading it on each shot would build on the enlarged
    // scale. The first child's size serves for all.
    if (!fires.empty()) scale = fires.front()->transform().LocalScale() * Vec3(0.6f, 0.6f, 1.2f);
}

void BarrelFireRotator::WhenEnabled() {
    static constexpr std::array<float, 18> angle{0,   127, 66, 85, 44,  72,  83,  185, 243,
                                                 135, 83,  12, 77, 139, 170, 320, 47,  310};
    static size_t index = 0;
    // Starts over before a shot could run off the table. With three flashes the index goes 0, 3,
    // up to 15, then back to 0. The remainder below matters only for 18 children or more.
    if (index + object().Children().size() >= angle.size()) index = 0;
    for (Object* fire : object().Children()) {
        Transform& flash = fire->transform();
        flash.SetLocalAngles({Vec2(flash.LocalAngles()), angle[index++ % angle.size()]});
        flash.SetLocalScale(scale);
    }
}

void BarrelFireRotator::Update() {
    for (Object* fire : object().Children()) {
        // Growth is linear: after 0.05 s a flash has 1.4 times its starting scale.
        fire->transform().SetLocalScale(fire->transform().LocalScale() + scale * Time::Delta() * 8.0f);
    }
}

void ParticleMover::Describe(TypeBuilder<ParticleMover>& type) {
    type.Field("particle", &ParticleMover::particle);
}

void ParticleMover::LateUpdate() {
    // The position is remembered every frame, so only a move of over 100 within one frame counts
    // as a jump; in slower motion the particles stay behind as a trail.
    const Vec3 jump = transform().Position() - std::exchange(lastPos, transform().Position());
    if (Length(jump) <= 100) return;
    for (ParticleSystem* emitter : particle) {
        for (Particle& each : emitter->Particles()) each.position += jump;
    }
}

void FakeMissile::Describe(TypeBuilder<FakeMissile>& type) {
    type.Field("speed", &FakeMissile::speed).Field("delay", &FakeMissile::delay);
}

void FakeMissile::WhenEnabled() {
    // With the defaults it starts 700 * 0.2 = 140 ahead and reaches the parent after 0.2 s. Place
    // hides it below 38, about 0.15 s in.
    Place(speed * delay);
}

void FakeMissile::Update() {
    Place(transform().LocalPosition().z - speed * Time::Delta());
}

void FakeMissile::Place(float distance) {
    transform().SetLocalPosition(kForward * distance);
    if (auto* picture = object().Get<Renderer>()) picture->SetEnabled(distance >= 38);
}

Routine DamageMaterial::Watch() {
    const Ref<Hull> hull = Hull::Get(object());
    const Ref<Renderer> skin = object().Get<Renderer>();
    co_await NextFrame();
    // An unharmed hull keeps the shared material.
    for (float lastDamage = 0; hull && skin;) {
        if (hull->GetDamage() != lastDamage) {
            lastDamage = hull->GetDamage();
            // The look is at its worst from two thirds damage on: 0.5 gives 0.75, and 0.7 is cut
            // to 1.
            skin->OwnMaterial().SetFloat("_Damage", std::min(1.5f * lastDamage, 1.0f));
        }
        co_await Seconds(1.21f);
    }
}

void DeleteTimed::Describe(TypeBuilder<DeleteTimed>& type) {
    type.Field("time", &DeleteTimed::time);
}

Routine DeleteTimed::Expire() {
    co_await Seconds(time);
    object().Destroy();
}

void ResetParticleOnEnable::WhenEnabled() {
    if (auto* emitter = object().Get<ParticleSystem>()) {
        emitter->Stop();
        emitter->Clear();
        emitter->Play();
    }
}

void TestPlaneBones::WhenStarted() {
    L_O_D::off = true;
    PlaneBody::testBones = true;
}

}  // namespace dovrask
