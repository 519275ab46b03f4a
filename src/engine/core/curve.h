#pragma once

#include <vector>

#include "engine/core/math.h"

namespace dovrask {

/// A smooth line through keys (time, value) that never overshoots them and is level beyond its ends.
class Curve {
public:
    Curve() = default;
    /// The keys must be in order of time.
    explicit Curve(std::vector<Vec2> keys) : keys(std::move(keys)) {}

    bool IsEmpty() const { return keys.empty(); }
    float Evaluate(float time) const;

private:
    float Rise(size_t from) const;
    float SlopeAt(size_t key) const;

    std::vector<Vec2> keys;
};

}  // namespace dovrask
