#pragma once

#include <optional>

#include "engine/core/geometry.h"
#include "engine/scene/layers.h"

namespace dovrask {

class Object;

struct CastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Object* object = nullptr;  // the collider's own
};

/// Casts against the live colliders. They see whatever moved earlier in the frame, work while the game is paused and
/// ignore a box or sphere that they start inside. A ray's direction need not be of unit length.
class Physics {
public:
    static std::optional<CastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers);
    /// The point is where the sphere touches; the distance is how far its centre has travelled.
    static std::optional<CastHit> SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask layers);
};

}  // namespace dovrask
