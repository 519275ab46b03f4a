/*
 * Sells products through a store or for gold, and makes sure that what was bought reaches the
 * player's career. A purchase runs from BuySku through Buy to the store, whose report comes back
 * to OnProcessed; there it is written to the preferences as waiting, and GrantWaiting hands it out
 * once the player is in his own base. Restored products, promo codes and products from the server
 * join through currRestoreItems or are granted directly. Update is the place where queued grants
 * and messages are worked off, and it holds the grants back until the store has answered and no
 * purchase is under way.
 */
#include "career/shop/iap_manager.h"

#include <algorithm>

#include "campaigns/server_www.h"
#include "career/account/purchases.h"
#include "career/base/base_menu.h"
#include "career/base/message_box.h"
#include "career/shop/product_texts.h"
#include "career/shop/purchase_button.h"
#include "career/shop/purchase_grants.h"
#include "cloud/cloud_save_user_session.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/game_config.h"
#include "records/player.h"
#include "shop/iap/iap_sku.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

// Kept here from Install until StartUp moves it into the manager, so an installed store serves one
// start.
std::unique_ptr<Store> installed;
constexpr int kRestoredNamesAPage = 5;

}  // namespace

void IAPManager::Describe(TypeBuilder<IAPManager>& type) {
    type.Field("infoWindow", &IAPManager::infoWindow)
        .Field("infoWindowText", &IAPManager::infoWindowText)
        .Field("infoWindowButtonClose", &IAPManager::infoWindowButtonClose)
        .Method("OnClosePurchasingInfo", &IAPManager::OnClosePurchasingInfo)
        .Method("HideInfoWindow", &IAPManager::HideInfoWindow);
}

void IAPManager::Install(std::unique_ptr<Store> given) {
    installed = std::move(given);
}

void IAPManager::Forget() {
    installed.reset();
    storeOfTheBuild = {};
}

void IAPManager::WhenCreated() {
    instance = this;
    Scene::WhenLoaded(*this, [this] { OnSceneLoaded(); });
    HideInfoWindow();
}

void IAPManager::WhenDestroyed() {
    // A newer manager may have taken the place already; its entry must not be wiped by the older
    // one going away.
    if (instance == this) instance = {};
    GameConfig::UnregisterConfigValuesDownloadedCallback(ReadColorEditorSale);
}

void IAPManager::ReadColorEditorSale() {
    // Without a downloaded value the flag stays as it is, rather than falling back to false.
    if (!GameConfig::HaveConfigValue("ColorEditorAsInApp")) return;
    const bool sold = GameConfig::GetConfigValueAsBool("ColorEditorAsInApp");
    // The catalogue is built again with or without the editor, so that what the shop sells is what the paint shop
    // counts as bought.
    if (IAPSku::colorEditorAsInApp == sold) return;
    IAPSku::Forget();
    IAPSku::colorEditorAsInApp = sold;
}

Routine IAPManager::StartUp() {
    // Set before the first wait, so that Update grants nothing in the two frames before the store
    // is even chosen.
    waitingForInitialize = true;
    co_await Frames(2);
    // Where gold pays, no store is reached.
    if (!Platform::inappsForGold)
        store = installed ? std::move(installed) : storeOfTheBuild ? storeOfTheBuild() : nullptr;
    // Read before the catalogue is walked, because the flag decides whether the colour editor is
    // among the products named to the store. The registration after it catches values that are
    // downloaded later.
    ReadColorEditorSale();
    GameConfig::RegisterConfigValuesDownloadedCallback(ReadColorEditorSale);
    if (!store) {
        waitingForInitialize = false;
        CheckAddItemsFromCloud();
        co_return;
    }
    // The products are named only as one is bought: a plane's name is read from its template, which would have every
    // plane's model read at the start.
    std::vector<Store::Product> products;
    for (const IAPSkuItem& item : IAPSku::GetAllItems())
        products.push_back({item.sku, item.consumable, fmt::format("{}", item.Cents())});
    // The callbacks hold a Ref and test it, since the store may answer after the manager has been
    // destroyed.
    const Ref<IAPManager> self(this);
    store->Initialize(std::move(products), {.initialized =
                                                [self](bool ok) {
                                                    if (!self) return;
                                                    // The answer is only noted here. Update sees
                                                    // storeAnswered in its next pass and then reads the
                                                    // products.
                                                    self->storeAnswered = true;
                                                    self->storeReady = ok;
                                                },
                                            .processed =
                                                [self](std::string sku, std::string transaction) {
                                                    if (self) self->OnProcessed(sku, transaction);
                                                },
                                            .failed =
                                                [self](std::string sku) {
                                                    if (self) self->OnFailed(sku);
                                                },
                                            .deferred =
                                                [self](std::string sku) {
                                                    // A deferred purchase closes the window like a
                                                    // failed one. If the store reports it as processed
                                                    // later, no request matches it any more, so
                                                    // OnProcessed keeps it as waiting and Update grants
                                                    // it in the base.
                                                    if (self) self->OnFailed(sku);
                                                },
                                            .restored =
                                                [self](bool) {
                                                    // The flag that comes with the report is not looked
                                                    // at: either way the restore is over, and the list
                                                    // of restored products tells what came of it.
                                                    if (self) self->OnTransactionsRestored();
                                                }});
}

bool IAPManager::IsInitializationFinishedValid() {
    // A build without a store counts as valid too; with one, the store must also have answered
    // that it is ready. The first test has to stand first, because the others reach through
    // instance.
    return IsInitializationFinished() && (!instance->store || instance->storeReady);
}

std::string IAPManager::GetRealPriceInfo(std::string_view sku) {
    if (Platform::inappsForGold) return fmt::format("{} {}", IAPSku::GoldPrice(sku), Trl::Get("tCloudLabelGold"));
    // An empty text means that no price is known yet: the store is absent or not ready, or it does
    // not list the product.
    if (!instance || !instance->store || !instance->storeReady) return "";
    for (const Store::Product& product : instance->store->Products()) {
        if (product.sku == sku) return product.price;
    }
    return "";
}

bool IAPManager::InOwnBase() {
    // Community missions and test flights pass through a base on a career that is never saved.
    return Player::IsInBase() && !Player::communityMode;
}

// The per-frame step

void IAPManager::Update() {
    if (waitingForInitialize && store && storeAnswered) {
        // Cleared before CheckAddItemsFromCloud is called below, which turns back as long as a
        // store is still being waited for.
        waitingForInitialize = false;
        if (storeReady) {
            for (const Store::Product& product : store->Products()) {
                if (product.owned) OnIAPRestored(product.sku);
            }
            RefreshButtons();
        }
        CheckAddItemsFromCloud();
    }
    // Stands before the grants on purpose: they empty currRestoreItems, and the player would then
    // be told that nothing was restored.
    if (std::exchange(showRestoredInfo, false)) {
        if (currRestoreItems.empty()) {
            ShowInfoWindow(Trl::Get("tIAPManualRestoreMsgNoItems"), true);
        } else {
            // The routine takes the list by value, so it keeps its names while the grants below
            // empty the original.
            Run(ShowRestoredItems(currRestoreItems));
        }
    }
    // The gate for everything that changes the career. What is queued stays queued until the store
    // has answered, the running purchase has ended and the player is in his own base; nothing is
    // lost by returning here.
    if (waitingForInitialize || requestingPurchase || !InOwnBase()) return;
    GrantWaiting();
    if (!currRestoreItems.empty()) {
        // The list is emptied before the loop runs, so each restored product is granted once, and
        // one that is queued meanwhile waits for the next frame.
        for (const std::string& sku : std::exchange(currRestoreItems, {})) {
            if (const IAPSkuItem* item = IAPSku::FindItem(sku)) PurchaseGrants::OnPurchasedItem(*item);
        }
        // An open shop shows at once what it now holds.
        RefreshButtons();
    }
    if (std::exchange(restorePurchasedPlanes, false)) PurchaseGrants::RestorePurchasedPlanes();
    // The bonus has its own message in the same window, so it waits until the word on the purchase
    // has been closed.
    if (addFreeBonusItem && !IsShowingInfoWindow()) GiveBonus();
}

void IAPManager::GiveBonus() {
    addFreeBonusItem = false;
    if (!promotion) return;
    // A negative id marks a promotion whose use is not recorded.
    if (promotion->id >= 0) Purchases::SetUsedFreeBonusItem(promotion->id);
    std::string message;
    // Three kinds of reward, tried in this order: "*" is a free choice, which Buy later spends
    // instead of money; any other sku is one product; with no sku, gold is paid if the amount is
    // above zero.
    if (promotion->rewardSku == "*") {
        ++addNextFreeBonusItemsCnt;
        message = Trl::Get("tIAPInfoGetBonusAnyItemNow");
    } else if (!promotion->rewardSku.empty()) {
        if (const IAPSkuItem* reward = IAPSku::FindItem(promotion->rewardSku)) PurchaseGrants::OnPurchasedItem(*reward);
        message = Trl::GetFormat("tIAPReceivedFreeBonusItem", ProductTexts::GetName(promotion->rewardSku));
    } else if (promotion->rewardGold > 0) {
        Player::AddGold(promotion->rewardGold);
        Player::SaveImmediatelyAfterImportantChange();
        message = Trl::GetFormat("tIAPPromoReceivedGold", promotion->rewardGold);
    }
    Preferences::Flush();
    // Gone after one bonus: a second purchase of the same product finds no promotion until the
    // next entry into the base chooses one.
    promotion.reset();
    if (!message.empty()) ShowInfoWindow(message, true);
    RefreshButtons();
}

void IAPManager::OnSceneLoaded() {
    if (!InOwnBase()) return;
    // Where gold pays for the products, nothing is on offer.
    promotion = Platform::inappsForGold ? std::nullopt
                                        : Promotion::Choose(GameConfig::GetConfigValues("IAPPromotion"), Clock::Utc());
    GrantPromoCodes();
    // A store that restores without being asked has its owned products queued again at each entry
    // into the base. A list that still holds something is left alone, so that products waiting for
    // their grant are not overwritten.
    if (store && !store->RestoresOnRequest() && currRestoreItems.empty()) currRestoreItems = restorePurchasedItems;
    restorePurchasedPlanes = true;
    CheckAddItemsFromCloud();
}

// Products from elsewhere

void IAPManager::AddSkuFromOtherSource(std::string_view sku) {
    const IAPSkuItem* item = IAPSku::FindItem(sku);
    if (!item) return;
    if (instance) instance->KeepOwned(*item);
    // Outside the base the product is queued, and Update grants it after the return. In the base,
    // or when there is no manager to hold a queue, it is granted at once.
    if (instance && !InOwnBase()) {
        instance->currRestoreItems.push_back(item->sku);
    } else {
        PurchaseGrants::OnPurchasedItem(*item);
    }
}

void IAPManager::AddFreeBonusItemFromOtherSource() {
    if (!instance) return;
    ++instance->addNextFreeBonusItemsCnt;
    RefreshButtons();
}

void IAPManager::CheckAddItemsFromCloud() {
    // Called from the start, from Update and on entering a base, so it may come several times for
    // one list; checkingAddItemsFromCloud lets a single routine wait for it.
    if (!instance || instance->checkingAddItemsFromCloud || CloudSave_UserSession::add_sku_items.empty()) return;
    if ((instance->store && instance->waitingForInitialize) || !InOwnBase()) return;
    instance->Run(instance->AddItemsFromCloud());
}

Routine IAPManager::AddItemsFromCloud() {
    checkingAddItemsFromCloud = true;
    co_await Seconds(3);
    // Waits for a free screen, but gives up as soon as the base is left.
    co_await Until([] { return !InOwnBase() || (!MessageBox::IsOpen() && !BaseMenu::IsOpenedAnyBaseWindow()); });
    // Cleared before the test below, so that the next entry can start over. From here on the
    // routine does not wait again, so a second one cannot run in between.
    checkingAddItemsFromCloud = false;
    // Gone from the base by now: the list waits for the next entry.
    if (!InOwnBase() || CloudSave_UserSession::add_sku_items.empty()) co_return;

    // The server's name for the batch, or its text when it gave none.
    const std::string batch = CloudSave_UserSession::add_sku_items_id.empty() ? CloudSave_UserSession::add_sku_items
                                                                              : CloudSave_UserSession::add_sku_items_id;
    // How far an earlier run came with this batch. With the list "a;b;c" and a kept count of 1, a
    // is passed over at index 0, and b and c are granted.
    const size_t given = ServerGrantsGiven(batch);
    bool prize = false;
    bool freeChoice = false;
    std::string lines;
    const auto fields = Split(CloudSave_UserSession::add_sku_items, ';');
    for (size_t i = 0; i < fields.size(); ++i) {
        std::string_view sku = Trim(fields[i]);
        // The mark is seven characters long and is taken off before the lookup. It is read before
        // given entries are skipped, so a batch that is resumed still gets the wording for a
        // prize.
        if (sku.size() >= 7 && EqualsIgnoringCase(sku.substr(0, 7), "(prize)")) {
            sku.remove_prefix(7);
            prize = true;
        }
        // Given to a career before a kill kept the server from forgetting them.
        if (i < given) continue;
        // Counted in the same write as the career that holds it.
        Preferences::SetString(kServerGrantsKey, fmt::format("{}|{}", batch, i + 1));
        if (sku == "*") {
            AddFreeBonusItemFromOtherSource();
            freeChoice = true;
            lines += "\n" + Trl::Get("tCloudAnyPremiumItemName");
        } else {
            // One that the catalogue lacks is logged by the lookup and leaves an empty line.
            const IAPSkuItem* item = IAPSku::FindItem(sku);
            if (item) AddSkuFromOtherSource(item->sku);
            lines += "\n" + (item ? ProductTexts::GetName(item->sku) : "");
        }
        Preferences::Flush();
    }
    // Emptied before the server is asked, so that a check made while the request is under way does
    // not hand out the same list again.
    CloudSave_UserSession::add_sku_items.clear();
    ServerWWW::ResetAddSkuItems(CloudSave_UserSession::add_sku_items_id, [batch](bool forgotten) {
        // The count may go once the server has forgotten the batch, and only if it still belongs
        // to this batch: a newer one may have written its own by then. The bar in the prefix keeps
        // "b7" from matching "b70|1". If the server has not forgotten, the count stays, and a list
        // sent again under the same name is passed over as given.
        if (!forgotten || Preferences::GetString(kServerGrantsKey).rfind(batch + "|", 0) != 0) return;
        Preferences::DeleteKey(kServerGrantsKey);
        Preferences::Flush();
    });
    // Empty when the whole batch had been given before: then nothing is said.
    if (lines.empty()) co_return;
    std::string message = Trl::Get(prize ? "tInfoTournamentPrizeFromCloud" : "tInfoRestoredSkuItemsFromCloud") + lines;
    if (freeChoice) message += "\n" + Trl::Get("tCloudConsumeAnyPremiumItemMessage");
    ShowInfoWindow(message, true);
}

size_t IAPManager::ServerGrantsGiven(std::string_view batch) {
    const std::string kept = Preferences::GetString(kServerGrantsKey);
    if (kept.empty()) return 0;
    // Searched from the end, because the batch can be the list's own text and hold a bar itself:
    // "a|b|2" is batch "a|b" with 2 given.
    const size_t bar = kept.rfind('|');
    const auto count = bar == std::string::npos ? std::nullopt : ParseInt(std::string_view(kept).substr(bar + 1));
    // An unreadable or negative count is treated like none, so the batch starts from its first
    // entry.
    if (!count || *count < 0) {
        Log::Warning("IAP: the server's products given so far, '{}', are damaged and left out", kept);
        return 0;
    }
    // A count kept for another batch says nothing about this one, which starts at 0.
    return std::string_view(kept).substr(0, bar) == batch ? static_cast<size_t>(*count) : 0;
}

// The waiting purchases

std::vector<IAPManager::Waiting> IAPManager::ReadWaiting() {
    std::vector<Waiting> waiting;
    const std::string text = Preferences::GetString(kWaitingKey);
    // Entries are "transaction=sku", joined by ';': "t1=x;t2=y" gives two purchases in the order
    // in which they came.
    for (const std::string_view entry : Split(text, ';')) {
        if (entry.empty()) continue;
        const auto parts = Split(entry, '=');
        // A damaged entry is no purchase: it is logged and dropped, never granted.
        if (parts.size() != 2 || parts[0].empty() || !IAPSku::FindItem(parts[1])) {
            Log::Warning("IAP: the waiting purchase '{}' is damaged and left out", entry);
            continue;
        }
        waiting.push_back({std::string(parts[0]), std::string(parts[1])});
    }
    return waiting;
}

// Replaces the whole list, so callers read it first and change their copy. Nothing is flushed
// here; the caller does that when the rest of its change is in place. An empty list removes the
// key.
void IAPManager::WriteWaiting(const std::vector<Waiting>& waiting) {
    std::string text;
    for (const auto& [transaction, sku] : waiting)
        text += fmt::format("{}{}={}", text.empty() ? "" : ";", transaction, sku);
    if (text.empty()) {
        Preferences::DeleteKey(kWaitingKey);
    } else {
        Preferences::SetString(kWaitingKey, text);
    }
}

void IAPManager::OnProcessed(const std::string& sku, const std::string& transaction) {
    // A report that names no product is finished and ignored.
    if (sku.empty()) return store->Complete(transaction);
    // A consumable that turns up during a restore takes the ordinary way below, since it is paid
    // out once for each transaction and not for being owned.
    if (const IAPSkuItem* item = restoringTransactions ? IAPSku::FindItem(sku) : nullptr; item && !item->consumable) {
        // Handed back by a restore: owned already, and granted in the base as the owned list is.
        OnIAPRestored(item->sku);
        return store->Complete(transaction);
    }
    std::vector<Waiting> waiting = ReadWaiting();
    // Compared by transaction, not by sku: the same report coming twice is kept once, while two
    // purchases of the same consumable both count.
    const bool known =
        std::ranges::any_of(waiting, [&](const Waiting& entry) { return entry.transaction == transaction; });
    const IAPSkuItem* item = IAPSku::FindItem(sku);
    if (!known && item) {
        // Kept before the store is told, so that a kill in between leaves it in one of the two.
        waiting.push_back({transaction, item->sku});
        WriteWaiting(waiting);
        Purchases::AddInAppPurchaseLog(item->sku);
        Preferences::Flush();
        KeepOwned(*item);
    }
    if (!item) Log::Error("OnPurchasedItem - not found sku {}", sku);
    // Told to the store in every case that gets here: newly kept, already waiting, or naming a
    // product that the catalogue lacks.
    store->Complete(transaction);

    // A report that does not answer the running request, such as one left from an earlier run,
    // ends here. It is in the waiting list, and Update grants it.
    if (!requestingPurchase || sku != purchasingSku) return;
    requestingPurchase = false;
    if (!item || !InOwnBase()) {
        // The grant follows in the base, without a word.
        purchaseCallback = {};
        return HideInfoWindow();
    }
    OnPurchaseGranted(item->sku);
}

void IAPManager::OnPurchaseGranted(const std::string& sku) {
    // Granted before the callback and the buttons, so that both already find the product in the
    // career.
    GrantWaiting();
    // The callback is taken out of the field before it runs, so one that starts another purchase
    // does not have its successor wiped. It runs here or in OnClosePurchasingInfo, depending on
    // the flag.
    if (purchaseCallback && !purchaseCallbackAfterCloseInfo) std::exchange(purchaseCallback, {})(sku);
    ShowInfoWindow(Trl::GetFormat("tIAPurchasedInfo", ProductTexts::GetName(sku)), true);
    // Noted and not given at once, because the window has just been filled with the word on the
    // purchase.
    if (promotion && promotion->promoSku == sku) addFreeBonusItem = true;
    RefreshButtons();
}

void IAPManager::GrantWaiting() {
    // Purchases are struck off, granted and flushed one by one, so a run that ends halfway leaves
    // the remaining ones waiting.
    for (const Waiting& entry : ReadWaiting()) {
        // Struck off in the same write as the career that holds it.
        std::vector<Waiting> rest = ReadWaiting();
        std::erase_if(rest, [&](const Waiting& other) { return other.transaction == entry.transaction; });
        WriteWaiting(rest);
        // The lookup needs no test, as ReadWaiting has dropped entries whose sku is not in the
        // catalogue.
        PurchaseGrants::OnPurchasedItem(*IAPSku::FindItem(entry.sku));
        Preferences::Flush();
    }
}

void IAPManager::OnFailed(const std::string& sku) {
    // A failure of some other product must not end the request that is running. For the matching
    // one the callback is dropped uncalled.
    if (!requestingPurchase || sku != purchasingSku) return;
    requestingPurchase = false;
    purchaseCallback = {};
    HideInfoWindow();
}

// Restoring on request

void IAPManager::OnIAPRestored(const std::string& sku) {
    const IAPSkuItem* item = IAPSku::FindItem(sku);
    if (!item) return;
    KeepOwned(*item);
    // Only queued here, and once for each sku, since the store may name a product both as owned
    // and in a restore. Update grants it in the base.
    if (!std::ranges::count(currRestoreItems, item->sku)) currRestoreItems.push_back(item->sku);
}

void IAPManager::KeepOwned(const IAPSkuItem& item) {
    // Only what is bought once is granted again at each entry into the base; gold would pay out each time.
    if (!item.consumable && !std::ranges::count(restorePurchasedItems, item.sku))
        restorePurchasedItems.push_back(item.sku);
}

bool IAPManager::CanShowManualRestoreButton() {
    return IsInitializationFinished() && !instance->restored && instance->store && instance->storeReady &&
           instance->store->RestoresOnRequest();
}

void IAPManager::OnManualRestore() {
    if (!instance) return;
    instance->RestoreItems();
    // Set at once and not when the answer comes, which takes the restore button away after the
    // first use.
    instance->restored = true;
}

void IAPManager::RestoreItems() {
    if (!store || !store->RestoresOnRequest()) return;
    ShowInfoWindow(Trl::Get("tIAPRestoringPurchasesInfo"), false);
    // Set before the store is asked, so that OnProcessed knows reports that come straight away as
    // restored products and not as new purchases.
    restoringTransactions = true;
    store->Restore();
}

void IAPManager::OnTransactionsRestored() {
    // An end that is reported without a restore having been asked for does nothing.
    if (std::exchange(restoringTransactions, false)) OnIAPRestoreFinished();
}

void IAPManager::OnIAPRestoreFinished() {
    restored = true;
    if (!store->RestoresOnRequest()) return;
    HideInfoWindow();
    // The message is left to Update, which chooses its wording by whether anything has been
    // queued.
    showRestoredInfo = true;
}

Routine IAPManager::ShowRestoredItems(std::vector<std::string> skus) {
    // Pages through the names, one window after another: 12 products make pages of 5, 5 and 2, the
    // first two ending in "...". The routine waits for each page to be closed before it fills the
    // next.
    for (auto next = skus.begin(); next != skus.end();) {
        std::string text = Trl::Get("tIAPManualRestoreMsgRestoredItems");
        for (int shown = 0; shown < kRestoredNamesAPage && next != skus.end(); ++shown, ++next)
            text += "\n   " + ProductTexts::GetName(*next);
        if (next != skus.end()) text += "\n   ...";
        ShowInfoWindow(text, true);
        if (next == skus.end()) co_return;
        co_await Until([] { return !IsShowingInfoWindow(); });
    }
}

void IAPManager::GrantPromoCodes() const {
    const auto& codes = Purchases::GetAddPromoSku();
    // Runs from the end because used codes are removed by index on the way: taking out number 3
    // leaves numbers 0 to 2 where they were.
    for (int i = static_cast<int>(codes.size()) - 1; i >= 0; --i) {
        const IAPSkuItem* item = IAPSku::FindItem(codes[static_cast<size_t>(i)]);
        if (!item) continue;
        // A code that does not suit this nation or mode is passed over but not removed, so it can
        // still be used when the base is entered with a career that it fits.
        if (const IAPPlaneInfo* plane = item->Plane(); plane && plane->nation != Player::nation) continue;
        if (item->grant == eGrant::kamikaze && Player::nation != eNation::jap) continue;
        if (item->advancedModeOnly && Player::basicMode) continue;
        const std::string sku = item->sku;
        AddSkuFromOtherSource(sku);
        Purchases::RemovePromoSku(i);
        Log::Info("used promo code {}", sku);
    }
}

// Buying

void IAPManager::BuySku(std::string_view sku, Callback callback, bool afterClosingInfo) {
    // Requests that cannot be served, because there is no manager, a purchase is running or the
    // sku is unknown, are dropped without calling back.
    if (!instance || instance->requestingPurchase || !IAPSku::FindItem(sku)) return;
    // The sku is copied into a string of its own, because the routine goes on after the caller's
    // text may be gone.
    instance->Run(instance->Buy(std::string(sku), std::move(callback), afterClosingInfo));
}

Routine IAPManager::Buy(std::string sku, Callback callback, bool afterClosingInfo) {
    co_await NextFrame();
    // Two requests within that frame: the first one buys.
    if (requestingPurchase) co_return;
    // Tested before gold and store, so a free choice can be used even where the store has not
    // answered.
    if (addNextFreeBonusItemsCnt > 0) {
        // A free choice is spent on this product instead of money, and the caller hears nothing.
        GrantFreeChoice(IAPSku::FindItem(sku)->sku);
        co_return;
    }
    if (Platform::inappsForGold) {
        BuyForGold(IAPSku::FindItem(sku)->sku, std::move(callback), afterClosingInfo);
        co_return;
    }
    if (waitingForInitialize || !store || !storeReady) {
        ShowInfoWindow(Trl::Get("tIAPNotInitializedProperly"), true);
        co_return;
    }
    // The whole request is noted before the store is asked, so that an answer given from within
    // Purchase already finds it.
    requestingPurchase = true;
    purchaseCallback = std::move(callback);
    purchaseCallbackAfterCloseInfo = afterClosingInfo;
    // The catalogue's own sku is kept, because OnProcessed and OnFailed compare the store's report
    // with this text exactly.
    purchasingSku = IAPSku::FindItem(sku)->sku;
    const std::string name = ProductTexts::GetName(purchasingSku);
    // Shown without a close button: the window goes, or gets its button, when the store's report
    // arrives.
    ShowInfoWindow(Trl::GetFormat("tIAPurchasingInfo", name), false);
    store->Purchase(purchasingSku, name);
}

void IAPManager::BuyForGold(const std::string& sku, Callback callback, bool afterClosingInfo) {
    const int price = IAPSku::GoldPrice(sku);
    // Too little gold: nothing is taken, and nothing is said.
    if (Player::GetGold() < price) return HideInfoWindow();
    // Payment, log and product all come before the save, so the career is not saved with the gold
    // gone and the product missing.
    Player::AddGold(-price);
    Purchases::AddInAppPurchaseLog(sku);
    AddSkuFromOtherSource(sku);
    Player::SaveImmediatelyAfterImportantChange();
    Preferences::Flush();
    purchaseCallback = std::move(callback);
    purchaseCallbackAfterCloseInfo = afterClosingInfo;
    purchasingSku = sku;
    // Ends like a purchase from the store, with the same message and callback. requestingPurchase
    // is not needed, as nothing here waits.
    OnPurchaseGranted(sku);
}

void IAPManager::GrantFreeChoice(const std::string& sku) {
    // Taken off before the product is granted and the career saved, so one choice gives one
    // product.
    --addNextFreeBonusItemsCnt;
    AddSkuFromOtherSource(sku);
    Player::SaveImmediatelyAfterImportantChange();
    ShowInfoWindow(Trl::GetFormat("tIAPInfoChosenBonusAnyItem", ProductTexts::GetName(sku)), true);
    RefreshButtons();
}

void IAPManager::RefreshButtons() {
    for (IAP_click_Purchase* button : Scene::FindAll<IAP_click_Purchase>()) button->UpdatePrice();
}

// The word on a purchase

bool IAPManager::IsShowingInfoWindow() {
    return instance && instance->infoWindow && instance->infoWindow->IsActiveSelf();
}

void IAPManager::ShowInfoWindow(std::string_view text, bool closeButton) {
    // Without a window there is nothing to show, and IsShowingInfoWindow stays false, so whatever
    // waits for a close goes on at once.
    if (!infoWindow) return;
    // One window serves every message here, so a new text replaces the one that is showing.
    if (infoWindowText) SetText(infoWindowText.Get(), std::string(text));
    infoWindow->SetActive(true);
    SetActive(infoWindowButtonClose, closeButton);
}

void IAPManager::HideInfoWindow() {
    SetActive(infoWindow, false);
}

void IAPManager::OnClosePurchasingInfo() {
    // Hidden first, so that what the callback opens is not under it.
    HideInfoWindow();
    // Reached by closing the window, not by HideInfoWindow, so a purchase that fails does not call
    // back. The callback is emptied before it runs, and closing a later message does not call it
    // again.
    if (purchaseCallback && purchaseCallbackAfterCloseInfo) std::exchange(purchaseCallback, {})(purchasingSku);
}

}  // namespace dovrask
