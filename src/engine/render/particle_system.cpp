/*
 * Simulates particles and turns them into one mesh of quads for the view asked about. A late
 * update first ages and removes the living ones and then emits, since Spawn itself carries a new
 * particle through its part of the frame. Positions and velocities are held in world space or in
 * the object's own, as worldSpace says, and are brought into the world when drawn. Random values
 * come from the one state that Draw advances, so a draw added or moved changes the later ones.
 */
#include "engine/render/particle_system.h"

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    using Self = ParticleSystem;
    constexpr int kAfterWhatMovesIt = 1000;
    type.Extends<Renderer>()
        .Order(kAfterWhatMovesIt)
        .Field("playOnEnable", &Self::playOnEnable)
        .Field("worldSpace", &Self::worldSpace)
        .Field("delay", &Self::delay)
        .Field("duration", &Self::duration)
        .Field("burst", &Self::burst)
        .Field("rate", &Self::rate)
        .Field("ratePerMetre", &Self::ratePerMetre)
        .Field("maxParticles", &Self::maxParticles)
        .Field("lifetime", &Self::lifetime)
        .Field("startSpeed", &Self::startSpeed)
        .Field("startSize", &Self::startSize)
        .Field("startRotation", &Self::startRotation)
        .Field("startColor", &Self::startColor)
        .Field("spin", &Self::spin)
        .Field("direction", &Self::direction)
        .Field("spread", &Self::spread)
        .Field("radius", &Self::radius)
        .Field("acceleration", &Self::acceleration)
        .Field("drag", &Self::drag)
        .Field("sizeOverLife", &Self::sizeOverLife)
        .Field("alphaOverLife", &Self::alphaOverLife)
        .Field("colors", &Self::colors)
        .Field("facing", &Self::facing)
        .Field("stretch", &Self::stretch)
        .Field("sheet", &Self::sheet);
}

void ParticleSystem::WhenEnabled() {
    Renderer::WhenEnabled();
    if (playOnEnable) Play();
}

void ParticleSystem::WhenDisabled() {
    Renderer::WhenDisabled();
    // Without this, the Play of the next enabling would return at once and keep the old clock.
    Stop();
    Clear();
}

void ParticleSystem::Play() {
    if (std::exchange(playing, true)) return;
    hasBurst = false;
    // Counts up from minus the delay, and RunEmitter emits nothing until it reaches zero. Clearing
    // hasBurst also makes the first run forget the old position, so that no trail starts from
    // there.
    clock = -delay;
    owed = 0;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn(transform().Position(), 0);
}

void ParticleSystem::LateUpdate() {
    const float seconds = Time::Delta();
    if (seconds <= 0) return;
    for (Particle& particle : particles) Advance(particle, seconds);
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (playing) RunEmitter(seconds);
}

void ParticleSystem::RunEmitter(float seconds) {
    constexpr float kLongestStride = 100;  // further than this in a frame, it was put there and did not travel
    clock += seconds;
    if (clock < 0) return;

    const Vec3 position = transform().Position();
    // Must read hasBurst before the next line sets it. On the first run, or after a jump, the
    // distance covered counts as zero.
    if (!hasBurst || Distance(position, lastPosition) > kLongestStride) lastPosition = position;
    if (!std::exchange(hasBurst, true)) Emit(burst);

    // Births are spread over the frame and the way covered, so that a fast emitter leaves an even trail.
    const float due =
        rate * Clamp(duration - (clock - seconds), 0, seconds) + ratePerMetre * Distance(position, lastPosition);
    // What is left in owed is the fraction from earlier frames. At rate 10, standing still, with
    // owed 0 and a frame of 0.25 s, due is 2.5: the first birth was (2.5 - 1) / 2.5 = 0.6 of the
    // frame ago, or 0.15 s, the second 0.05 s, and 0.5 is carried over. Births thus lie 0.1 s
    // apart, across frames too.
    for (owed += due; owed >= 1; --owed) {
        const float ago = Clamp01((owed - 1) / due);
        Spawn(Lerp(position, lastPosition, ago), ago * seconds);
    }
    lastPosition = position;
    if (clock >= duration) Stop();
}

void ParticleSystem::Spawn(const Vec3& origin, float age) {
    if (std::ssize(particles) >= maxParticles) return;
    particles.reserve(maxParticles);
    Particle& particle = particles.emplace_back(Particle{.color = startColor});
    particle.position = radius * DrawDirection(kUp, 180);
    // The cube root fills the volume evenly: half the radius encloses an eighth of it, and a draw
    // of 0.125 gives 0.5.
    particle.position *= std::cbrt(Draw({0, 1}));
    particle.velocity = DrawDirection(direction, spread);
    particle.velocity *= Draw(startSpeed);
    // Kept above zero, for ages are divided by it.
    particle.lifetime = std::max(Draw(lifetime), 0.001f);
    particle.size = Draw(startSize) * std::abs(transform().Scale().x);
    particle.rotation = Draw(startRotation);
    particle.spin = Draw(spin);
    particle.picture = static_cast<int>(Draw({0, sheet.x * sheet.y}));
    // In world space the object's placing is applied once, here; otherwise it is applied at each
    // use, and origin goes unused.
    if (worldSpace) {
        particle.position = origin + TransformVector(transform().Matrix(), particle.position);
        particle.velocity = TransformVector(transform().Matrix(), particle.velocity);
    }
    Advance(particle, age);
}

void ParticleSystem::Advance(Particle& particle, float seconds) const {
    particle.age += seconds;
    // Dividing by the drag, rather than subtracting it, slows a particle without turning it back,
    // however long the frame: drag 2 over 0.5 s halves the speed. The position then moves by the
    // new velocity.
    particle.velocity = (particle.velocity + acceleration * seconds) / (1 + drag * seconds);
    particle.position += particle.velocity * seconds;
    particle.rotation += particle.spin * seconds;
}

float ParticleSystem::Draw(const Vec2& range) {
    randomState = randomState * 1664525u + 1013904223u;
    return range.x + (range.y - range.x) * static_cast<float>(randomState >> 8) / (1 << 24);
}

Vec3 ParticleSystem::DrawDirection(const Vec3& axis, float degrees) {
    // An even draw of the cosine spreads directions evenly over the cap of a sphere. 0 degrees
    // gives the axis itself, 180 the whole sphere.
    const float along = Draw({Cos(degrees), 1});
    const float across = std::sqrt(std::max(1 - along * along, 0.0f));
    const float angle = Draw({0, 360});
    return LookRotation(axis) * Vec3(Cos(angle) * across, Sin(angle) * across, along);
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return worldSpace ? particle.position : transform().PointToWorld(particle.position);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.size * (sizeOverLife.IsEmpty() ? 1 : sizeOverLife.Evaluate(particle.age / particle.lifetime));
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    const float life = Clamp01(particle.age / particle.lifetime);
    Color color = particle.color;
    if (!colors.empty()) {
        // With three colors at life 0.75, place is 1.5, halfway between the second and the third.
        // At life 1 the next index is held to the last.
        const float place = life * static_cast<float>(colors.size() - 1);
        const auto index = static_cast<size_t>(place);
        color = color * Lerp(colors[index], colors[std::min(index + 1, colors.size() - 1)], glm::fract(place));
    }
    if (!alphaOverLife.IsEmpty()) color.a *= alphaOverLife.Evaluate(life);
    return color;
}

Bounds ParticleSystem::WorldBounds() const {
    Bounds bounds;
    for (const Particle& particle : particles) {
        bounds.Add(
            Bounds::Around(WorldPosition(particle), 1.5f * SizeOf(particle) + glm::abs(particle.velocity) * stretch));
    }
    return bounds.IsEmpty() ? Bounds::Around(transform().Position()) : bounds;
}

Bounds ParticleSystem::LocalBounds() const {
    // Reverses the base class, which gets world bounds from local ones; WorldBounds must therefore
    // not call this.
    return WorldBounds().Transformed(glm::inverse(transform().Matrix()));
}

/// A particle's whole width and height, as vectors in the world.
std::pair<Vec3, Vec3> ParticleSystem::AxesOf(const Particle& particle, const View& view) const {
    const float size = SizeOf(particle);
    Vec3 right = view.rotation * kRight;
    Vec3 up = view.rotation * kUp;
    if (stretch > 0) {
        const Vec3 way =
            (worldSpace ? particle.velocity : TransformVector(transform().Matrix(), particle.velocity)) * stretch;
        const Vec3 sight =
            view.orthographic ? view.rotation * kForward : Normalized(WorldPosition(particle) - view.position);
        const Vec3 side = Normalized(Cross(way, sight));
        // A stretched particle ignores its rotation. With size 0.2, speed 4 across the line of
        // sight and stretch 0.1, it is 0.4 + 0.2 = 0.6 long. One at rest or moving straight along
        // the sight has no side, and falls through to the camera's axes.
        if (side != Vec3(0)) return {side * size, way + Cross(sight, side) * size};
    } else if (facing == eFacing::level) {
        right = kRight;
        up = kForward;
    } else if (facing == eFacing::upright) {
        right = Normalized(Cross(kUp, WorldPosition(particle) - view.position));
        up = kUp;
    }
    const float sine = Sin(particle.rotation) * size, cosine = Cos(particle.rotation) * size;
    return {right * cosine - up * sine, right * sine + up * cosine};
}

Renderer::Geometry ParticleSystem::GeometryFor(const View& view) {
    if (particles.empty()) return {};
    if (!mesh) mesh = Mesh::Create({});
    // The one mesh is refilled on each call, so the geometry returned holds until the next.
    MeshData& quads = mesh->Edit();
    quads.Clear();
    const int columns = std::max(static_cast<int>(sheet.x), 1);
    for (const Particle& particle : particles) {
        const Vec3 center = WorldPosition(particle);
        const auto [right, up] = AxesOf(particle, view);
        const Vec2 cell(particle.picture % columns, particle.picture / columns);
        quads.AddQuad(quads.positions.size());
        quads.colors.insert(quads.colors.end(), 4, ColorOf(particle));
        for (const Vec2& corner : kQuadCorners) {
            quads.positions.push_back(center + right * (corner.x - 0.5f) + up * (corner.y - 0.5f));
            // Picture 5 on a 4 by 2 sheet is column 1, row 1, and covers u from 0.25 to 0.5 and v
            // from 0.5 to 1.
            quads.uv.push_back((cell + corner) / sheet);
        }
    }
    return {mesh.get(), true, true};
}

}  // namespace dovrask
