#include <limits>

#include "engine/platform/preferences.h"
#include "foundation/platform/platform.h"
#include "shop/standin/stand_in_ads.h"
#include "shop/standin/stand_in_store.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

// Prices are text in cents: "199" is later shown as "$1.99".
std::vector<Store::Product> Catalogue() {
    return {{"gold", true, "199"}, {"plane", false, "99"}};
}

TEST(StandInStore, HandsOverWhatWasLeftOpenAndReadsItsBooksWithCare) {
    Preferences::SetString("StandInStoreOwned", "plane;stolen");
    // Entries read transaction=product, parted by semicolons. Only 4=gold is handed over: x is not
    // a number, nothing is not in the catalogue, one entry has both sides empty, and 6 has no
    // equals sign.
    Preferences::SetString("StandInStoreOpen", "4=gold;x=gold;5=nothing;=;6");
    std::vector<std::string> heard;
    bool ready = false;
    const auto store = StandInStore();
    store->Initialize(Catalogue(),
                      {.initialized = [&ready](bool ok) { ready = ok; },
                       .processed = [&heard](std::string sku,
                                             std::string transaction) { heard.push_back(transaction + "=" + sku); }});
    Step(2);
    EXPECT_TRUE(ready);
    // The plane is owned already, so here it appears in Products and is not handed over again.
    EXPECT_THAT(heard, testing::ElementsAre("4=gold"));
    EXPECT_TRUE(HasLogged("'stolen' is unknown"));
    EXPECT_TRUE(HasLogged("'x=gold' is damaged"));

    const auto products = store->Products();
    EXPECT_EQ(products[0].price, "$1.99");
    EXPECT_FALSE(products[0].owned);
    EXPECT_TRUE(products[1].owned);

    store->Complete("4");
    // The whole entry is empty afterwards, so the damaged parts have not been kept beside the
    // completed one.
    EXPECT_EQ(Preferences::GetString("StandInStoreOpen"), "");
}

TEST(StandInStore, WithoutItsSheetNothingCanBeBought) {
    std::vector<std::string> failed;
    const auto store = StandInStore();
    store->Initialize(Catalogue(),
                      {.initialized = [](bool) {}, .failed = [&failed](std::string sku) { failed.push_back(sku); }});
    // No scene is staged in this test, so there is no sheet to ask on; the purchase has to end in
    // the failed callback instead of staying open.
    store->Purchase("gold", "Gold");
    Step(2);
    EXPECT_THAT(failed, testing::ElementsAre("gold"));
}

TEST(StandInStore, WhereThePlayerAsksItHandsBackWhatWasBoughtAndItsEndInOneFrame) {
    // Under this profile the stored plane is neither reported nor shown as owned until Restore is
    // called.
    Platform::Select(eProfile::manualRestore);
    Preferences::SetString("StandInStoreOwned", "plane");
    std::vector<std::string> heard;
    const auto store = StandInStore();
    store->Initialize(Catalogue(), {.initialized = [](bool) {},
                                    .processed = [&heard](std::string sku, std::string) { heard.push_back(sku); },
                                    .restored = [&heard](bool ok) { heard.push_back(ok ? "end" : "failed"); }});
    Step(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(store->Products()[1].owned);
    store->Restore();
    // One frame must bring both, with the purchase ahead of the end, so that whoever hears the end
    // has already heard everything.
    Step();
    EXPECT_THAT(heard, testing::ElementsAre("plane", "end"));
}

TEST(StandInOfferWall, ADamagedBalanceIsNeitherOwedNorOverflowed) {
    constexpr int kMost = std::numeric_limits<int>::max();
    const struct {
        int stored;
        int told;
        int afterEarning;
    } cases[] = {{-554, 0, 500}, {kMost - 100, kMost - 100, kMost}, {300, 300, 800}};
    for (const auto& [stored, told, afterEarning] : cases) {
        SCOPED_TRACE(stored);
        Preferences::SetInt(OfferWallWindow::kBalanceKey, stored);
        const auto wall = StandInAdServices().offerWall;
        std::vector<int> balances;
        bool refused = false;
        wall->Connect({.balance = [&balances](int balance) { balances.push_back(balance); },
                       .spendFailed = [&refused] { refused = true; }},
                      [](bool) {});
        wall->AskBalance();
        // A negative amount would otherwise add to the balance. It is refused and changes nothing,
        // as 300 + 500 = 800 shows in the last case.
        wall->Spend(-10);
        OfferWallWindow::earned(500);
        Step(2);
        EXPECT_THAT(balances, testing::ElementsAre(told));
        EXPECT_TRUE(refused);
        EXPECT_EQ(Preferences::GetInt(OfferWallWindow::kBalanceKey), afterEarning);
        // The hook is static and would outlive this pass's wall and the locals its callbacks refer
        // to.
        OfferWallWindow::earned = {};
    }
}

}  // namespace
}  // namespace dovrask
