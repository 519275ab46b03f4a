#pragma once

#include "engine/core/named_enum.h"
#include "foundation/kinds.h"
#include "foundation/nation.h"

namespace dovrask {

// Records store all of these by number.

/// `exp` is shown as reputation.
NAMED_ENUM(eCash, gold, silver, fuel, exp, num);
NAMED_ENUM(eBuilding, hangar, workshop, barracks, fuelTank, baloon, aa, num);
NAMED_ENUM(eSkills, baseCosts, repairCosts, raiseStructureCosts, trainingCosts, missionGold, missionSilver, missionExp,
           missionFuel, silverPrice, fuelPrice, goldPrice, num);
NAMED_ENUM(eShowAdsMode, dontShowOldVersion, show, notShow);

NAMED_ENUM(ePlaneState, stayInBase, fly, damaged);

NAMED_ENUM(ePilotState, ready, inPlane, wounded, num);

/// Those up to `doubleGold` are used at the base, the next two pay for something, and the rest join a mission.
NAMED_ENUM(eToken, none, healAll, fixAll, doubleSilver, doubleFuel, doubleGold, _currencyTokens = 20, upgrade,
           learnSkill, _missionTokens = 40, callBombers, callFighters, usePlane1, usePlane2, usePlane3, usePlane4,
           useKamikaze, num);
NAMED_ENUM(eBooster, none, merchant, mechanic, surgeon, coach, builder, officer, econom, num);
NAMED_ENUM(eDailyChallenge, none, finishMissions, finishSoloMissions, destroyEnemyShips, destroyFighters,
           destroyBombers, makeUpgrades, learnSkills, buildStructures, num);

/// Of upgrades, base skills and crew skills alike.
inline constexpr int kMaxLevel = 5;
/// No honest record holds a level or a number of buildings above this, and prices cannot overflow below it.
inline constexpr int kLargestStoredLevel = 9999;

}  // namespace dovrask
