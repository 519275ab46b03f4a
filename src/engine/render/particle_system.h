#pragma once

#include <span>

#include "engine/render/renderer.h"

namespace dovrask {

/// Towards the camera; lying level, as on water; or standing, turned to the camera about the vertical.
NAMED_ENUM(eFacing, camera, level, upright);

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    float spin = 0;
    int picture = 0;
    Color color;
};

/// Emits billboards that move, grow and fade on game time. It draws from a generator of its own, so effects never
/// change the course of the game. Sizes, speeds and distances go with the object's scale.
class ParticleSystem final : public Renderer {
public:
    static void Describe(TypeBuilder<ParticleSystem>& type);

    /// Starts emitting, from the beginning if it had stopped.
    void Play();
    /// Stops emitting; living particles go on.
    void Stop() { playing = false; }
    void Clear() { particles.clear(); }
    bool IsPlaying() const { return playing; }
    void Emit(int count);

    /// The living particles, which may be moved.
    std::span<Particle> Particles() { return particles; }
    Bounds LocalBounds() const override;
    Bounds WorldBounds() const override;
    Geometry GeometryFor(const View& view) override;

    float rate = 10;     // a second
    Vec2 startSpeed{1};  // least and most, as are the next
    Vec2 startSize{1};
    Vec2 startRotation;
    Color startColor = kWhite;

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void LateUpdate() override;

    void RunEmitter(float seconds);
    void Spawn(const Vec3& origin, float age);
    void Advance(Particle& particle, float seconds) const;
    float Draw(const Vec2& range);
    Vec3 DrawDirection(const Vec3& axis, float degrees);

    Vec3 WorldPosition(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;
    std::pair<Vec3, Vec3> AxesOf(const Particle& particle, const View& view) const;

    bool playOnEnable = true;
    bool worldSpace = true;  // otherwise the particles move with the object
    float delay = 0;
    float duration = kInfinity;
    int burst = 0;
    float ratePerMetre = 0;
    int maxParticles = 256;
    Vec2 lifetime{1};
    Vec2 spin;  // degrees a second
    Vec3 direction = kUp;
    float spread = 0;  // degrees from the direction; 180 is all round
    Vec3 radius;
    Vec3 acceleration;
    float drag = 0;  // the share of its speed that a particle loses in a second
    Curve sizeOverLife;
    Curve alphaOverLife;
    std::vector<Color> colors;  // spread evenly over its life
    eFacing facing = eFacing::camera;
    float stretch = 0;  // drawn out by the way that it goes in so many seconds
    Vec2 sheet{1};      // columns and rows of pictures, of which each particle takes one

    std::vector<Particle> particles;
    MeshPtr mesh;
    std::uint32_t randomState = static_cast<std::uint32_t>(Seniority()) * 2654435761u;
    bool playing = false;
    bool hasBurst = false;
    float clock = 0;
    float owed = 0;
    Vec3 lastPosition;
};

}  // namespace dovrask
