#pragma once

#include <array>

#include "engine/core/geometry.h"

// Where the decals go on the one paint texture that fits every plane. The models are unwrapped round these places.

namespace dovrask {

/// Places on the paint are given in a square of this many units, with y growing downward.
inline constexpr float kPaintGrid = 1024;

constexpr Vec2 PaintUv(const Vec2& place) {
    return {place.x / kPaintGrid, 1 - place.y / kPaintGrid};
}

/// One copy of the decal in a slot of a paint.
struct DecalPlace {
    constexpr float Size() const { return kPaintGrid / divisor; }
    /// In texture coordinates; a mirrored axis runs from high to low.
    Rect Area() const {
        const Vec2 half = Vec2(mirrorX ? -1 : 1, mirrorY ? -1 : 1) / (2 * divisor);
        return {PaintUv(center) - half, PaintUv(center) + half};
    }

    int slot;
    float divisor;
    Vec2 center;
    bool mirrorY = false;
    bool mirrorX = false;
};

inline constexpr DecalPlace kLeftWingDecal{0, 7, {200, 450}};
inline constexpr DecalPlace kRightWingDecal{0, 7, {775, 450}};
inline constexpr DecalPlace kUnderwingDecal{0, 7, {678, 224}};
inline constexpr DecalPlace kLeftFinDecal{1, 8, {120, 104}};
inline constexpr DecalPlace kRightFinDecal{1, 8, {378, 104}};
inline constexpr DecalPlace kHullDecal{2, 8, {335, 950}};
inline constexpr DecalPlace kNoseDecal{3, 7, {900, 950}};
inline constexpr DecalPlace kSideDecal{5, 8, {542, 950}};

// The fuselage is unwrapped about its spine, so its left side lies upside down above its right.
inline constexpr std::array<DecalPlace, 11> kDecalPlaces{{
    kLeftWingDecal,
    kRightWingDecal,
    kUnderwingDecal,
    kLeftFinDecal,
    kRightFinDecal,
    {2, 8, {335, 794}, true},
    kHullDecal,
    {3, 7, {910, 794}, true},
    kNoseDecal,
    {4, 8, {542, 794}, true, true},
    kSideDecal,
}};

}  // namespace dovrask
