/*
 * Holds a colour with alpha and does its arithmetic part by part, without clamping, so a
 * difference can fall below 0.
 */
#pragma once

#include "engine/core/math.h"

namespace dovrask {

/// A colour as it is shown, with no colour-space conversion anywhere. Parts may exceed 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color Of(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
    constexpr Vec4 ToVector() const { return {r, g, b, a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: kWhite * 0.5f has 0.5 in all four parts, and needs WithAlpha(1) to be
    // opaque again.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

}  // namespace dovrask
