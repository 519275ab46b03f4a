/*
 * Checks the product table of IAPSku: its order and size, lookups by product and by plane, the
 * contents of packs, and prices in cents and in gold. The table is built on first use and kept
 * until IAPSku::Forget, so flags that shape it must be set before the first lookup. Failed lookups
 * log an error, and the tests have to announce it beforehand with ExpectError.
 */
#include <numeric>

#include "foundation/platform/platform.h"
#include "shop/iap/iap_sku.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

// Tests name products by suffix; the prefix comes from IAPSku itself, so the two cannot drift
// apart.
std::string Sku(std::string_view suffix) {
    return fmt::format("{}{}", IAPSku::prefix, suffix);
}

TEST(Catalogue, HoldsEveryProductInItsOrderAndDropsWhatTheBuildDoesNotSell) {
    IAPSku::colorEditorAsInApp = true;
    const auto all = IAPSku::GetAllItems();
    EXPECT_EQ(all.size(), 80u);
    EXPECT_EQ(all.front().sku, Sku("remove_ads"));
    EXPECT_EQ(all[47].sku, Sku("plane_en_07"));
    EXPECT_EQ(all.back().sku, Sku("color_editor"));
    // Built once: a later change of the flag changes nothing in this run.
    IAPSku::colorEditorAsInApp = false;
    EXPECT_EQ(IAPSku::GetAllItems().size(), 80u);

    // Drops the built table, so that the next call builds it from the flags selected below.
    IAPSku::Forget();
    BuildFlags flags = Platform::Flags();
    flags.udp = true;
    Platform::Select(flags);
    // With udp set, 32 of the 80 products fall away, plane_en_01 among them, while color_editor
    // remains the last.
    EXPECT_EQ(IAPSku::GetAllItems().size(), 48u);
    EXPECT_EQ(IAPSku::GetAllItems().back().sku, Sku("color_editor"));
    // Announced before the lookup, because an error is judged the moment it is logged.
    ExpectError("FindItem not found sku_dovrask_plane_en_01");
    EXPECT_FALSE(IAPSku::FindItem(Sku("plane_en_01")));
}

TEST(Catalogue, FindsProductsIgnoringCaseAndPlanesByTheirModel) {
    // The item carries the spelling of the table, not that of the question, so callers can compare
    // its sku directly.
    const IAPSkuItem* gold = IAPSku::FindItem("SKU_DOVRASK_GOLD_200");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->sku, Sku("gold_200"));
    EXPECT_EQ(gold->customValInt, 200);

    // Names of scene objects work as they are: the "(Clone)" ending does not get in the way of the
    // match.
    EXPECT_EQ(IAPSku::FindSkuOfPlane("Gf__FW152(Clone)"), Sku("premiumplane_ger_01"));
    EXPECT_EQ(IAPSku::FindSkuOfPlane("Eb__Mosquito"), Sku("plane_en_01"));
    ExpectError("FindSkuOfPlane not found Af__F4F_Wildcat");
    EXPECT_EQ(IAPSku::FindSkuOfPlane("Af__F4F_Wildcat"), "");

    EXPECT_EQ(IAPSku::GetPlanePrefabID(Sku("premiumplane_us_02")), "As__P40_Warhawk");
    // A known product that is no plane gives an empty string without an error; only an unknown one
    // logs. One announcement covers every matching line, since a match does not use it up.
    EXPECT_EQ(IAPSku::GetPlanePrefabID(Sku("gold_200")), "");
    ExpectError("FindItem not found sku_dovrask_nothing");
    EXPECT_EQ(IAPSku::GetPlanePrefabID(Sku("nothing")), "");
    EXPECT_FALSE(IAPSku::IsConsumable(Sku("nothing")));
}

TEST(Catalogue, ThePacksHoldWhatTheyPromise) {
    // Adds up the counts over all kinds of token in a pack. Neither the item nor its pack is
    // checked for null, so the suffix must name a pack.
    const auto tokens = [](std::string_view suffix) {
        const IAPBoostersTokensPack* pack = IAPSku::FindItem(Sku(suffix))->Pack();
        return std::accumulate(pack->tokens.begin(), pack->tokens.end(), 0,
                               [](int sum, const TokenCount& token) { return sum + token.count; });
    };
    const IAPBoostersTokensPack& biggest = *IAPSku::FindItem(Sku("pack_4"))->Pack();
    EXPECT_EQ(biggest.boosters.size(), 7u);
    // Seven days of 24 × 60 = 1440 minutes each.
    EXPECT_EQ(biggest.boostersTimeMinutes, 10080);
    EXPECT_EQ(biggest.addExperiencePoints, 10);
    EXPECT_EQ(tokens("pack_4"), 15);
    EXPECT_EQ(tokens("pack_3"), 11);
    EXPECT_TRUE(IAPSku::FindItem(Sku("pack_1"))->advancedModeOnly);
    EXPECT_TRUE(IAPSku::IsKamikazeToken(Sku("kamikaze_12")));
    EXPECT_EQ(IAPSku::FindItem(Sku("bombers_20"))->customValInt, 20);
}

TEST(Catalogue, PricesAreReadWholeAndInCents) {
    // The dollar sign may be absent, and a single decimal counts tens of cents, so "1.5" is 150.
    // Text that does not fit as a whole gives no value instead of the part that could be read:
    // "0.999$" is not taken as 99.
    for (const auto& [text, cents] :
         std::vector<std::pair<std::string_view, std::optional<int>>>{{"0.99$", 99},
                                                                      {"7.99$", 799},
                                                                      {"2$", 200},
                                                                      {"1.5", 150},
                                                                      {"", std::nullopt},
                                                                      {"1,99$", std::nullopt},
                                                                      {"0.999$", std::nullopt},
                                                                      {"a.99$", std::nullopt},
                                                                      {"-1.00$", std::nullopt}}) {
        EXPECT_EQ(IAPSku::ParseCents(text), cents) << text;
    }
    for (const auto& [suffix, gold] : std::vector<std::pair<std::string_view, int>>{{"gold_200", 300},
                                                                                    {"gold_500", 600},
                                                                                    {"pack_1", 900},
                                                                                    {"bombers_20", 1200},
                                                                                    {"pack_2", 1500},
                                                                                    {"pack_3", 1800},
                                                                                    {"premium_1y", 2400}}) {
        EXPECT_EQ(IAPSku::GoldPrice(Sku(suffix)), gold) << suffix;
    }
}

}  // namespace
}  // namespace dovrask
