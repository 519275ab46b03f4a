/*
 * Works out prices from a level or a listed price, the career's skills, the game mode and the
 * boosters. Nothing is stored or paid here, so a price asked for twice can differ if a booster has
 * ended in between.
 */
#include "records/prices.h"

#include "flight/plane/plane_body.h"
#include "records/career_calls.h"
#include "records/player.h"
#include "records/premium.h"

namespace dovrask {
namespace {

constexpr int kFirstPlanes = 2;  // with which a career begins

/// Basic mode asks more for a plane, and the more the cheaper it is, in round tens.
int BasicModePrice(int listed) {
    const float factor = listed < 300   ? Prices::priceMultiply1_basicMode
                         : listed < 500 ? Prices::priceMultiply2_basicMode
                                        : Prices::priceMultiply3_basicMode;
    // The cast comes before the division, so the odd units are cut off: 250 * 1.5 = 375 becomes
    // 370.
    return static_cast<int>(factor * static_cast<float>(listed)) / 10 * 10;
}

}  // namespace

Price Prices::Upgrade(int level) {
    if (level > 2) return {eCash::gold, Premium::HalvedBy(eBooster::mechanic, 5 * level)};
    const int silver = Premium::HalvedBy(eBooster::mechanic, 50 + 20 * level);
    // The tenth is taken after the halving: level 1 costs 70 silver, halved 35, which makes 3
    // gold.
    return Player::basicMode ? Price{eCash::gold, silver / 10} : Price{eCash::silver, silver};
}

Price Prices::Training(int level) {
    const int full = level == 0 ? 200 : 20 + 20 * level;
    // Multiplies before dividing, to lose less in whole numbers: level 1 costs 40, and with skill
    // 2 that is 40 * 90 / 100 = 36.
    const int reduced = full * (100 - 5 * Player::GetSkill(eSkills::trainingCosts)) / 100;
    return {eCash::silver, Premium::HalvedBy(eBooster::coach, reduced)};
}

Price Prices::BaseSkill(int level) {
    return {eCash::exp, Premium::HalvedBy(eBooster::officer, 10 + 10 * level)};
}

Price Prices::Building(eBuilding type, Price first) {
    const float full =
        (Premium::HasBooster(eBooster::builder) ? 0.5f : 1) * first.amount * (Player::GetBuildingsCount(type) + 5) / 5;
    // Rounded down only here: a first price of 100 with 2 standing gives 140, and skill 3 makes it
    // 119.
    return {first.currency, static_cast<int>(full * (100 - 5 * Player::GetSkill(eSkills::raiseStructureCosts)) / 100)};
}

Price Prices::Plane(const PlaneBody& type) {
    const int price =
        Premium::HalvedBy(eBooster::merchant, Player::advancedMode ? type.price : BasicModePrice(type.price));
    // The limit is held against the final price. With the default basic mode figures, a plane
    // listed at 150 comes to 220, within 230, and is free; one at 160 comes to 240 and is not.
    const bool given = price <= TutorialFreePlaneMaxPrice() && CareerCalls::buyingFirstPlanes() &&
                       Player::GetNonPremiumPlanesCount() <= kFirstPlanes;
    return {eCash::gold, given ? 0 : price};
}

int Prices::TutorialFreePlaneMaxPrice() {
    return Player::basicMode ? tutorialFreePlaneMaxPrice_basicMode : 150;
}

}  // namespace dovrask
