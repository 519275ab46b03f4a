/*
 * Keeps purchases and gifts in the player's common record and answers from it what is owned.
 * Product ids pass through AddSku, which saves at once, while the flags and the purchase log are
 * only changed in memory.
 */
#include "career/account/purchases.h"

#include "engine/core/encoding.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/game_config.h"
#include "foundation/storage/record_fields.h"
#include "shop/ads/ads_manager.h"

namespace dovrask {
namespace {

/// These come from a server, and a separator in one would shift the rest of the record.
void AddSku(std::vector<std::string>& list, std::string_view sku) {
    if (Contains(sku, ";")) return Log::Error("The product id '{}' cannot be stored", sku);
    list.emplace_back(sku);
    Player::SaveCommonChange();
}

}  // namespace

void Purchases::SetPurchasedRemovedAds() {
    Player::Common().showAdsMode = eShowAdsMode::notShow;
    Player::RaiseChangesCounter();
}

bool Purchases::HasRemovedAds() {
    if (Platform::noAds()) return true;
    // Testers see the ads that they bought away.
    if (AdsManager::testMode) return false;
    const eShowAdsMode mode = Player::Common().showAdsMode;
    // Players in this mode depend on the configuration: ads count as removed unless the setting
    // turns interstitials on for them.
    if (mode == eShowAdsMode::dontShowOldVersion)
        return !GameConfig::GetConfigValueAsBool("ShowOldVersionInterstitials");
    return mode == eShowAdsMode::notShow;
}

void Purchases::SetPurchasedColorEditor() {
    Player::Common().purchasedColorEditor = 1;
    Player::RaiseChangesCounter();
}

void Purchases::AddInAppPurchaseLog(std::string_view sku) {
    // Whatever is neither of the first two platforms is logged as GOOGLE.
    const char* store = Platform::amazon() ? "AMAZON" : Platform::udp() ? "UDP" : "GOOGLE";
    const std::string entry =
        FieldWriter('|').Add(sku, store, Player::nation, Player::GetTotalFinishedMissions()).Joined();
    // Base64 contains neither "|" nor ";", so an entry cannot break up the list that it is stored
    // in.
    Player::Common().inAppPurchasesLog.push_back(ToBase64(entry));
}

void Purchases::AddPurchasedPlaneSku(std::string_view sku) {
    // A plane is listed once, whereas the same promotional gift may wait several times.
    if (!HavePurchasedPlaneSku(sku)) AddSku(Player::Common().purchasedPlanes, sku);
}

void Purchases::AddPromoSku(std::string_view sku) {
    AddSku(Player::Common().addPromoSku, sku);
}

void Purchases::RemovePromoSku(std::string_view sku) {
    // An unknown id gives the length of the list as its index. With three gifts waiting that is 3,
    // which the overload below turns away as out of range.
    RemovePromoSku(static_cast<int>(std::ranges::find(GetAddPromoSku(), sku) - GetAddPromoSku().begin()));
}

void Purchases::RemovePromoSku(int idx) {
    std::vector<std::string>& waiting = Player::Common().addPromoSku;
    if (idx < 0 || idx >= std::ssize(waiting)) return;
    waiting.erase(waiting.begin() + idx);
    Player::SaveCommonChange();
}

}  // namespace dovrask
