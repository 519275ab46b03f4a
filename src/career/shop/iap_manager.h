#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "career/shop/promotion.h"
#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "shop/iap/store.h"

namespace dovrask {

struct IAPSkuItem;

/// The one way in which the game buys anything. It starts the store, runs a purchase from the button to the grant,
/// and grants only while the career's own base is up: what is bought elsewhere waits in the preference store, so
/// that a purchase that the store confirmed is never lost, however the game ends, and never granted twice.
class IAPManager final : public Component {
public:
    static void Describe(TypeBuilder<IAPManager>& type);

    using Callback = std::function<void(const std::string& sku)>;

    /// The store for the manager to take when none was installed: the build's own.
    static inline std::function<std::unique_ptr<Store>()> storeOfTheBuild;
    /// A store of a test's own, before the manager is made.
    static void Install(std::unique_ptr<Store> store);

    /// `callback` hears the product once it was granted; with `afterClosingInfo`, once the player closed the word.
    static void BuySku(std::string_view sku, Callback callback = {}, bool afterClosingInfo = false);
    static bool IsShowingInfoWindow();
    static bool IsInitializationFinished() { return instance && !instance->waitingForInitialize; }
    static bool IsInitializationFinishedValid();
    /// The store's price, or "" while it has none.
    static std::string GetRealPriceInfo(std::string_view sku);
    /// The promotion chosen at this entry into the base, if one runs.
    static const Promotion* GetActivePromotion() {
        if (!instance) return nullptr;
        const std::optional<Promotion>& chosen = instance->promotion;
        return chosen ? &*chosen : nullptr;
    }

    /// The purchases that wait for the base, kept in the store as "transaction=product;...".
    static constexpr std::string_view kWaitingKey = "IAPWaitingGrants";
    struct Waiting {
        std::string transaction;
        std::string sku;
        bool operator==(const Waiting&) const = default;
    };
    /// What waits, as the store keeps it; an entry that names no product of the catalogue is left out.
    static std::vector<Waiting> ReadWaiting();
    static void WriteWaiting(const std::vector<Waiting>& waiting);
    /// How much of the server's batch of products was given, as "batch|fields", until the server forgot the batch.
    static constexpr std::string_view kServerGrantsKey = "IAPServerGrantsGiven";
    /// The fields of that batch given so far; 0 for another batch.
    static size_t ServerGrantsGiven(std::string_view batch);

    /// Grants a product that came from elsewhere than the store: in the base now, else at the next entry.
    static void AddSkuFromOtherSource(std::string_view sku);
    /// One more free choice: the next purchase gives its product without the store.
    static void AddFreeBonusItemFromOtherSource();
    static bool IsNextPurchaseFreeBonusItem() { return instance && instance->addNextFreeBonusItemsCnt > 0; }
    /// Grants the products that the server lists for the account once the base is idle, and has it forget them.
    static void CheckAddItemsFromCloud();

    /// Where the store gives back what was bought only on request: the settings' button, until it was used.
    static bool CanShowManualRestoreButton();
    static void OnManualRestore();

    static void Forget();

    static inline Ref<IAPManager> instance;

private:
    void WhenCreated() override;
    void WhenStarted() override { Run(StartUp()); }
    void WhenDestroyed() override;
    void Update() override;
    Routine StartUp();
    Routine Buy(std::string sku, Callback callback, bool afterClosingInfo);
    Routine AddItemsFromCloud();
    void GrantFreeChoice(const std::string& sku);
    void BuyForGold(const std::string& sku, Callback callback, bool afterClosingInfo);

    void OnProcessed(const std::string& sku, const std::string& transaction);
    void OnFailed(const std::string& sku);
    void OnIAPRestored(const std::string& sku);
    void KeepOwned(const IAPSkuItem& item);
    void RestoreItems();
    void OnTransactionsRestored();
    void OnIAPRestoreFinished();
    Routine ShowRestoredItems(std::vector<std::string> skus);
    void OnPurchaseGranted(const std::string& sku);
    void OnSceneLoaded();
    /// Whether the store sells the colour editor, as the configuration says at the start and after each download.
    static void ReadColorEditorSale();
    void GrantWaiting();
    void GrantPromoCodes() const;
    void GiveBonus();
    static bool InOwnBase();
    static void RefreshButtons();

    void ShowInfoWindow(std::string_view text, bool closeButton);
    void HideInfoWindow();
    void OnClosePurchasingInfo();

    Ref<Object> infoWindow;
    Ref<TextMesh> infoWindowText;
    Ref<Object> infoWindowButtonClose;

    std::unique_ptr<Store> store;
    bool waitingForInitialize = true;
    bool storeAnswered = false;
    bool storeReady = false;
    bool restorePurchasedPlanes = false;
    bool restored = false;               // asked for once, which hides the settings' button
    bool restoringTransactions = false;  // what the store hands over meanwhile is owned
    bool showRestoredInfo = false;
    std::vector<std::string> restorePurchasedItems;  // bought once, known to be owned in this run
    std::vector<std::string> currRestoreItems;       // to grant again in the base
    bool requestingPurchase = false;
    Callback purchaseCallback;
    bool purchaseCallbackAfterCloseInfo = false;
    std::string purchasingSku;
    std::optional<Promotion> promotion;
    bool addFreeBonusItem = false;
    int addNextFreeBonusItemsCnt = 0;  // free choices, for this run only
    bool checkingAddItemsFromCloud = false;
};

}  // namespace dovrask
