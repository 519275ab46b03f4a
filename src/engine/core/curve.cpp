/*
 * Evaluates a cubic between the two keys around a time, with slopes taken from the neighbouring
 * stretches.
 */
#include "engine/core/curve.h"

namespace dovrask {

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Written so that a time that is not a number also ends here.
    if (!(time > keys.front().x)) return keys.front().y;
    if (time >= keys.back().x) return keys.back().y;

    // The next key is strictly later than the time, so span is above 0 even where keys share a
    // time.
    const size_t next = std::ranges::upper_bound(keys, time, {}, [](const Vec2& key) { return key.x; }) - keys.begin();
    const Vec2 a = keys[next - 1], b = keys[next];
    const float span = b.x - a.x;
    const float t = (time - a.x) / span, u = 1 - t;
    return a.y + (b.y - a.y) * t * t * (3 - 2 * t) + span * t * u * (SlopeAt(next - 1) * u - SlopeAt(next) * t);
}

float Curve::Rise(size_t from) const {
    const Vec2 step = keys[from + 1] - keys[from];
    return step.x > 0 ? step.y / step.x : 0;
}

// The harmonic mean of the neighbouring slopes keeps each stretch monotonic.
float Curve::SlopeAt(size_t key) const {
    if (key == 0) return Rise(0);
    if (key == keys.size() - 1) return Rise(key - 1);
    const float before = Rise(key - 1), after = Rise(key);
    // Slopes of 1 and 3 give 1.5; a change of direction gives 0.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace dovrask
