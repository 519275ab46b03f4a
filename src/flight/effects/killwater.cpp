/*
 * Drives the particle emitters of a ship's wake from the ship's speed. Churn finds the ship,
 * mirrors the starboard emitters and then sets all rates once a frame. Destroyed clears the ship,
 * which ends that loop and stops the emission, while the wake lingers on its own.
 */
#include "flight/effects/killwater.h"

#include "engine/render/particle_system.h"
#include "engine/scene/type_builder.h"
#include "flight/combat/hull.h"
#include "flight/units/ship.h"

namespace dovrask {

void Killwater::Describe(TypeBuilder<Killwater>& type) {
    type.Field("bowRight", &Killwater::bowRight)
        .Field("bowLeft", &Killwater::bowLeft)
        .Field("center", &Killwater::center)
        .Field("right", &Killwater::right)
        .Field("rightEnd", &Killwater::rightEnd)
        .Field("rate", &Killwater::rate)
        .Method("Destroyed", &Killwater::Destroyed);
}

Routine Killwater::Churn() {
    co_await NextFrame();
    ship = object().Parent() ? object().Parent()->Get<Ship>() : nullptr;
    if (!ship) co_return object().Destroy();
    if (Hull* hull = Hull::Get(object())) hull->SetDestroyCallback(&object());

    left = Mirror(right);
    leftEnd = Mirror(rightEnd);
    while (ship) {
        // Below 0.4, which includes going astern, there is no wake at all.
        Emit(ship->GetSpeed() < 0.4f ? 0 : ship->GetSpeed());
        co_await NextFrame();
    }
    Emit(0);
}

// A missing emitter gives a null twin, which Emit passes over.
ParticleSystem* Killwater::Mirror(const ParticleSystem* emitter) {
    if (!emitter) return nullptr;
    Object& twin = emitter->object().Copy({&object()});
    twin.transform().SetLocalPosition(twin.transform().LocalPosition() * Vec3(-1, 1, 1));
    auto* mirrored = twin.Get<ParticleSystem>();
    mirrored->startSpeed = -mirrored->startSpeed;
    return mirrored;
}

void Killwater::Emit(float speed) {
    const auto set = [](ParticleSystem* emitter, float perSecond, std::optional<float> rotation = {}) {
        if (!emitter) return;
        emitter->rate = perSecond;
        if (rotation) emitter->startRotation = Vec2(*rotation);
    };
    // The rates follow the speed, so particles lie equally dense at any pace: at speed 10 and a
    // rate of 0.1, one appears each second, or every 10 units.
    const float heading = transform().Angles().y;
    set(right, speed * rate, heading);
    set(rightEnd, speed * rate, heading);
    set(left, speed * rate, heading + 180);
    set(leftEnd, speed * rate, heading + 180);
    set(center, speed * rate);
    set(bowRight, 2 * speed);
    set(bowLeft, 2 * speed);
}

Routine Killwater::Destroyed() {
    // Detached first, so that the wake does not go with the ship.
    object().SetParent(nullptr);
    ship = nullptr;
    co_await Seconds(25);
    object().Destroy();
}

}  // namespace dovrask
