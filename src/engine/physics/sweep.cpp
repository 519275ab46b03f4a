/*
 * Finds where a point or ball moving along a ray first touches a shape. The StopAt methods work
 * out a distance, contact and normal and pass them to Accept, which keeps them only if they lie
 * within the current reach and then shortens it. Shapes can therefore be tried in any order, and
 * the nearest remains. MayTouch is the cheap test against bounds that comes before them. Boxes and
 * triangles fall back on their edges and corners when a ball misses the flat of a face.
 */
#include "engine/physics/sweep.h"

#include <optional>

namespace dovrask {
namespace {

using Precise = glm::dvec3;

/// Triangles overlap by this share of their size, so that no ray slips through a seam or a T-junction.
constexpr double kSeamOverlap = 0.00002;

Vec3 Slowness(const Vec3& direction) {
    constexpr float kLeast = 1e-20f;
    Vec3 slowness;
    // A component near zero is replaced by 1e-20, whose inverse 1e20 still fits a float. An
    // infinite one times a zero offset would not be a number.
    for (int i = 0; i < 3; ++i) slowness[i] = 1 / (std::abs(direction[i]) < kLeast ? kLeast : direction[i]);
    return slowness;
}

/// How far a point travels, from `offset` outside a ball round the origin, until it touches the ball.
std::optional<float> TimeToBall(const Vec3& offset, const Vec3& velocity, float radius) {
    const float approach = -Dot(offset, velocity);
    const float speedSquared = SqrLength(velocity);
    // Nothing is hit when moving away, when hardly moving or when starting inside the ball.
    if (approach <= 0 || speedSquared < 1e-12f || SqrLength(offset) <= radius * radius) return std::nullopt;
    const float nearest = approach / speedSquared;
    const float depth = radius * radius - SqrLength(offset + velocity * nearest);
    if (depth < 0) return std::nullopt;
    // Goes back from the closest approach by half the chord. From 5 away, straight at a ball of
    // radius 1 with speed 1, `nearest` is 5, `depth` is 1 and the result is 4.
    return nearest - std::sqrt(depth / speedSquared);
}

/// Whether a point of the triangle's plane lies in it. Both are given from the first corner.
bool Covers(const Precise& ab, const Precise& ac, const Precise& area, const Precise& point) {
    const double whole = glm::dot(area, area);
    // With the point written as u * ab + v * ac, these are its shares. The middle of the side
    // opposite the first corner has 0.5 and 0.5, and their sum of 1 is still inside. `area` must
    // not be zero.
    const double u = glm::dot(glm::cross(point, ac), area) / whole;
    const double v = glm::dot(glm::cross(ab, point), area) / whole;
    return u >= -kSeamOverlap && v >= -kSeamOverlap && u + v <= 1 + kSeamOverlap;
}

}  // namespace

Sweep::Sweep(const Ray& ray, float radius, float reach)
    : ray(ray), radius(radius), reach(reach), slowness(Slowness(ray.direction)) {}

bool Sweep::MayTouch(const Bounds& bounds) const {
    // The margin exceeds kBacklash because StopAtTriangle also takes hits that far behind the
    // start.
    const float margin = radius + 2 * kBacklash;
    const Vec3 low = (bounds.min - margin - ray.origin) * slowness;
    const Vec3 high = (bounds.max + margin - ray.origin) * slowness;
    const Vec3 in = glm::min(low, high);
    const Vec3 out = glm::max(low, high);
    // The line is inside the box from its last entry to its first exit, and that span must overlap
    // the way from 0 to `reach`.
    return std::max({in.x, in.y, in.z, 0.0f}) <= std::min({out.x, out.y, out.z, reach});
}

bool Sweep::Accept(float distance, const Vec3& contact, const Vec3& contactNormal) {
    // An equal distance is accepted, so of two shapes at the same distance the later one wins.
    if (distance > reach) return false;
    reach = std::max(distance, 0.0f);
    point = contact;
    normal = contactNormal;
    return true;
}

bool Sweep::StopAtBox(const OrientedBox& box) {
    // A vector times the matrix gives its components along the box's axes, so the rest works on an
    // upright box round the origin.
    const Vec3 origin = (ray.origin - box.center) * box.axes;
    const Vec3 direction = ray.direction * box.axes;
    // A ball that already touches the box at its start ignores it.
    if (SqrLength(origin - glm::clamp(origin, -box.extents, box.extents)) <= radius * radius) return false;

    // The ball is treated as a point against a box grown by its radius. With extent 1, radius 0.5
    // and a start 5 before the centre, the entry is at 3.5.
    const Vec3 grown = box.extents + radius;
    float in = -kInfinity;
    float out = reach;
    int face = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to these two faces, the point is either between them all the way or misses the
        // box.
        if (std::abs(direction[i]) < 1e-9f) {
            if (std::abs(origin[i]) > grown[i]) return false;
            continue;
        }
        const float side = std::copysign(grown[i], direction[i]);
        if (const float entry = (-side - origin[i]) / direction[i]; entry > in) {
            in = entry;
            face = i;
        }
        out = std::min(out, (side - origin[i]) / direction[i]);
    }
    if (in > out || out < 0) return false;

    Vec3 overhang = glm::abs(origin + direction * in) - box.extents;
    overhang[face] = 0;
    // The grown box has square corners where the true reach of the ball is rounded. Entering
    // beyond the real face, or starting inside such a corner without touching the box, is left to
    // the edges.
    if (radius > 0 && (in < 0 || std::max({overhang.x, overhang.y, overhang.z}) > 0)) return StopAtEdgesOf(box);

    const Vec3 outwards = box.axes[face] * std::copysign(1.0f, -direction[face]);
    return Accept(in, ray.At(in) - outwards * radius, outwards);
}

bool Sweep::StopAtEdgesOf(const OrientedBox& box) {
    const auto corner = [&box](int bits) {
        // Bits 1, 2 and 4 choose the positive side in x, y and z, so corner 5 is at +x, -y, +z.
        return box.center + box.axes * (box.extents * Vec3(bits & 1 ? 1 : -1, bits & 2 ? 1 : -1, bits & 4 ? 1 : -1));
    };
    bool stopped = false;
    for (int from = 0; from < 8; ++from) {
        stopped |= StopAtSphere(corner(from), 0);
        for (const int along : {1, 2, 4}) {
            // Going only from a clear bit to a set one visits each of the 12 edges once. The |=
            // does not cut short, so a nearer edge is still found after a hit.
            if (!(from & along)) stopped |= StopAtEdge(corner(from), corner(from | along));
        }
    }
    return stopped;
}

bool Sweep::StopAtSphere(const Vec3& center, float sphereRadius) {
    const auto distance = TimeToBall(ray.origin - center, ray.direction, sphereRadius + radius);
    if (!distance) return false;
    const Vec3 outwards = Normalized(ray.At(*distance) - center);
    return Accept(*distance, center + outwards * sphereRadius, outwards);
}

bool Sweep::StopAtEdge(const Vec3& a, const Vec3& b) {
    const Vec3 along = Normalized(b - a);
    const auto across = [&along](const Vec3& v) { return v - along * Dot(v, along); };
    // Without the parts along the edge, the edge shrinks to a point and the ball meets it as a
    // circle would. The shortened velocity still gives a distance along the ray. A path parallel
    // to the edge finds nothing here.
    const auto distance = TimeToBall(across(ray.origin - a), across(ray.direction), radius);
    if (!distance) return false;

    const Vec3 center = ray.At(*distance);
    const float run = Dot(center - a, along);
    // Beyond the ends it is the corners that count, and callers test those as balls of radius 0.
    if (run < 0 || run > Distance(a, b)) return false;
    const Vec3 contact = a + along * run;
    return Accept(*distance, contact, Normalized(center - contact));
}

bool Sweep::StopAtTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Precise ab = Precise(b) - Precise(a);
    const Precise ac = Precise(c) - Precise(a);
    const Precise area = glm::cross(ab, ac);
    // A triangle without area has no normal and would make Covers divide by zero.
    if (glm::dot(area, area) == 0) return false;

    const Precise facing = glm::normalize(area);
    const Precise direction(ray.direction);
    // The point of the ball that reaches the plane first, measured from `a`. If it is 3 above the
    // plane and `approach` is 0.5, the distance is 6.
    const Precise tip = Precise(ray.origin) - Precise(a) - facing * static_cast<double>(radius);
    if (const double approach = -glm::dot(direction, facing); approach > 0) {
        const double distance = glm::dot(tip, facing) / approach;
        const Precise contact = tip + direction * distance;
        // A start slightly past the plane still counts, and Accept turns its negative distance
        // into 0.
        if (static_cast<float>(distance) >= -kBacklash && Covers(ab, ac, area, contact)) {
            Vec3 exact(Precise(a) + contact);
            // On a level triangle the contact gets exactly its height, free of rounding.
            if (a.y == b.y && a.y == c.y) exact.y = a.y;
            return Accept(static_cast<float>(distance), exact, facing);
        }
    }
    if (radius == 0) return false;

    bool stopped = false;
    // Each corner begins one of the three sides, so it is tested once.
    for (const auto& [from, to] : {std::pair{a, b}, {b, c}, {c, a}}) {
        stopped |= StopAtEdge(from, to);
        stopped |= StopAtSphere(from, 0);
    }
    return stopped;
}

}  // namespace dovrask
