/*
 * Works out prices from a level or count, then takes off what skills and boosters allow; fractions
 * are dropped.
 */
#include "career/records/prices.h"

#include "career/records/player.h"
#include "career/records/premium.h"

namespace dovrask {

Price Prices::Upgrade(int level) {
    if (level > 2) return {eCash::gold, Premium::HalvedBy(eBooster::mechanic, 5 * level)};
    // Levels 0 to 2 come to 50, 70 and 90 silver, or 5, 7 and 9 gold in basic mode; level 3 starts
    // at 15 gold.
    const int silver = Premium::HalvedBy(eBooster::mechanic, 50 + 20 * level);
    return Player::basicMode ? Price{eCash::gold, silver / 10} : Price{eCash::silver, silver};
}

Price Prices::Training(int level) {
    const int full = level == 0 ? 200 : 20 + 20 * level;
    // Each point of skill takes off 5 percent: at level 1, 3 points turn 40 into 34.
    const int reduced = full * (100 - 5 * Player::GetSkill(eSkills::trainingCosts)) / 100;
    return {eCash::silver, Premium::HalvedBy(eBooster::coach, reduced)};
}

Price Prices::BaseSkill(int level) {
    return {eCash::exp, Premium::HalvedBy(eBooster::officer, 10 + 10 * level)};
}

Price Prices::Building(eBuilding type, Price first) {
    // With two standing, a first price of 100 becomes 140.
    const float full =
        (Premium::HasBooster(eBooster::builder) ? 0.5f : 1) * first.amount * (Player::GetBuildingsCount(type) + 5) / 5;
    return {first.currency, static_cast<int>(full * (100 - 5 * Player::GetSkill(eSkills::raiseStructureCosts)) / 100)};
}

Price Prices::Plane(int listed) {
    return {eCash::gold, Premium::HalvedBy(eBooster::merchant, listed)};
}

}  // namespace dovrask
