/*
 * Small value types for rays, flat rectangles and boxes, with their edges counted as inside by
 * Contains. Bounds marks emptiness by a min above its max, and its measuring methods check for
 * that first, so that the infinities do not leak into sums.
 */
#pragma once

#include "engine/core/math.h"

namespace dovrask {

struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 At(float distance) const { return origin + direction * distance; }
};

struct Rect {
    Vec2 min;
    Vec2 max;

    Vec2 Center() const { return (min + max) / 2.0f; }
    Vec2 Size() const { return max - min; }
    bool Contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const Rect& o) const {
        // Strict, so rectangles that merely share an edge do not overlap.
        return min.x < o.max.x && max.x > o.min.x && min.y < o.max.y && max.y > o.min.y;
    }
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box. It starts empty and grows round whatever is added to it.
struct Bounds {
    // Crossed infinities make the first Add yield exactly what was added, with no special case for
    // an empty box.
    Vec3 min{kInfinity};
    Vec3 max{-kInfinity};

    static Bounds Around(const Vec3& center, const Vec3& size = {}) {
        return {center - size / 2.0f, center + size / 2.0f};
    }

    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Center() const { return IsEmpty() ? Vec3(0) : (min + max) / 2.0f; }
    Vec3 Size() const { return IsEmpty() ? Vec3(0) : max - min; }
    Vec3 Extents() const { return Size() / 2.0f; }
    Rect Front() const { return {min, max}; }
    bool Contains(const Vec3& p) const { return glm::clamp(p, min, max) == p && !IsEmpty(); }

    void Add(const Vec3& point) { Add(Bounds{point, point}); }
    void Add(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }

    /// The smallest axis-aligned box round this one once the matrix has moved it.
    Bounds Transformed(const Mat4& matrix) const {
        // Without this, an empty box would become a point at the matrix's translation, since its
        // Center and Size read as zero.
        if (IsEmpty()) return {};
        const Vec3 size = Size();
        // Absolute values add up how far each turned edge reaches along each axis. A size of (2,
        // 4, 0) turned 90 degrees about z gives (4, 2, 0).
        const Vec4 reach = glm::abs(matrix[0]) * size.x + glm::abs(matrix[1]) * size.y + glm::abs(matrix[2]) * size.z;
        return Around(TransformPoint(matrix, Center()), reach);
    }
};

}  // namespace dovrask
