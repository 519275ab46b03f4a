/*
 * Turns a product's sku into the words and the picture path that the shop shows: the catalogue
 * entry's kind of grant chooses the text and its values fill the formats. Each method looks the
 * product up anew and keeps no state, so a caller asks again when the text may have changed. A
 * product missing from the catalogue gives an empty text, except where a name was written for it.
 * A name or description that cannot be made for a known product is logged, and the bare sku is
 * returned.
 */
#include "career/shop/product_texts.h"

#include "career/shop/iap_manager.h"
#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "foundation/language/trl.h"
#include "missions/generation/mission_generator.h"
#include "records/player.h"
#include "records/player_plane.h"
#include "records/premium.h"
#include "shop/iap/iap_sku.h"

namespace dovrask {
namespace {

// Just these three lengths have words. A period of another length, say 30 days, reads "[UNKNOWN]"
// wherever a format takes it, until it gets a case here.
std::string PeriodText(int days) {
    switch (days) {
        case 365: return Trl::Get("tPM1year");
        case 14: return Trl::Get("tPM2weeks");
        case 3: return Trl::Get("tPM3days");
        default: return "[UNKNOWN]";
    }
}

// 0 means that the grant is no token, and GetMaterial uses it as its test. The cases must cover
// the same three grants whose result GetName and GetDescription cast to eToken.
int TokenOf(eGrant grant) {
    switch (grant) {
        case eGrant::bombers: return IAPSku::kCallBombers;
        case eGrant::fighters: return IAPSku::kCallFighters;
        case eGrant::kamikaze: return IAPSku::kUseKamikaze;
        default: return 0;
    }
}

}  // namespace

std::string ProductTexts::GetName(std::string_view sku, bool inclCount) {
    // A text written for this very sku wins over the formats below. It is tried before the
    // catalogue, so it also names a product that the catalogue lacks.
    if (const std::string key = fmt::format("tIAPName_{}", sku); Trl::Has(key)) return Trl::Get(key);
    const IAPSkuItem* item = IAPSku::FindItem(sku);
    if (!item) return "";
    const IAPPlaneInfo* plane = item->Plane();
    switch (item->grant) {
        case eGrant::gold: return Trl::GetFormat("tIAPName_GoldFormat", item->customValInt);
        case eGrant::plane:
            // A missing plane leaves the switch, so the log gets an error and the player sees the
            // sku instead of a null pointer being read.
            if (plane) return Trl::GetFormat("tIAPName_PlaneFormat", PlayerPlane::GetNameShort(plane->prefabID));
            break;
        case eGrant::premiumPlane:
            if (plane) return Trl::GetFormat("tIAPName_PremiumPlaneFormat", PlayerPlane::GetNameShort(plane->prefabID));
            break;
        case eGrant::premiumMode: return Trl::GetFormat("tIAPName_PremiumModeFormat", PeriodText(item->customValInt));
        case eGrant::bombers:
        case eGrant::fighters:
        case eGrant::kamikaze: {
            const std::string name = Premium::GetTokenName(static_cast<eToken>(TokenOf(item->grant)), false);
            return inclCount ? Trl::GetFormat("tIAPTokenNameMultipleCountFormat", name, item->customValInt)
                             : Trl::GetFormat("tIAPTokenNameFormat", name);
        }
        default: break;
    }
    Log::Error("Unknown name for {}", sku);
    return std::string(sku);
}

std::string ProductTexts::GetDescription(std::string_view sku, bool boostersTokensPreview) {
    const IAPSkuItem* item = IAPSku::FindItem(sku);
    if (!item) return "";
    const IAPPlaneInfo* plane = item->Plane();
    switch (item->grant) {
        case eGrant::gold: return Trl::GetFormat("tIAPDesc_GoldFormat", item->customValInt);
        case eGrant::plane:
            if (!plane) break;
            if (Player::basicMode) {
                return Trl::GetFormat("tIAPDesc_PlaneFormat_basicMode", PlayerPlane::GetName(plane->prefabID),
                                      plane->addGold_basicMode);
            } else {
                const int seats = PlayerPlane::GetPilotsCount(plane->prefabID);
                const std::string crew =
                    seats == 1 ? Trl::Get("tIAPPlane_OneCrew") : Trl::GetFormat("tIAPPlane_MultipleCrewFormat", seats);
                return Trl::GetFormat("tIAPDesc_PlaneFormat", PlayerPlane::GetName(plane->prefabID), crew,
                                      plane->addSilver);
            }
        case eGrant::premiumPlane:
            if (plane) return Trl::GetFormat("tIAPDesc_PremiumPlaneFormat", PlayerPlane::GetName(plane->prefabID));
            break;
        case eGrant::premiumMode:
            return Trl::GetFormat("tIAPDesc_PremiumModeFormat", PeriodText(item->customValInt),
                                  MissionGenerator::GetPremiumMissionOrModeGoldReward(false));
        case eGrant::pack: {
            const IAPBoostersTokensPack* pack = item->Pack();
            // A pack's description is found by its sku, and without pack data the experience reads
            // 0.
            std::string text = Trl::GetFormat(fmt::format("tIAPDesc_{}", sku), pack ? pack->addExperiencePoints : 0);
            return boostersTokensPreview ? text : text + ' ' + Trl::Get("tIAPDescr_pack_info");
        }
        case eGrant::bombers:
        case eGrant::fighters:
        case eGrant::kamikaze: return Premium::GetTokenDescription(static_cast<eToken>(TokenOf(item->grant)));
        // These grants have no value to fill in, so the sku alone picks the text. The switch has
        // no default: a grant without a case reaches the error below.
        case eGrant::withdrawFromTheBank:
        case eGrant::removeAds:
        case eGrant::colorEditor:
        case eGrant::premiumPlanesPack: return Trl::Get(fmt::format("tIAPDesc_{}", sku));
    }
    Log::Error("Unknown descr for {}", sku);
    return std::string(sku);
}

std::string ProductTexts::GetInfo(std::string_view sku, bool boostersTokensPreview) {
    if (!boostersTokensPreview) {
        // Outside a preview just the promoted product gets a line. The time left is taken at the
        // call, so the caller must ask again to make it count down.
        const Promotion* promotion = IAPManager::GetActivePromotion();
        return promotion && promotion->promoSku == sku ? promotion->Line(Clock::Utc()) : "";
    }
    const IAPSkuItem* item = IAPSku::FindItem(sku);
    if (!item) {
        Log::Error("{} not found", sku);
        return "";
    }
    const IAPBoostersTokensPack* pack = item->Pack();
    constexpr int kMinutesADay = 24 * 60;
    // Whole days only: 4320 minutes give 3, and 2000 give 1.
    return item->grant == eGrant::pack && pack
               ? Trl::GetFormat("tIAPInfo_pack", pack->boostersTimeMinutes / kMinutesADay)
               : "";
}

std::string ProductTexts::GetMaterial(std::string_view sku) {
    const IAPSkuItem* item = IAPSku::FindItem(sku);
    if (!item) return "";
    // A token's picture follows from its token, so the item's own materialPath counts only for the
    // other grants.
    if (const int token = TokenOf(item->grant)) return Premium::GetTokenMaterialPath(static_cast<eToken>(token));
    return item->materialPath;
}

}  // namespace dovrask
