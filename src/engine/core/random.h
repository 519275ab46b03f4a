#pragma once

#include <cstdint>
#include <iterator>

#include "engine/core/math.h"

namespace dovrask {

/// The one random generator. Its draws are our own arithmetic, so a seed means the same on every machine. The order
/// in which arguments are evaluated is not fixed: draw in separate statements.
class Random {
public:
    using State = std::uint64_t;

    static void Seed(std::int64_t seed);
    static State Save();
    static void Restore(State saved);

    /// From 0 to 1.
    static float Value();
    static float Range(float low, float high);
    /// From `low` up to but excluding `high`; `low` when there is nothing between.
    static int Range(int low, int high);
    /// From `low` to `high`, both included.
    static int Between(int low, int high) { return Range(low, high + 1); }
    static std::uint32_t Bits();

    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();

    /// One element of a list that is not empty.
    template <class List>
    static auto& Pick(List&& list) {
        return list[Range(0, static_cast<int>(std::size(list)))];
    }
};

}  // namespace dovrask
