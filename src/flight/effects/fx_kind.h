#pragma once

#include "engine/core/named_enum.h"

namespace dovrask {

/// A pooled effect; its template is "FX/FX_" and the number.
NAMED_ENUM(eFX, none, planeExplosion, planeGroundExplosion, bulletExplosion, flakExplosion, rocketExpl, bomberExplosion,
           gunGroundExplosion7, bulletExplosion_double, rocketGroundExplosion, fireTruckExplosion, vechicleExplosion,
           AAExplosion, smoke_White = 20, smoke_Black, smoke_BlackFire, smoke_BlackFireBomber1, smoke_BlackFireBomber2,
           buildingExplosionSmall = 30, buildingExplosionMed, buildingExplosionBig, waterSmallExplosion = 40,
           waterBigExplosion, waterSmallExplosion_double, num);

}  // namespace dovrask
