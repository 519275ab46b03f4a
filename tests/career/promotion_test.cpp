/*
 * Checks which promotion is chosen from a list of text values, and how long it lasts. Each case
 * builds its values with Value, sets the career through Player, and passes Promotion::Choose a
 * fixed time, so the result does not hang on the real date. Choose takes the list in order and
 * gives back nothing when no value qualifies.
 */
#include "career/shop/promotion.h"

#include "career/account/purchases.h"
#include "records/player.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

constexpr DateTime kNow{2025, 6, 2, 12};
// The two ends are spelled differently on purpose of coverage: a T with a closing Z, and an
// underscore without one. Both must be read.
constexpr std::string_view kWindow = "2025-06-01T00:00:00Z 2025-06-03_00:00:00";

std::string Value(std::string_view id, std::string_view product, std::string_view reward,
                  std::string_view window = kWindow) {
    // Gives, for example, "7 sku_dovrask_gold_200 100" followed by the start and end times, all
    // parted by spaces.
    return fmt::format("{} sku_dovrask_{} {} {}", id, product, reward, window);
}

TEST(Promotion, TheFirstThatRunsAndFitsTheCareerIsChosen) {
    Player::SetAdvancedMode(true);
    Player::SetNation(eNation::ger);
    struct Case {
        std::vector<std::string> values;
        std::optional<std::string> promoted;
    };
    for (const auto& [values, promoted] : std::vector<Case>{
             {{Value("7", "gold_200", "100")}, "sku_dovrask_gold_200"},
             // Not yet, no longer, or for another nation.
             {{Value("7", "gold_200", "100", "2025-06-03T00:00:00 2025-06-04T00:00:00")}, std::nullopt},
             {{Value("7", "gold_200", "100", "2025-05-01T00:00:00 2025-06-02T11:00:00")}, std::nullopt},
             {{Value("7", "premiumplane_en_01", "100"), Value("8", "gold_500", "300")}, "sku_dovrask_gold_500"},
             {{Value("*", "premiumplane_all_pack", "sku_dovrask_premiumplane_en_pack")}, std::nullopt},
             // Damaged values are passed over; a bad id ends the search.
             {{"7 sku_dovrask_gold_200 100", Value("7", "gold_200", "100", "soon later"), Value("3", "gold_500", "50")},
              "sku_dovrask_gold_500"},
             {{Value("x", "gold_200", "100"), Value("3", "gold_500", "50")}, std::nullopt},
         }) {
        // The ended case closed at 11:00, one hour before kNow, and the early one opens at the
        // next midnight.
        const auto chosen = Promotion::Choose(values, kNow);
        EXPECT_EQ(chosen ? std::optional(chosen->promoSku) : std::nullopt, promoted) << values.front();
    }
}

TEST(Promotion, ANumberedOneIsOverOnceItsBonusWasGiven) {
    Player::SetNation(eNation::us);
    // The first value carries a number that can be noted as used; the star carries none. In the
    // second, 100 on top of 500 gold makes the +20% of the line below, and noon to midnight makes
    // its twelve hours.
    const std::vector values{Value("7", "gold_200", "100"), Value("*", "gold_500", "100")};
    EXPECT_EQ(Promotion::Choose(values, kNow)->id, 7);
    Purchases::SetUsedFreeBonusItem(7);
    const auto again = Promotion::Choose(values, kNow);
    // The star is read as id -1, so marking promotion 7 as used does not touch it.
    EXPECT_EQ(again->id, -1);
    EXPECT_EQ(again->promoSku, "sku_dovrask_gold_500");
    // Hours, minutes and seconds of what is left; whole days are not counted.
    EXPECT_EQ(again->Line(kNow), "+20% gold, 12:00:00 left");
}

}  // namespace
}  // namespace dovrask
