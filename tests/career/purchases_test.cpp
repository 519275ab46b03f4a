#include "career/shop/iap_manager.h"
#include "cloud/cloud_save_user_session.h"
#include "engine/platform/preferences.h"
#include "engine/platform/service_events.h"
#include "missions/tutorial/tutorial.h"
#include "records/player.h"
#include "shop/iap/iap_sku.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

/// A store whose purchases succeed or fail as the test says, and which remembers what it was told.
class ScriptedStore final : public Store {
public:
    void Initialize(std::vector<Product> given, Listener given2) override {
        products = std::move(given);
        listener = std::move(given2);
        ServiceEvents::Post([this] { listener.initialized(true); });
    }
    std::vector<Product> Products() const override { return products; }
    void Purchase(std::string_view sku) override { purchases.emplace_back(sku); }
    void Complete(std::string_view transaction) override { completed.emplace_back(transaction); }

    /// The store's word on a purchase, or on one that it hands over again.
    void Deliver(std::string sku, std::string transaction) {
        ServiceEvents::Post([this, sku, transaction] { listener.processed(sku, transaction); });
    }

    std::vector<Product> products;
    Listener listener;
    std::vector<std::string> purchases;
    std::vector<std::string> completed;
};

std::string Sku(std::string_view suffix) {
    return fmt::format("{}{}", IAPSku::prefix, suffix);
}

class Purchases : public testing::Test {
protected:
    void SetUp() override {
        Player::SetAdvancedMode(true);
        Player::SetNation(eNation::us);
        auto owned = std::make_unique<ScriptedStore>();
        store = owned.get();
        IAPManager::Install(std::move(owned));
        // It outlives scenes, as in the game.
        Stage("- {name: Overlay, InFrontOfInterface: , children: [{name: Purchases, IAPManager: }]}");
        Step(4);
    }

    static void EnterBase() {
        Tutorial::SetStep(eTutorial::endTutorialBase);
        Scene::Load("base");
        StepSeconds(4);
    }

    ScriptedStore* store = nullptr;
};

TEST_F(Purchases, AConfirmedPurchaseWaitsForTheBaseAcrossARestartAndIsGrantedOnce) {
    const int gold = Player::GetGold();
    IAPManager::BuySku(Sku("gold_500"));
    IAPManager::BuySku(Sku("gold_200"));
    Step(2);
    // The second request came within the frame of the first, which alone buys.
    ASSERT_EQ(store->purchases, std::vector{Sku("gold_500")});
    store->Deliver(Sku("gold_500"), "7");
    Step(2);
    EXPECT_EQ(store->completed, std::vector<std::string>{"7"});
    EXPECT_EQ(Player::GetGold(), gold);
    EXPECT_EQ(Preferences::GetString(IAPManager::kWaitingKey), "7=" + Sku("gold_500"));

    // The store hands it over again, as after a kill before its books were written: nothing more comes.
    store->Deliver(Sku("gold_500"), "7");
    Step(2);
    EnterBase();
    EXPECT_EQ(Player::GetGold(), gold + 500);
    EXPECT_FALSE(Preferences::HasKey(IAPManager::kWaitingKey));
    Step(5);
    EXPECT_EQ(Player::GetGold(), gold + 500);
}

TEST_F(Purchases, ADamagedWaitingPurchaseIsDroppedRatherThanGranted) {
    const int gold = Player::GetGold();
    Preferences::SetString(IAPManager::kWaitingKey, "1=" + Sku("gold_200") + ";junk;2=sku_dovrask_gold_9999");
    ExpectError("FindItem not found sku_dovrask_gold_9999");
    EnterBase();
    EXPECT_EQ(Player::GetGold(), gold + 200);
    EXPECT_TRUE(HasLogged("'junk' is damaged"));
    EXPECT_FALSE(Preferences::HasKey(IAPManager::kWaitingKey));
}

TEST_F(Purchases, APromoCodeWaitsForACareerThatItFits) {
    Player::Common().addPromoSku = {Sku("pack_2"), Sku("gold_200")};
    Player::SetAdvancedMode(false);
    Player::SetNation(eNation::us);
    const int gold = Player::GetGold();
    EnterBase();
    EXPECT_EQ(Player::GetGold(), gold + 200);
    EXPECT_EQ(Player::Common().addPromoSku, std::vector{Sku("pack_2")});
}

TEST_F(Purchases, TheServersProductsComeOnceTheBaseIsIdleAndAFreeChoiceSkipsTheStore) {
    CloudSave_UserSession::add_sku_items = " (PRIZE)" + Sku("gold_200") + ";*;sku_dovrask_gold_9999";
    ExpectError("FindItem not found sku_dovrask_gold_9999");
    const int gold = Player::GetGold();
    EnterBase();
    StepSeconds(1);
    EXPECT_EQ(Player::GetGold(), gold + 200);
    EXPECT_EQ(CloudSave_UserSession::add_sku_items, "");
    EXPECT_TRUE(IAPManager::IsNextPurchaseFreeBonusItem());

    IAPManager::BuySku(Sku("gold_500"));
    Step(2);
    EXPECT_TRUE(store->purchases.empty());
    EXPECT_EQ(Player::GetGold(), gold + 700);
    EXPECT_FALSE(IAPManager::IsNextPurchaseFreeBonusItem());
    // The next one goes to the store again.
    IAPManager::BuySku(Sku("gold_500"));
    Step(2);
    EXPECT_EQ(store->purchases, std::vector{Sku("gold_500")});
}

}  // namespace
}  // namespace dovrask
