#pragma once

#include <span>

#include "engine/render/renderer.h"

namespace dovrask {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
};

/// Emits billboards that move, grow and fade on game time. It draws from a generator of its own, so effects never
/// change the course of the game.
class ParticleSystem final : public Renderer {
public:
    static void Describe(TypeBuilder<ParticleSystem>& type);

    /// Starts emitting, from the beginning if it had stopped.
    void Play();
    /// Stops emitting; living particles go on.
    void Stop();
    void Clear();
    bool IsPlaying() const;
    void Emit(int count);

    /// The living particles, which may be moved.
    std::span<Particle> Particles();
    Bounds LocalBounds() const override;

    float rate = 10;     // a second
    Vec2 startSpeed{1};  // least and most, as are the next
    Vec2 startSize{1};
    Vec2 startRotation;
    Color startColor = kWhite;
};

}  // namespace dovrask
