#pragma once

#include <string_view>

#include "shop/iap/iap_sku.h"

namespace dovrask {

/// What a bought product puts into the career in play, when a product that is bought once counts as owned, and when
/// a planes pack costs more than the planes that it would still add. Every grant of a product that is bought once is
/// harmless on a career that has it, since the owned list is granted again at each entry into the base.
class PurchaseGrants {
public:
    /// Grants a consumable, or a product bought once that this career lacks, and saves in either case.
    static void OnPurchasedItem(const IAPSkuItem& item);
    static bool IsNonConsumablePurchased(std::string_view sku);
    static bool IsNonConsumablePackUnprofitable(std::string_view sku);
    /// Gives this career the premium planes of its nation that were bought with any career. Does not save.
    static void RestorePurchasedPlanes();

private:
    static void Grant(const IAPSkuItem& item);
    static void GrantPlane(const IAPSkuItem& item);
    static void GrantPremiumPlane(const IAPSkuItem& item);
    static void GrantPlanesPack(const IAPSkuItem& item);
};

}  // namespace dovrask
