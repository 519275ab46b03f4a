#pragma once

#include "engine/core/geometry.h"

namespace dovrask {

struct OrientedBox {
    Vec3 center;
    glm::mat3 axes;  // of unit length
    Vec3 extents;
};

/// A ray or a travelling sphere. Each shape that it meets cuts its reach short and leaves the contact behind, so that
/// the nearest one remains.
class Sweep {
public:
    /// The direction must be of unit length.
    Sweep(const Ray& ray, float radius, float reach);

    bool MayTouch(const Bounds& bounds) const;

    // Each is true if the shape is the nearest so far.
    bool StopAtBox(const OrientedBox& box);
    bool StopAtSphere(const Vec3& center, float sphereRadius);
    bool StopAtTriangle(const Vec3& a, const Vec3& b, const Vec3& c);

    /// How far behind its origin a sweep still finds a triangle, for one that starts on the ground.
    static constexpr float kBacklash = 0.005f;

    Ray ray;
    float radius;
    float reach;
    Vec3 point;
    Vec3 normal;

private:
    bool Accept(float distance, const Vec3& contact, const Vec3& contactNormal);
    bool StopAtEdge(const Vec3& a, const Vec3& b);
    bool StopAtEdgesOf(const OrientedBox& box);

    Vec3 slowness;  // 1 / direction, kept finite
};

}  // namespace dovrask
