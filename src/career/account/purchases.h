#pragma once

#include "records/player.h"

namespace dovrask {

/// What the player has bought in the shop, for all nations. Whatever does not say that it saves leaves that to the
/// caller.
class Purchases {
public:
    static void SetPurchasedRemovedAds();
    static bool HasRemovedAds();
    static void SetPurchasedColorEditor();
    static bool HasPurchasedColorEditor() { return Player::Common().purchasedColorEditor > 0; }
    static void SetUsedFreeBonusItem(int id) { Player::Common().lastUsedFreeBonusItem = id; }
    static bool HaveUsedFreeBonusItem(int id) { return Player::Common().lastUsedFreeBonusItem >= id; }

    static void AddInAppPurchaseLog(std::string_view sku);
    static const std::vector<std::string>& GetInAppPurchaseLog() { return Player::Common().inAppPurchasesLog; }
    static bool HaveAnyInAppPurchases() { return !GetInAppPurchaseLog().empty(); }

    /// Saves.
    static void AddPurchasedPlaneSku(std::string_view sku);
    static bool HavePurchasedPlaneSku(std::string_view sku) { return std::ranges::count(GetPurchasedPlanes(), sku); }
    static const std::vector<std::string>& GetPurchasedPlanes() { return Player::Common().purchasedPlanes; }

    /// Gifts from promotional codes that wait to be granted. Changes save.
    static void AddPromoSku(std::string_view sku);
    static void RemovePromoSku(std::string_view sku);
    static void RemovePromoSku(int idx);
    static const std::vector<std::string>& GetAddPromoSku() { return Player::Common().addPromoSku; }

    static void DevTestResetRemovedAds() { Player::Common().showAdsMode = eShowAdsMode::show; }
    static void DevTestResetColorEditor() { Player::Common().purchasedColorEditor = 0; }
    static void DevTestResetInAppPurchasesLog() { Player::Common().inAppPurchasesLog.clear(); }
};

}  // namespace dovrask
