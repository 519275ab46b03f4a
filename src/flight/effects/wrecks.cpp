/*
 * Moves wrecks downwards each frame with growing speed and destroys them once they are low enough.
 */
#include "flight/effects/wrecks.h"

#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void DestroyedBaloon::Describe(TypeBuilder<DestroyedBaloon>& type) {
    type.Field("fireSpeed", &DestroyedBaloon::fireSpeed).Field("rend", &DestroyedBaloon::rend);
}

void DestroyedBaloon::WhenStarted() {
    fallingSpeed = {Random::Range(-6.0f, 6.0f), -6, 0};
    fallingSpeed.z = Random::Range(-6.0f, 6.0f);
    // Dropping an unsuitable renderer here lets Update touch the colour after a plain null test.
    if (rend && !(rend->GetMaterial() && rend->GetMaterial()->Has("_Color1"))) rend = nullptr;
}

void DestroyedBaloon::Update() {
    fallingSpeed.y -= 4 * Time::Delta();
    transform().Move(fallingSpeed * Time::Delta());
    if (rend && fireVolume < 0.9f) {
        // At the default speed the alpha climbs from 0 to about 0.9 in 9 seconds, then stays.
        fireVolume += fireSpeed * Time::Delta();
        Material& skin = rend->OwnMaterial();
        skin.SetColor("_Color1", skin.GetColor("_Color1").WithAlpha(fireVolume));
    }
    if (transform().Position().y < -10) object().Destroy();
}

void SinkingShip::Update() {
    if (transform().Position().y <= -50) return object().Destroy();
    // Depth grows as 0.05 times the time squared, so from height 0 the limit of 50 down is reached
    // after some 32 seconds.
    sinkSpeed += 0.1f * Time::Delta();
    transform().Move(kDown * sinkSpeed * Time::Delta());
    transform().Rotate(Vec3(1, 0, 5) * Time::Delta());
}

}  // namespace dovrask
