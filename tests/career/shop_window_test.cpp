/*
 * Tests the shop from its product lists through to the tabs on screen: which skus a tab offers for
 * a given career, what a preview adds to a product's text, whether the promotion example in the
 * shipped configuration text is accepted, and how the visible tabs are spaced. Career, platform
 * profile and configuration are static state, so a test sets them before it asks for a list or
 * loads a scene. What one step sets stays in force for the steps after it, and the order of lines
 * within a test matters.
 */
#include "career/shop/product_texts.h"
#include "career/shop/promotion.h"
#include "career/shop/purchase_button.h"
#include "engine/assets/resources.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/game_config.h"
#include "missions/tutorial/tutorial.h"
#include "records/player.h"
#include "records/premium.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using testing::ElementsAreArray;

// Puts the shop's common prefix before each suffix and keeps their order: "gold_200" becomes
// "sku_dovrask_gold_200". The expected lists can then be compared element by element.
std::vector<std::string> Skus(std::initializer_list<std::string_view> suffixes) {
    std::vector<std::string> skus;
    for (const std::string_view suffix : suffixes) skus.push_back(fmt::format("{}{}", IAPSku::prefix, suffix));
    return skus;
}

TEST(ShopWindow, EachTabListsWhatSuitsTheCareer) {
    struct Case {
        const char* career;
        bool advanced;
        eNation nation;
        eShopCategory tab;
        std::vector<std::string> products;
    };
    using enum eShopCategory;
    // Neighbouring rows differ in one condition, to show what it changes. With the British nation
    // in place of the Japanese one kamikaze_5 goes; with advanced mode off as well, the four packs
    // go and the two token products stay.
    const std::vector<Case> cases{
        {"basic bestsellers", false, eNation::us, bestsellers,
         Skus({"gold_2800", "premium_1y", "premiumplane_all_pack", "color_editor", "remove_ads"})},
        {"German planes", true, eNation::ger, planes,
         Skus({"premiumplane_ger_pack", "premiumplane_ger_01", "premiumplane_ger_02", "premiumplane_ger_03",
               "premiumplane_ger_04", "premiumplane_ger_05"})},
        {"Japanese tokens", true, eNation::jap, boostersAndTokens,
         Skus({"pack_1", "pack_2", "pack_3", "pack_4", "bombers_5", "fighters_5", "kamikaze_5"})},
        {"British tokens", true, eNation::en, boostersAndTokens,
         Skus({"pack_1", "pack_2", "pack_3", "pack_4", "bombers_5", "fighters_5"})},
        {"basic British tokens", false, eNation::en, boostersAndTokens, Skus({"bombers_5", "fighters_5"})},
    };
    // ElementsAreArray compares order as well as content, so moving a product within its tab fails
    // here too.
    for (const auto& [career, advanced, nation, tab, products] : cases) {
        Player::SetAdvancedMode(advanced);
        Player::SetNation(nation);
        EXPECT_THAT(IAPShopWindow::ProductsOf(tab), ElementsAreArray(products)) << career;
    }

    // The new contents must be set and the old configuration forgotten before the next list is
    // asked for. Advanced mode is still off from the last row, and the planes tab now lists the
    // two Japanese planes singly, with no pack ahead of them.
    Platform::dev_mode_contents = "DontUsePlanesPacks=1";
    GameConfig::Forget();
    Player::SetNation(eNation::jap);
    EXPECT_THAT(IAPShopWindow::ProductsOf(planes),
                ElementsAreArray(Skus({"premiumplane_jap_01", "premiumplane_jap_02"})));

    // Where gold pays, the colour editor heads every tab, once.
    Platform::Select(eProfile::goldPrices);
    for (const eShopCategory shown : {bestsellers, goldAndPremium, planes, boostersAndTokens}) {
        const std::vector<std::string> listed = IAPShopWindow::ProductsOf(shown);
        // An ASSERT, since front() on an empty vector is undefined behaviour.
        ASSERT_FALSE(listed.empty());
        EXPECT_EQ(listed.front(), Skus({"color_editor"})[0]) << NameOf(shown);
        // The bestsellers already hold the colour editor further down, as the first row of the
        // table above shows. Putting it at the head must therefore move it, not add a second one.
        EXPECT_EQ(std::ranges::count(listed, listed.front()), 1) << NameOf(shown);
    }
}

TEST(ShopWindow, APacksPreviewSaysHowLongItsBoostersLast) {
    const std::string pack = Skus({"pack_3"})[0];
    EXPECT_EQ(ProductTexts::GetInfo(pack, true), "Boosters for 7 days");
    // Its line in the tab has no such line, and no other product has one in a preview.
    EXPECT_EQ(ProductTexts::GetInfo(pack, false), "");
    EXPECT_EQ(ProductTexts::GetInfo(Skus({"gold_200"})[0], true), "");
    // Both messages are announced before the call that logs them. An unknown sku gives an empty
    // text, the same result as a known product with nothing to add.
    ExpectError("FindItem not found sku_dovrask_nothing");
    ExpectError("sku_dovrask_nothing not found");
    EXPECT_EQ(ProductTexts::GetInfo(Skus({"nothing"})[0], true), "");
}

TEST(ShopWindow, TheShippedPromotionExampleIsOneThatRuns) {
    const auto text = Resources::Text("Localization/GameConfig");
    ASSERT_TRUE(text);
    constexpr std::string_view kExample = "// IAPPromotion=";
    const size_t at = text->find(kExample);
    // Must stop the test here: adding the marker's length to npos would wrap round to a small,
    // meaningless position.
    ASSERT_NE(at, std::string::npos);
    const size_t from = at + kExample.size();
    // Takes the rest of the line after the equals sign. If the text ended without a line break,
    // find would give npos and substr would cut the huge count down to what is left.
    const std::string value = text->substr(from, text->find('\n', from) - from);
    Player::SetNation(eNation::us);
    // The moment is passed in as 24 December 2025, 12 o'clock, so the example has to be valid for
    // that date and for the nation set above.
    const auto promotion = Promotion::Choose({value}, {2025, 12, 24, 12});
    ASSERT_TRUE(promotion) << value;
    EXPECT_EQ(promotion->promoSku, Skus({"gold_500"})[0]);
    EXPECT_EQ(promotion->rewardSku, Skus({"bombers_5"})[0]);
}

TEST(ShopWindow, TheTabsThatAreShownLeaveNoGapInTheirRow) {
    for (const eProfile profile : {eProfile::desktop, eProfile::goldPrices}) {
        Platform::Select(profile);
        Player::SetNation(eNation::us);
        // The tutorial step is set before the scene loads, and the scene gets four seconds to
        // settle before the shop is clicked.
        Tutorial::SetStep(eTutorial::endTutorialBase);
        Scene::Load("base");
        StepSeconds(4);
        Scene::Find("Goals/Shop")->Send("Click");
        Step(2);
        std::vector<float> places;
        for (const char* tab : {"Tab1", "Tab2", "Tab3", "Tab4"}) {
            const Object* button = Scene::Find(fmt::format("PremiumShop/Page/{}", tab));
            // A tab counts as shown when it exists and has an enabled collider, that is, when it
            // can be clicked; an object that is merely present doesn't count.
            const bool clickable = button && button->Get<Collider>() && button->Get<Collider>()->IsEnabled();
            if (clickable) places.push_back(button->transform().LocalPosition().x);
        }
        // Also guards the reads of places[0] and places[1] below, which need at least two entries.
        ASSERT_EQ(places.size(), profile == eProfile::goldPrices ? 2u : 4u);
        // A place apart, about the row's middle.
        const float step = places[1] - places[0];
        for (size_t i = 1; i < places.size(); ++i) EXPECT_NEAR(places[i] - places[i - 1], step, 0.001f);
        // Equal steps alone would allow a row shifted to one side. In a centred row the first and
        // last places cancel out: four tabs a step s apart stand at -1.5s, -0.5s, 0.5s and 1.5s,
        // and the ends add up to 0.
        EXPECT_NEAR(places.front() + places.back(), 0, 0.001f) << NameOf(profile);
    }
}

}  // namespace
}  // namespace dovrask
