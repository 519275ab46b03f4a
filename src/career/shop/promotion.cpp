/*
 * Picks the offer that runs now from the configuration's values and writes the countdown shown
 * beside its product. Choose reads the values in order and returns the first that is within its
 * time, not used up and of use to this career. The result is a plain value, and Line works from it
 * and the time it is handed, so the caller decides how often the countdown moves.
 */
#include "career/shop/promotion.h"

#include "career/account/purchases.h"
#include "career/shop/product_texts.h"
#include "career/shop/purchase_grants.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "foundation/language/trl.h"
#include "records/player.h"
#include "records/premium.h"
#include "shop/iap/iap_sku.h"

namespace dovrask {
namespace {

// The fields of a promotion are split at spaces, so a time may join date and clock with '_', which
// becomes 'T' here; a closing 'Z' is dropped before parsing.
std::optional<DateTime> ReadUtc(std::string_view text) {
    std::string time(text);
    std::ranges::replace(time, '_', 'T');
    if (time.ends_with('Z')) time.pop_back();
    return DateTime::Parse(time);
}

const IAPSkuItem* Exactly(std::string_view sku) {
    for (const IAPSkuItem& item : IAPSku::GetAllItems()) {
        if (item.sku == sku) return &item;
    }
    return nullptr;
}

/// Whether the career in play could buy it and have something of it.
bool Fits(std::string_view sku) {
    const IAPSkuItem* item = Exactly(sku);
    if (!item) return false;
    if (!item->consumable && PurchaseGrants::IsNonConsumablePurchased(item->sku)) return false;
    if (item->grant == eGrant::premiumMode && Premium::IsPremiumMode()) return false;
    // A product with a plane is held to the nation here; a planes pack is judged by customValInt
    // below, where a negative value means every nation.
    if (const IAPPlaneInfo* plane = item->Plane(); plane && plane->nation != Player::nation) return false;
    return item->grant != eGrant::premiumPlanesPack || item->customValInt < 0 ||
           item->customValInt == ToInt(Player::nation);
}

std::string TwoDigits(long long value) {
    return fmt::format("{:02}", value);
}

}  // namespace

std::optional<Promotion> Promotion::Choose(const std::vector<std::string>& values, const DateTime& nowUtc) {
    for (const std::string& value : values) {
        const auto fields = Split(value, ' ');
        if (fields.size() < 5) {
            Log::Warning("Invalid IAPPromotion={}", value);
            continue;
        }
        const auto start = ReadUtc(fields[3]);
        const auto end = ReadUtc(fields[4]);
        if (!start || !end) {
            Log::Warning("IAPPromotion={}: a time cannot be read", value);
            continue;
        }
        // Both ends are exclusive, and a value outside its time is passed over without a log
        // entry.
        if (!(*start < nowUtc && nowUtc < *end)) continue;
        Promotion promotion{.promoSku = std::string(fields[1]), .end = *end};
        if (fields[0] == "*") {
            // -1 also keeps a returning offer out of the used-up test below, which asks only for
            // ids from 0 up.
            promotion.id = -1;
        } else if (const auto id = ParseInt(fields[0])) {
            promotion.id = *id;
        } else {
            Log::Warning("IAPPromotion={}: the id is neither * nor a number, and no promotion runs", value);
            return std::nullopt;
        }
        // A number is an amount of gold and leaves rewardSku empty, which Line takes as the sign
        // for gold.
        if (const auto gold = ParseInt(fields[2])) {
            promotion.rewardGold = *gold;
        } else {
            promotion.rewardSku = std::string(fields[2]);
        }
        if (promotion.id >= 0 && Purchases::HaveUsedFreeBonusItem(promotion.id)) continue;
        if (!Fits(promotion.promoSku)) continue;
        // "*" is a free product of the player's choice, which fits every career.
        if (!promotion.rewardSku.empty() && promotion.rewardSku != "*" && !Fits(promotion.rewardSku)) continue;
        return promotion;
    }
    return std::nullopt;
}

std::string Promotion::Line(const DateTime& nowUtc) const {
    // Whole days are left out: a promotion runs for hours.
    const long long left = std::max<long long>(0, (end - nowUtc).count());
    // 7509 seconds give 02:05:09, and 25 hours show as 01:00:00.
    const std::string time =
        fmt::format("{}:{}:{}", TwoDigits(left / 3600 % 24), TwoDigits(left / 60 % 60), TwoDigits(left % 60));
    const std::string name = ProductTexts::GetName(promoSku);
    if (rewardSku == "*") return Trl::GetFormat("tIAPPromoAnyInAppForItem", name, "", time);
    if (!rewardSku.empty())
        return Trl::GetFormat("tIAPPromoInAppForItem", name, ProductTexts::GetName(rewardSku), time);
    const IAPSkuItem* item = Exactly(promoSku);
    if (item && item->grant == eGrant::gold && Trl::Has("tIAPPromoGoldForGold")) {
        // 1400 gold on top of 2800 gives 50. The division drops fractions, and a product without
        // an amount gives 0 rather than dividing by zero.
        const int percent = item->customValInt > 0 ? rewardGold * 100 / item->customValInt : 0;
        return Trl::GetFormat("tIAPPromoGoldForGold", name, percent, time);
    }
    return Trl::GetFormat("tIAPPromoGoldForItem", name, rewardGold, time);
}

}  // namespace dovrask
