/*
 * Keeps one fixed table that ties a target type to its group, the end of its text keys, its two
 * briefing letters and its symbol. TargetOf is the only way in, and the template code takes names,
 * letters and groups from the entry it returns. The group carries rules as well: HasSquadron
 * compares it by the order of eTargetGroup, so moving an enumerator there changes which targets
 * may be left as neither destroyed nor protected.
 */
#include "campaigns/targets.h"

#include <algorithm>

namespace dovrask {
namespace {

using Group = eTargetGroup;

// The names are spelt as the language files' keys are.
constexpr Target kTargets[] = {
    {eqType::fighter, Group::planes, "Fighters", "A", "A", 0},
    {eqType::hBomber, Group::planes, "Bombers", "A", "A", 1},
    {eqType::tBomber, Group::planes, "TorpedoBombers", "A", "A", 1},
    {eqType::baloon, Group::baloons, "Baloons", "A", "D", 2},
    {eqType::tank, Group::ground, "Tanks", "L", "D", 2},
    {eqType::static_aa, Group::ground, "AAguns", "L", "D", 3},
    {eqType::vehicle_aa, Group::ground, "AAvechicles", "L", "D", 0},
    {eqType::truck, Group::ground, "Trucks", "L", "", 0},
    {eqType::convoyAmmo, Group::convoy, "AmmoConvoy", "L", "D", 2},
    {eqType::convoyFuel, Group::convoy, "FuelConvoy", "L", "D", 2},
    {eqType::convoyTanks, Group::convoy, "TanksConvoy", "L", "D", 1},
    {eqType::train, Group::train, "Train", "L", "D", 2},
    {eqType::trainFuel, Group::train, "FuelTrain", "L", "D", 2},
    {eqType::trainAmmo, Group::train, "AmmoTrain", "L", "D", 2},
    {eqType::trainTanks, Group::train, "TanksTrain", "L", "D", 2},
    {eqType::boat, Group::boats, "Boat", "N", "N", 0},
    {eqType::cutter, Group::ships, "Cutter", "N", "N", 0},
    {eqType::destroyer, Group::ships, "Destroyer", "N", "N", 1},
    {eqType::cruiser, Group::ships, "Cruiser", "N", "N", 1},
    {eqType::carrier, Group::ships, "Carrier", "N", "N", 1},
    {eqType::ship, Group::ships, "Ship", "N", "N", 2},
    {eqType::bridge, Group::bridge, "Bridge", "L", "D", 1},
    {eqType::refinery, Group::town, "Refinery", "L", "D", 1},
    {eqType::storage, Group::town, "Storage", "L", "D", 1},
    {eqType::fuelTank, Group::town, "FuelTanks", "L", "D", 1},
    {eqType::factory, Group::town, "AmmoFactory", "L", "D", 1},
    {eqType::airfield, Group::town, "Airfield", "L", "D", 1},
    {eqType::townAA, Group::town, "TownAA", "L", "D", 3},
    {eqType::headquaters, Group::town, "Headquaters", "L", "D", 1},
    {eqType::coalMine, Group::town, "CoalMine", "L", "D", 0},
    {eqType::ourBase, Group::ourBase, "OurBase", "L", "D", 0},
};

}  // namespace

// Searches the table from the top, so the first entry of a type counts. A type without one gets
// kNone, whose group is `none` and whose texts are empty; callers can therefore read the result
// without a null check. Both the table and kNone are static, so the reference stays valid.
const Target& TargetOf(eqType type) {
    static constexpr Target kNone{};
    const Target* found = std::ranges::find(kTargets, type, &Target::type);
    return found == std::end(kTargets) ? kNone : *found;
}

}  // namespace dovrask
