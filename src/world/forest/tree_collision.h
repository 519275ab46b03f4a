#pragma once

#include "engine/core/math.h"

namespace dovrask {

/// Trees have no colliders; a plane asks this grid over the middle of the world whether it has flown into one.
class TreeCollision {
public:
    static void Reset();
    static void Add(const Vec3& tree);
    /// Only the trees of the position's own cell count.
    static bool Check(const Vec3& position);
};

}  // namespace dovrask
