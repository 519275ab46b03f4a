/*
 * Turns a bought product into changes on the career, and answers whether a product bought once is
 * owned and whether a planes pack still pays off. A purchase enters through OnPurchasedItem, which
 * filters out repeats and saves, and Grant picks the effect by the product's kind. Premium planes
 * and planes packs go onto the purchased list in Purchases before the career itself is touched.
 * RestorePurchasedPlanes later replays that list, so a plane bought while flying for one nation
 * reaches a career of its own nation.
 */
#include "career/shop/purchase_grants.h"

#include <algorithm>

#include "career/account/purchases.h"
#include "career/base/base_structures.h"
#include "career/base/orders.h"
#include "engine/core/log.h"
#include "records/player.h"
#include "records/premium.h"

namespace dovrask {
namespace {

bool IsOwnNation(eNation nation) {
    return nation == Player::nation;
}

bool OwnsPlane(const IAPPlaneInfo& plane) {
    return IsOwnNation(plane.nation) && Player::GetPlayerPlane(plane.prefabID) != nullptr;
}

// A count of zero or less adds nothing.
void AddTokens(int token, int count) {
    for (int i = 0; i < count; ++i) Premium::AddToken(static_cast<eToken>(token));
}

/// The premium planes that a pack covers: every nation's, or one's.
bool InScope(const IAPSkuItem& pack, const IAPSkuItem& item) {
    // A negative customValInt stands for every nation. With 2, a plane is covered when its nation
    // converts to 2; with -1, each premium plane that has plane data is.
    const IAPPlaneInfo* plane = item.Plane();
    return item.grant == eGrant::premiumPlane && plane &&
           (pack.customValInt < 0 || ToInt(plane->nation) == pack.customValInt);
}

struct Remainder {
    bool someBought = false;
    int cents = 0;  // of the planes that are not bought
};

// Adds up what the nation's missing planes cost when bought one by one. With planes at 299, 399
// and 499 cents and the first one bought, someBought is true and cents is 898.
Remainder RemainderOf(int nation) {
    Remainder remainder;
    for (const IAPSkuItem& item : IAPSku::GetAllItems()) {
        if (item.grant != eGrant::premiumPlane || ToInt(item.Plane()->nation) != nation) continue;
        if (Purchases::HavePurchasedPlaneSku(item.sku)) {
            remainder.someBought = true;
        } else {
            remainder.cents += item.Cents();
        }
    }
    return remainder;
}

}  // namespace

void PurchaseGrants::OnPurchasedItem(const IAPSkuItem& item) {
    Log::Info("OnPurchasedItem {}", item.sku);
    // Consumables skip the ownership test, which would log an error for them. A premium plane of
    // another nation never counts as owned by this career, so it is still granted and thereby
    // recorded for careers of that nation.
    if (item.consumable || !IsNonConsumablePurchased(item.sku)) Grant(item);
    Player::SaveImmediatelyAfterImportantChange();
}

void PurchaseGrants::Grant(const IAPSkuItem& item) {
    switch (item.grant) {
        case eGrant::gold: return Player::AddGold(item.customValInt);
        case eGrant::bombers: return AddTokens(IAPSku::kCallBombers, item.customValInt);
        case eGrant::fighters: return AddTokens(IAPSku::kCallFighters, item.customValInt);
        case eGrant::kamikaze: return AddTokens(IAPSku::kUseKamikaze, item.customValInt);
        case eGrant::pack:
            if (const IAPBoostersTokensPack* pack = item.Pack()) {
                for (const int booster : pack->boosters)
                    Premium::AddBooster(static_cast<eBooster>(booster), pack->boostersTimeMinutes);
                for (const TokenCount& token : pack->tokens) AddTokens(token.token, token.count);
                // Experience is paid in advanced mode alone; the boosters and tokens above are
                // given in any mode.
                if (Player::advancedMode) Player::AddExp(pack->addExperiencePoints);
            }
            return;
        case eGrant::premiumMode: return Premium::AddPremiumModeDays(item.customValInt);
        case eGrant::withdrawFromTheBank: return Premium::WithdrawGoldFromTheBank();
        case eGrant::colorEditor: return Purchases::SetPurchasedColorEditor();
        case eGrant::removeAds: return Purchases::SetPurchasedRemovedAds();
        case eGrant::plane: return GrantPlane(item);
        case eGrant::premiumPlane: return GrantPremiumPlane(item);
        case eGrant::premiumPlanesPack: return GrantPlanesPack(item);
    }
}

void PurchaseGrants::GrantPlane(const IAPSkuItem& item) {
    const IAPPlaneInfo* plane = item.Plane();
    // A plane that the career already has ends the grant here, before the gold, silver and
    // building upgrades, so a second grant pays nothing.
    if (!plane || !IsOwnNation(plane->nation) || Player::GetPlayerPlane(plane->prefabID)) return;
    Player::AddInAppPlayerPlane(plane->prefabID);
    if (Player::basicMode) return Player::AddGold(plane->addGold_basicMode);
    Player::AddSilver(plane->addSilver);
    Player::UpgradeStructure(eBuilding::hangar);
    Player::UpgradeStructure(eBuilding::barracks);
    BaseStructures::Apply();
}

void PurchaseGrants::GrantPremiumPlane(const IAPSkuItem& item) {
    const IAPPlaneInfo* plane = item.Plane();
    if (!plane) return;
    // Recorded before the nation is checked, since a plane of another nation adds nothing to this
    // career but must be found when one of its own nation is restored.
    Purchases::AddPurchasedPlaneSku(item.sku);
    if (!IsOwnNation(plane->nation) || Player::GetPlayerPlane(plane->prefabID)) return;
    Player::AddInAppPlayerPlane(plane->prefabID);
    if (Player::basicMode) return;
    // One hangar at most, even when one is not enough; barracks until every pilot has a bed.
    if (Player::GetBuildingsCount(eBuilding::hangar) * Player::planesInHangar < Player::GetPlanesCount())
        Orders::AddBuilding(eBuilding::hangar);
    // Repeats until the beds suffice: with 2 barracks of 4 beds and 10 pilots, 8 is too few, one
    // barrack is added and 12 ends the loop. It depends on AddBuilding raising the count that
    // GetBuildingsCount returns.
    while (Player::GetBuildingsCount(eBuilding::barracks) * Player::pilotsInBarrack < Player::GetPilotsCount())
        Orders::AddBuilding(eBuilding::barracks);
}

void PurchaseGrants::GrantPlanesPack(const IAPSkuItem& pack) {
    // The pack is listed itself, and each plane in its scope is then listed too by
    // GrantPremiumPlane, so single planes also test as bought.
    Purchases::AddPurchasedPlaneSku(pack.sku);
    for (const IAPSkuItem& item : IAPSku::GetAllItems()) {
        if (InScope(pack, item)) GrantPremiumPlane(item);
    }
}

bool PurchaseGrants::IsNonConsumablePurchased(std::string_view sku) {
    const IAPSkuItem* item = IAPSku::FindItem(sku);
    if (!item) return false;
    if (item->grant == eGrant::removeAds) return Purchases::HasRemovedAds();
    if (item->grant == eGrant::colorEditor) return Purchases::HasPurchasedColorEditor();
    // Products with plane data are judged by the planes in this career, not by the purchased list,
    // so a premium plane bought with another career reads as not owned until it is restored.
    if (const IAPPlaneInfo* plane = item->Plane()) return OwnsPlane(*plane);
    if (item->grant == eGrant::premiumPlanesPack) {
        if (Purchases::HavePurchasedPlaneSku(item->sku)) return true;
        const auto all = IAPSku::GetAllItems();
        // A pack also counts as owned once each plane it covers has been bought singly. Planes out
        // of scope pass the test, so they cannot hold it back.
        return std::ranges::all_of(all, [item](const IAPSkuItem& plane) {
            return !InScope(*item, plane) || Purchases::HavePurchasedPlaneSku(plane.sku);
        });
    }
    Log::Error("IAPSku.IsNonConsumablePurchased - unknown/or consumable sku {}", sku);
    return false;
}

bool PurchaseGrants::IsNonConsumablePackUnprofitable(std::string_view sku) {
    const IAPSkuItem* pack = IAPSku::FindItem(sku);
    if (!pack || pack->grant != eGrant::premiumPlanesPack) return false;
    if (pack->customValInt >= 0) {
        const Remainder remainder = RemainderOf(pack->customValInt);
        // Something must be bought already, or a pack would be flagged merely for its price. With
        // 898 cents left, a pack at 999 is unprofitable; at exactly 898 it is not.
        return remainder.someBought && remainder.cents < pack->Cents();
    }
    bool someBought = false;
    int cheapest = 0;
    for (const IAPSkuItem& nationPack : IAPSku::GetAllItems()) {
        if (nationPack.grant != eGrant::premiumPlanesPack || nationPack.customValInt < 0) continue;
        if (IsNonConsumablePurchased(nationPack.sku)) continue;
        const Remainder remainder = RemainderOf(nationPack.customValInt);
        someBought |= remainder.someBought;
        // Takes the cheaper way to complete each nation. If one nation lacks 598 cents of planes
        // and another 1497, with nation packs at 999, the sum is 598 + 999 = 1597, which makes a
        // pack for all nations at 1999 unprofitable.
        cheapest += std::min(nationPack.Cents(), remainder.cents);
    }
    return someBought && cheapest < pack->Cents();
}

void PurchaseGrants::RestorePurchasedPlanes() {
    // A pack adds its planes to the list while it is walked; they are visited too, and change nothing more.
    const auto& bought = Purchases::GetPurchasedPlanes();
    for (size_t i = 0; i < bought.size(); ++i) {  // NOLINT(modernize-loop-convert): the list grows as it is walked
        // Copied, because granting a pack can append to the list and move its strings while this
        // one is in use.
        const std::string sku = bought[i];
        const IAPSkuItem* item = IAPSku::FindItem(sku);
        if (!item) continue;
        if (item->grant == eGrant::premiumPlanesPack) GrantPlanesPack(*item);
        if (item->grant == eGrant::premiumPlane) GrantPremiumPlane(*item);
    }
}

}  // namespace dovrask
