#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace dovrask {

/// From 0 to 1, and always the same for one cell and seed.
inline float Hash(const glm::ivec2& cell, int seed) {
    std::uint32_t bits = cell.x * 0x9e3779b1u + cell.y * 0x85ebca77u + seed * 0xc2b2ae3du;
    bits = (bits ^ bits >> 15) * 0x2c1b3c6du;
    bits = (bits ^ bits >> 12) * 0x297a2d39u;
    return static_cast<float>((bits ^ bits >> 15) >> 8) / (1 << 24);
}

inline glm::ivec2 Wrapped(const glm::ivec2& cell, const glm::ivec2& period) {
    return (cell % period + period) % period;
}

/// Smooth, from about 0 to 1, over a unit square that tiles, with so many lumps across it.
inline float Noise(const Vec2& uv, glm::ivec2 lumps, int seed, int octaves = 1) {
    float sum = 0, weight = 1, total = 0;
    for (int octave = 0; octave < octaves; ++octave, lumps *= 2, total += weight, weight *= 0.55f) {
        const Vec2 place = uv * Vec2(lumps) + 0.37f * static_cast<float>(octave);
        const Vec2 inside = glm::fract(place);
        const Vec2 t = inside * inside * inside * (inside * (inside * 6.0f - 15.0f) + 10.0f);
        const auto slope = [&](int x, int y) {
            const float bits =
                Hash(Wrapped(glm::ivec2(glm::floor(place)) + glm::ivec2(x, y), lumps), seed + 97 * octave);
            return Dot(Vec2(bits, glm::fract(bits * 4096)) * 2.0f - 1.0f, inside - Vec2(x, y));
        };
        sum += weight * glm::mix(glm::mix(slope(0, 0), slope(1, 0), t.x), glm::mix(slope(0, 1), slope(1, 1), t.x), t.y);
    }
    return 0.5f + 1.3f * sum / total;
}

/// A shift that bends straight lines, about 1 at most.
inline Vec2 Warp(const Vec2& uv, int lumps, int seed, int octaves) {
    return Vec2(Noise(uv, glm::ivec2(lumps), seed + 11, octaves), Noise(uv, glm::ivec2(lumps), seed + 23, octaves)) *
               2.0f -
           1.0f;
}

}  // namespace dovrask
