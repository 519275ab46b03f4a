#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/named_enum.h"
#include "foundation/nation.h"

namespace dovrask {

/// The shop's tabs. Products of `none` are sold only from other windows.
NAMED_ENUM(eShopCategory, none, bestsellers, goldAndPremium, planes, boostersAndTokens);
/// What buying a product puts into the career.
NAMED_ENUM(eGrant, gold, pack, bombers, fighters, kamikaze, premiumMode, withdrawFromTheBank, colorEditor, removeAds,
           plane, premiumPlane, premiumPlanesPack);

/// A plane that a product adds, with what comes along with a regular one.
struct IAPPlaneInfo {
    eNation nation = eNation::num;
    std::string prefabID;  // the plane type, as its model is named
    int addSilver = 0;
    int addGold_basicMode = 0;
};

/// Tokens and boosters are the career's kinds, which the shop knows by number.
struct TokenCount {
    int token = 0;
    int count = 1;
};

struct IAPBoostersTokensPack {
    int boostersTimeMinutes = 0;
    int addExperiencePoints = 0;
    std::vector<int> boosters;
    std::vector<TokenCount> tokens;
};

/// One product of the store.
struct IAPSkuItem {
    std::string sku;  // "sku_dovrask_" and a suffix
    bool consumable = false;
    bool advancedModeOnly = false;
    std::string priceOrg;  // in dollars, as "1.99$"
    std::string price;     // up to the first "/"
    std::string materialPath;
    eShopCategory uiCategory = eShopCategory::none;
    eGrant grant = eGrant::gold;
    int customValInt = 0;  // gold, days, a count, or the nation of a planes pack, -1 for all
    std::variant<std::monostate, IAPPlaneInfo, IAPBoostersTokensPack> customValObj;

    const IAPPlaneInfo* Plane() const { return std::get_if<IAPPlaneInfo>(&customValObj); }
    const IAPBoostersTokensPack* Pack() const { return std::get_if<IAPBoostersTokensPack>(&customValObj); }
    /// The price in cents; 0 for one that cannot be read.
    int Cents() const;
};

/// The catalogue of everything that the store sells, in a fixed order, built at its first use and kept for the run.
class IAPSku {
public:
    static constexpr std::string_view prefix = "sku_dovrask_";
    static constexpr int inAppBoostersTimeMinutes = 7 * 24 * 60;
    static constexpr int inAppTokenUpgradeCount = 5;
    static constexpr int inAppTokenLearnSkillCount = 3;
    static constexpr int inAppPlanesAddSilver = 2000;
    static constexpr int inAppPlanesAddGold_basicMode = 200;
    /// Gold a dollar, where products are paid with the career's gold.
    static constexpr int inappForGoldRatio = 300;
    /// The tokens that the token products give, as the career numbers them.
    static constexpr int kCallBombers = 41, kCallFighters = 42, kUseKamikaze = 47;

    /// Whether the colour editor is sold in the store rather than for gold; the configuration may say otherwise.
    static inline bool colorEditorAsInApp = true;

    static std::span<const IAPSkuItem> GetAllItems();
    /// Ignores case, and logs an id that it does not know.
    static const IAPSkuItem* FindItem(std::string_view sku);
    static bool IsConsumable(std::string_view sku);
    static bool IsPremiumModeSku(std::string_view sku) { return IsOfKind(sku, eGrant::premiumMode); }
    static bool IsPlanesPack(std::string_view sku) { return IsOfKind(sku, eGrant::premiumPlanesPack); }
    static bool IsKamikazeToken(std::string_view sku) { return IsOfKind(sku, eGrant::kamikaze); }
    /// The product that sells a plane of this type; "" and a logged line for none.
    static std::string FindSkuOfPlane(std::string_view objectName);
    static std::string GetPlanePrefabID(std::string_view sku);
    /// In dollars, with the product's "$" left out.
    static std::optional<int> ParseCents(std::string_view price);
    /// What a product costs where the career's gold pays for it: whole hundreds.
    static int GoldPrice(std::string_view sku);

    /// As when the program starts: built again at the next use.
    static void Forget();

private:
    static bool IsOfKind(std::string_view sku, eGrant grant);
};

}  // namespace dovrask
