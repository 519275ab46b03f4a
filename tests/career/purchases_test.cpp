/*
 * Checks the road of a purchase from the request to the grant, with a scripted store in place of a
 * real one. IAPManager passes requests to the store, and the store answers through posted service
 * events, so tests step the game before they look. A confirmed purchase is noted in Preferences
 * and paid out when the base scene is entered. Promo codes, products sent by the server and
 * restored purchases are paid out in the base too.
 */
#include "career/account/purchases.h"

#include "career/shop/iap_manager.h"
#include "career/shop/product_texts.h"
#include "cloud/cloud_save_user_session.h"
#include "engine/platform/preferences.h"
#include "engine/platform/service_events.h"
#include "engine/text/text_mesh.h"
#include "foundation/language/trl.h"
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
        // Posted, not called in place: the listener hears of it on a later step, after Initialize
        // has returned.
        ServiceEvents::Post([this] { listener.initialized(true); });
    }
    std::vector<Product> Products() const override { return products; }
    // Only notes the request. Nothing is confirmed until the test calls Deliver or HandBack.
    void Purchase(std::string_view sku, std::string_view) override { purchases.emplace_back(sku); }
    void Complete(std::string_view transaction) override { completed.emplace_back(transaction); }
    bool RestoresOnRequest() const override { return onRequest; }
    void Restore() override { ++restores; }

    /// The store's word on a purchase, or on one that it hands over again.
    void Deliver(std::string sku, std::string transaction) {
        // The strings are captured by copy because the event runs after this call has ended. The
        // store must still exist by then.
        ServiceEvents::Post([this, sku, transaction] { listener.processed(sku, transaction); });
    }

    /// What a restore hands back, with its end, all in one go.
    void HandBack(std::vector<std::string> skus) {
        // One event holds every product and the closing word, so no frame passes between them. The
        // transactions are empty, unlike those of Deliver.
        ServiceEvents::Post([this, skus] {
            for (const std::string& sku : skus) listener.processed(sku, "");
            listener.restored(true);
        });
    }

    std::vector<Product> products;
    Listener listener;
    bool onRequest = false;
    int restores = 0;
    std::vector<std::string> purchases;
    std::vector<std::string> completed;
};

std::string Sku(std::string_view suffix) {
    return fmt::format("{}{}", IAPSku::prefix, suffix);
}

// Within the fixture the plain name Purchases means this class, so tests write dovrask::Purchases
// to reach the career's records.
class Purchases : public testing::Test {
protected:
    void SetUp() override {
        Player::SetAdvancedMode(true);
        Player::SetNation(eNation::us);
        // IAPManager takes ownership; the raw pointer is kept to script the store and read its
        // notes, and is good only while the manager keeps the store.
        auto owned = std::make_unique<ScriptedStore>();
        store = owned.get();
        IAPManager::Install(std::move(owned));
        // It outlives scenes, as in the game.
        overlay = &Stage(R"(
- name: Overlay
  InFrontOfInterface:
  children:
    - name: Purchases
      IAPManager: {infoWindow: Info, infoWindowText: Info/Text}
      children: [{name: Info, children: [{name: Text, TextMesh: }]}]
)");
        // Time for the overlay to start and for the posted initialized event to arrive.
        Step(4);
    }

    /// What the word on a purchase says, or "" while it is hidden.
    std::string Info() const {
        return IAPManager::IsShowingInfoWindow() ? overlay->Find("Purchases/Info/Text")->Get<TextMesh>()->text : "";
    }
    void CloseInfo() const { overlay->Find("Purchases/Info")->SetActive(false); }

    static void EnterBase() {
        // Set before the load, so that the base opens with the tutorial already at its end. The
        // seconds after it let the scene start and pay out what waits.
        Tutorial::SetStep(eTutorial::endTutorialBase);
        Scene::Load("base");
        StepSeconds(4);
    }

    ScriptedStore* store = nullptr;
    Ref<Object> overlay;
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
    // The store is told that the purchase is complete before any gold is paid, so the note in
    // Preferences is now what keeps it from being lost. It reads as the transaction, an equals
    // sign and the product.
    EXPECT_EQ(store->completed, std::vector<std::string>{"7"});
    EXPECT_EQ(Player::GetGold(), gold);
    EXPECT_EQ(Preferences::GetString(IAPManager::kWaitingKey), "7=" + Sku("gold_500"));

    // The store hands it over again, as after a kill before its books were written: nothing more comes.
    store->Deliver(Sku("gold_500"), "7");
    Step(2);
    EnterBase();
    // Delivered twice but under the same transaction 7, so 500 is paid and not 1000. The note is
    // gone afterwards, and further steps add nothing.
    EXPECT_EQ(Player::GetGold(), gold + 500);
    EXPECT_FALSE(Preferences::HasKey(IAPManager::kWaitingKey));
    Step(5);
    EXPECT_EQ(Player::GetGold(), gold + 500);
}

TEST_F(Purchases, ADamagedWaitingPurchaseIsDroppedRatherThanGranted) {
    const int gold = Player::GetGold();
    // Three entries: a good one, one without an equals sign, and one whose product does not exist.
    Preferences::SetString(IAPManager::kWaitingKey, "1=" + Sku("gold_200") + ";junk;2=sku_dovrask_gold_9999");
    // Announced before the base is entered, because the error is logged while the entries are
    // being paid out.
    ExpectError("FindItem not found sku_dovrask_gold_9999");
    EnterBase();
    // The bad entries do not hold back the good one, and the whole note is removed so they are not
    // tried again.
    EXPECT_EQ(Player::GetGold(), gold + 200);
    EXPECT_TRUE(HasLogged("'junk' is damaged"));
    EXPECT_FALSE(Preferences::HasKey(IAPManager::kWaitingKey));
}

TEST_F(Purchases, APromoCodeWaitsForACareerThatItFits) {
    Player::Common().addPromoSku = {Sku("pack_2"), Sku("gold_200")};
    // Leaves the advanced mode that SetUp chose. In this career pack_2 does not fit, so it stays
    // in the list while gold_200 is paid.
    Player::SetAdvancedMode(false);
    Player::SetNation(eNation::us);
    const int gold = Player::GetGold();
    EnterBase();
    EXPECT_EQ(Player::GetGold(), gold + 200);
    EXPECT_EQ(Player::Common().addPromoSku, std::vector{Sku("pack_2")});
}

TEST_F(Purchases, TheServersProductsComeOnceTheBaseIsIdleAndAFreeChoiceSkipsTheStore) {
    // The first product counts in spite of the mark before it, the star leaves the next purchase
    // free, and the last product is unknown.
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
    // The free choice is granted without asking the store: 200 from the server and 500 from the
    // choice make 700.
    EXPECT_TRUE(store->purchases.empty());
    EXPECT_EQ(Player::GetGold(), gold + 700);
    EXPECT_FALSE(IAPManager::IsNextPurchaseFreeBonusItem());
    // The next one goes to the store again.
    IAPManager::BuySku(Sku("gold_500"));
    Step(2);
    EXPECT_EQ(store->purchases, std::vector{Sku("gold_500")});
}

TEST_F(Purchases, TheServersBatchGoesOnFromWhereAKilledGameLeftItAndIsNeverGivenTwice) {
    // Worth 200 + 500 = 700 gold when given in full.
    const std::string batch = Sku("gold_200") + ";" + Sku("gold_500");
    struct Case {
        std::string kept;  // what a game before this one noted
        int gold;          // what this entry into the base gives
    };
    // The note holds the batch id and how many of its products were given. With 77|1 only the 500
    // is left and with 77|2 nothing; a note of another batch or with an unreadable count starts
    // from the beginning.
    const Case cases[] = {
        {"", 700}, {"77|1", 500}, {"77|2", 0}, {"76|2", 700}, {"77|x", 700},
    };
    for (const auto& [kept, gold] : cases) {
        SCOPED_TRACE(kept);
        Preferences::SetString(IAPManager::kServerGrantsKey, kept);
        CloudSave_UserSession::add_sku_items = batch;
        CloudSave_UserSession::add_sku_items_id = "77";
        const int before = Player::GetGold();
        EnterBase();
        StepSeconds(1);
        EXPECT_EQ(Player::GetGold(), before + gold);
        // The list is emptied even when everything in it had been given before.
        EXPECT_EQ(CloudSave_UserSession::add_sku_items, "");
        // Until the server says that it forgot the batch, which this one cannot reach.
        EXPECT_EQ(Preferences::GetString(IAPManager::kServerGrantsKey), "77|2");
        EXPECT_EQ(IAPManager::IsShowingInfoWindow(), gold > 0);
        // Closed so that the next case starts hidden and its own check of the window holds.
        CloseInfo();
    }
}

TEST_F(Purchases, AManualRestoreListsWhatTheStoreHandsBackFiveAtATimeAndTheBaseGrantsIt) {
    // The button shows only for a store that restores on request, so this must come first.
    store->onRequest = true;
    ASSERT_TRUE(IAPManager::CanShowManualRestoreButton());
    IAPManager::OnManualRestore();
    // A restore is under way, so it cannot be started a second time.
    EXPECT_FALSE(IAPManager::CanShowManualRestoreButton());
    EXPECT_EQ(store->restores, 1);
    EXPECT_EQ(Info(), Trl::Get("tIAPRestoringPurchasesInfo"));

    const std::vector<std::string> owned = {
        Sku("remove_ads"),         Sku("color_editor"),       Sku("premiumplane_us_01"), Sku("premiumplane_us_02"),
        Sku("premiumplane_us_03"), Sku("premiumplane_us_05"), Sku("premiumplane_us_04")};
    std::vector<std::string> pages(2, Trl::Get("tIAPManualRestoreMsgRestoredItems"));
    // Dividing by five puts items 0 to 4 on the first page and 5 and 6 on the second. The dots
    // added below tell the player that another page follows.
    for (size_t i = 0; i < owned.size(); ++i) pages[i / 5] += "\n   " + ProductTexts::GetName(owned[i]);
    pages[0] += "\n   ...";
    store->HandBack(owned);
    Step(2);
    EXPECT_EQ(Info(), pages[0]);
    // The second page waits until the first is closed.
    CloseInfo();
    Step(2);
    EXPECT_EQ(Info(), pages[1]);

    // Listing the products grants nothing yet; that happens on entering the base.
    EXPECT_FALSE(dovrask::Purchases::HasRemovedAds());
    EnterBase();
    EXPECT_TRUE(dovrask::Purchases::HasRemovedAds());
    EXPECT_TRUE(dovrask::Purchases::HasPurchasedColorEditor());
    EXPECT_TRUE(Player::GetPlayerPlane("Ab__B26_Marauder"));
}

TEST_F(Purchases, AManualRestoreOfNothingSaysSo) {
    store->onRequest = true;
    IAPManager::OnManualRestore();
    // The restore succeeds but hands back no product, which has a message of its own.
    store->HandBack({});
    Step(2);
    EXPECT_EQ(Info(), Trl::Get("tIAPManualRestoreMsgNoItems"));
}

}  // namespace
}  // namespace dovrask
