#pragma once

#include "engine/core/named_enum.h"

// The kinds of things in a battle and of the lands it is fought over, which the world, the flight, the missions and
// the campaigns all speak of, and of what the career makes of a plane and its crew.

namespace dovrask {

/// A side. `friend_` is the player's; whatever is `none` gets shot at by both.
NAMED_ENUM(eParty, none, friend_, enemy, all);

NAMED_ENUM(eHull, vehicle, plane, ship, baloon, bridge, building);

/// The shape of a target symbol: fighters are triangles and bombers diamonds.
NAMED_ENUM(eRadarType, none, triangle, diamond, round, II);

/// What a mission or a town can ask the unit catalogue for. Names in capitals only open a group.
NAMED_ENUM(eqType, PLANES = 0, fighter = 1, hBomber = 4, tBomber = 5, fighter_Grounded = 8, bomber_Grounded = 9,
           BALOONS = 20, baloon, VEHICLES = 30, tank, static_aa, vehicle_aa, truck, convoyAmmo, convoyFuel, convoyTanks,
           spotlight_AA, TRAINS = 50, train, trainFuel, trainAmmo, trainTanks, SHIPS = 70, boat, cutter, destroyer,
           cruiser, carrier, ship, STRUCTURES = 100, bridge, refinery, storage, fuelTank, factory, airfield, townAA,
           headquaters, coalMine, ourBase, num);

/// A country's climate, which chooses the ground, the forest and the tint of its towns.
NAMED_ENUM(eCondition, england, europe, tropical, winter, desert, num);

/// What the player is to do about a group of units. The two "ignore" kinds only bring the units into the mission.
NAMED_ENUM(eTask, ignoreEnemy, destroyEnemy, protectFriend, ignoreFriend);

/// In basic mode `num` is a seventh upgrade: the level of the crew.
NAMED_ENUM(eUpgrade, enginePower, engineCooling, handling, armor, cannonAmmp20mm, cannonCooling, num);
/// A pilot's skills, and the roles of a plane's seats.
NAMED_ENUM(ePilotSkill, fighterPilot, bomberPilot, gunner, bombardier, num);

// As in project.yaml.
inline constexpr int kHullLayer = 8;
inline constexpr int kIntangibleLayer = 9;
inline constexpr int kGroundLayer = 10;

}  // namespace dovrask
