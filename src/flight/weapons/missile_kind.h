#pragma once

#include "engine/core/math.h"
#include "engine/core/named_enum.h"

namespace dovrask {

/// A projectile; its template is "MISSILES/Missile_" and the number plus one.
NAMED_ENUM(eMissile, gun_double_wide, gun_single, bombMed, rocket, torpedo, gun_double_close, tank,
           cannon20mm_double_close, cannon20mm_quadruple, cannon20mm_double, gun_double_med, gun_quadruple, bombSmall,
           invisibleBomb, bombBig, bombHuge, cannon37mm_double, cannon20mm_single, gun_6_boufighter, gun_double_wide2,
           gun_4_close, gun_4_2x2, cannon30mm_quadruple_close, cannon20mm_quadruple_close, cannon20mm_quadruple_close2,
           cannon20mm_triple_close, gun_6, gun_quadruple2, gun_quadruple3, cannon37mm_single, gun_6_2x3, gun_8_2x4,
           gun_6_special_F4F, gun_4_2x2b, bomb_kamikaze, gun_4_2x2c, cannon20mm_double_med, cannon20mm_quadruple_close3,
           gun_5, gun_quadruple4, gun_quadruple5, cannon20mm_triple_close2, num);

/// An aim point deep under the sea stands for none: the weapon then fires along its barrel.
inline constexpr Vec3 kNoAimPoint{0, -100, 0};

constexpr bool IsAimPoint(const Vec3& point) {
    return point.y > -10;
}

}  // namespace dovrask
