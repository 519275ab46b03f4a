/*
 * Turns a cast into a Sweep, has the index trace it and reads the hit out of the sweep; a ray is a
 * ball of radius 0.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider_index.h"

namespace dovrask {

std::optional<CastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    return SphereCast(ray, 0, maxDistance, layers);
}

std::optional<CastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask layers) {
    // With unit length, the sweep's reach is a distance in world units.
    const Vec3 direction = Normalized(ray.direction);
    if (direction == Vec3(0) || maxDistance < 0) return std::nullopt;

    Sweep sweep({ray.origin, direction}, radius, maxDistance);
    const Collider* nearest = ColliderIndex::Get().Trace(sweep, layers);
    if (!nearest) return std::nullopt;
    return CastHit{sweep.point, sweep.normal, sweep.reach, &nearest->object()};
}

}  // namespace dovrask
