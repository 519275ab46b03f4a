/*
 * Builds the shop's catalogue in memory and answers questions about it by product id or plane
 * type. FillAllItems assembles the list through Item, which PremiumPlane and Pack extend with
 * their own payload, and GetAllItems builds it on first use and keeps it in `cached`. The lookups
 * scan that list from the front, so its order decides which entry wins and is also the order that
 * callers see. Configuration that affects the list has to be set before the first lookup. Spans
 * and item pointers refer to the cached vector and end with Forget.
 */
#include "shop/iap/iap_sku.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "foundation/platform/platform.h"

namespace dovrask {
namespace {

using enum eShopCategory;
using enum eNation;

// The career's numbers of the boosters and tokens that the packs hold.
enum Booster { merchant = 1, mechanic, surgeon, coach, builder, officer, econom };
// Unnamed values follow by counting: doubleGold is 5 and learnSkill is 22. Changing the order here
// would change what the packs grant. Pack 3 reaches 44 to 46 as usePlane1 plus an offset; 41, 42
// and 47 are named in IAPSku.
enum Token { healAll = 1, fixAll, doubleSilver, doubleFuel, doubleGold, upgrade = 21, learnSkill, usePlane1 = 43 };

// Empty means not built yet, which differs from a list that is built but has no items.
std::optional<std::vector<IAPSkuItem>> cached;

// Common ground of every product. The shown price ends before a slash, so "1.99$/x" would give
// "1.99$", while priceOrg keeps the whole text; with no slash, both are equal. An empty icon
// leaves materialPath empty instead of naming a picture that has no suffix.
IAPSkuItem Item(std::string_view suffix, bool consumable, bool advancedOnly, std::string_view price,
                eShopCategory category, eGrant grant, int value, std::string_view icon) {
    IAPSkuItem item{.sku = fmt::format("{}{}", IAPSku::prefix, suffix),
                    .consumable = consumable,
                    .advancedModeOnly = advancedOnly,
                    .priceOrg = std::string(price),
                    .price = std::string(price.substr(0, price.find('/'))),
                    .materialPath = icon.empty() ? "" : fmt::format("PREMIUM_SHOP/Premium_Shop_{}", icon),
                    .uiCategory = category,
                    .grant = grant,
                    .customValInt = value};
    return item;
}

// Premium planes share one price and are bought once. The plane info leaves silver and gold at
// their default of 0, unlike the regular planes further down.
IAPSkuItem PremiumPlane(std::string_view suffix, std::string_view plane, eNation nation, std::string_view icon) {
    IAPSkuItem item = Item(suffix, false, false, "0.99$", planes, eGrant::premiumPlane, 0, icon);
    item.customValObj = IAPPlaneInfo{nation, std::string(plane)};
    return item;
}

// The number names both the product and its picture: 1 gives "sku_dovrask_pack_1" and
// "PREMIUM_SHOP/Premium_Shop_Crate_1". Packs can be bought again and are marked for the advanced
// mode.
IAPSkuItem Pack(int number, std::string_view price, int experience, std::vector<int> boosters,
                std::vector<TokenCount> tokens) {
    IAPSkuItem item = Item(fmt::format("pack_{}", number), true, true, price, boostersAndTokens, eGrant::pack, 0,
                           fmt::format("Crate_{}", number));
    // Boosters from any pack last the same 7 * 24 * 60 = 10080 minutes; packs differ in experience
    // and contents.
    item.customValObj =
        IAPBoostersTokensPack{IAPSku::inAppBoostersTimeMinutes, experience, std::move(boosters), std::move(tokens)};
    return item;
}

std::vector<IAPSkuItem> FillAllItems() {
    using enum eGrant;
    // These two tokens come in fixed quantities, 5 and 3. A token written in braces by itself,
    // such as {fixAll}, takes TokenCount's default count of 1.
    const TokenCount upgrades{upgrade, IAPSku::inAppTokenUpgradeCount};
    const TokenCount skills{learnSkill, IAPSku::inAppTokenLearnSkillCount};
    std::vector<IAPSkuItem> items{
        Item("remove_ads", false, false, "0.99$", bestsellers, removeAds, 0, "No_Ads"),
        Item("gold_200", true, false, "0.99$", goldAndPremium, gold, 200, "Gold_1"),
        Item("gold_500", true, false, "1.99$", goldAndPremium, gold, 500, "Gold_2"),
        Item("gold_1200", true, false, "2.99$", goldAndPremium, gold, 1200, "Gold_3"),
        Item("gold_2800", true, false, "7.99$", goldAndPremium, gold, 2800, "Gold_4"),
        Item("premium_3d", true, false, "1.99$", goldAndPremium, premiumMode, 3, "Premium_1"),
        Item("premium_14d", true, false, "2.99$", goldAndPremium, premiumMode, 14, "Premium_2"),
        Item("premium_1y", true, false, "7.99$", goldAndPremium, premiumMode, 365, "Premium_3"),
        Item("bank_withdraw", true, false, "1.99$", none, withdrawFromTheBank, 0, ""),
        Item("premiumplane_all_pack", false, false, "7.99$", bestsellers, premiumPlanesPack, -1, "All_pack"),
        Item("premiumplane_en_pack", false, false, "1.99$", planes, premiumPlanesPack, ToInt(en), "EN_Pack"),
        PremiumPlane("premiumplane_en_01", "Ef__Spitfire_XIV", en, "Spitfire_XIV"),
        PremiumPlane("premiumplane_en_03", "Es__Vampire", en, "Vampire"),
        PremiumPlane("premiumplane_en_02", "Eb__Stirling", en, "Stirling"),
        Item("premiumplane_ger_pack", false, false, "2.99$", planes, premiumPlanesPack, ToInt(ger), "GER_Pack"),
        PremiumPlane("premiumplane_ger_01", "Gf__FW152", ger, "FW152"),
        PremiumPlane("premiumplane_ger_02", "Gb__He177", ger, "He177"),
        PremiumPlane("premiumplane_ger_03", "Gb__Ju287", ger, "Ju287"),
        PremiumPlane("premiumplane_ger_04", "Gf__Haunebu_II", ger, "Haunebu_II"),
        PremiumPlane("premiumplane_ger_05", "Gs__MC202", ger, "MC202"),
        Item("premiumplane_rus_pack", false, false, "1.99$", planes, premiumPlanesPack, ToInt(rus), "RUS_Pack"),
        PremiumPlane("premiumplane_rus_01", "Rf__La_9", rus, "La_9"),
        PremiumPlane("premiumplane_rus_02", "Rf__I_250", rus, "I_250"),
        PremiumPlane("premiumplane_rus_04", "Rs__MIG15", rus, "MIG15"),
        PremiumPlane("premiumplane_rus_03", "Rb__Tu_2", rus, "Tu_2"),
        Item("premiumplane_us_pack", false, false, "2.99$", planes, premiumPlanesPack, ToInt(us), "US_Pack"),
        PremiumPlane("premiumplane_us_01", "Af__XP-55_Ascender", us, "XP-55"),
        PremiumPlane("premiumplane_us_02", "As__P40_Warhawk", us, "P40"),
        PremiumPlane("premiumplane_us_03", "As__P80_ShootingStar", us, "P80"),
        PremiumPlane("premiumplane_us_05", "Af__F86_Sabre", us, "F86"),
        PremiumPlane("premiumplane_us_04", "Ab__B26_Marauder", us, "B26"),
        Item("premiumplane_jap_pack", false, false, "1.99$", planes, premiumPlanesPack, ToInt(jap), "JAP_Pack"),
        PremiumPlane("premiumplane_jap_01", "Js__J7W", jap, "J7W"),
        PremiumPlane("premiumplane_jap_02", "Js__Ki84", jap, "Ki84"),
        Pack(1, "2.99$", 2, {merchant, surgeon, coach}, {{fixAll}, {doubleSilver}, upgrades}),
        Pack(2, "4.99$", 4, {merchant, coach, officer, econom}, {{doubleSilver}, {doubleFuel}, upgrades, skills}),
        Pack(3, "5.99$", 6, {merchant, mechanic, surgeon, coach, builder},
             {{healAll}, {fixAll}, upgrades, {usePlane1}, {usePlane1 + 1}, {usePlane1 + 2}, {usePlane1 + 3}}),
        Pack(4, "7.99$", 10, {merchant, mechanic, surgeon, coach, builder, officer, econom},
             {{healAll},
              {fixAll},
              {doubleSilver},
              {doubleFuel},
              {doubleGold},
              upgrades,
              skills,
              {IAPSku::kCallBombers},
              {IAPSku::kCallFighters}}),
    };
    // The single tokens come in three sizes; only the smallest has a line of its own in the shop.
    constexpr std::array<std::pair<std::string_view, eGrant>, 3> kTokens{
        {{"bombers", bombers}, {"fighters", fighters}, {"kamikaze", kamikaze}}};
    // The number in the id is also the amount granted, kept in customValInt:
    // "sku_dovrask_bombers_12" gives 12. The three sizes share one grant, so a test by kind, such
    // as IsKamikazeToken, accepts each size.
    for (const auto& [name, grant] : kTokens) {
        items.push_back(Item(fmt::format("{}_5", name), true, false, "1.99$", boostersAndTokens, grant, 5, ""));
        items.push_back(Item(fmt::format("{}_12", name), true, false, "2.99$", none, grant, 12, ""));
        items.push_back(Item(fmt::format("{}_20", name), true, false, "3.99$", none, grant, 20, ""));
    }

    if (!Platform::udp()) {
        // The number beside a plane goes into its product id, and the position in the list does
        // not: Ef__Meteor stands first but is sold as number 7. Renumbering an entry therefore
        // changes which product sells the plane, while moving it changes just the order of the
        // catalogue.
        constexpr std::array<std::pair<eNation, std::array<std::pair<int, std::string_view>, 7>>, 5> kRegular{{
            {en,
             {{{7, "Ef__Meteor"},
               {6, "Eb__Halifax"},
               {1, "Eb__Mosquito"},
               {5, "Eb__Lancaster"},
               {2, "Eb__Beaufighter"},
               {4, "Eb__Wellington"},
               {3, "Eb__BeaufighterT"}}}},
            {ger,
             {{{1, "Gb__Stuka_G"},
               {6, "Gb__Fw_200"},
               {2, "Gs__BF110"},
               {4, "Gb__Dornier17z"},
               {3, "Gs__Do335"},
               {5, "Gb__He111"}}}},
            {rus,
             {{{1, "Rb__IL10"}, {6, "Rb__Pe_8"}, {2, "Rs__La_5FN"}, {4, "Rb__SB2"}, {3, "Rb__PE2"}, {5, "Rb__IL4"}}}},
            {us,
             {{{3, "As__P51_Mustang"},
               {7, "Ab__B29_Superfortress"},
               {1, "As__F4U_Corsair"},
               {6, "Ab__B17_FlyingFortress"},
               {2, "As__F6F_Hellcat"},
               {5, "Ab__PBY_Catalina"},
               {4, "Ab__SB2C_Helldiver"}}}},
            {jap, {{{3, "Js__Ki61"}, {6, "Jb__G8N"}, {1, "Jf__A6M"}, {4, "Jb__D3A"}, {2, "Jf__Ki45"}, {5, "Jb__G4M"}}}},
        }};
        for (const auto& [nation, planesOfNation] : kRegular) {
            for (const auto& [number, plane] : planesOfNation) {
                // Each nation has room for seven planes, and shorter lists are filled up with
                // empty pairs. Three nations list six, so without this test each of them would
                // gain a product numbered 00 with no plane.
                if (plane.empty()) continue;
                // The number is padded to two digits, as in "sku_dovrask_plane_en_07". The grant
                // is written as eGrant::plane because the loop variable `plane` hides the
                // enumerator's short name.
                IAPSkuItem item = Item(fmt::format("plane_{}_{:02}", ToLower(NameOf(nation)), number), false, false,
                                       "2.99$", none, eGrant::plane, 0, "");
                item.customValObj = IAPPlaneInfo{nation, std::string(plane), IAPSku::inAppPlanesAddSilver,
                                                 IAPSku::inAppPlanesAddGold_basicMode};
                items.push_back(std::move(item));
            }
        }
    }
    // Read once, while the list is built. Changing the flag later has no effect on a list that is
    // already cached, and Forget sets it back to true, so a different value must be set after
    // Forget and before the next use.
    if (IAPSku::colorEditorAsInApp)
        items.push_back(Item("color_editor", false, false, "1.99$", bestsellers, colorEditor, 0, "Color_Editor"));
    return items;
}

}  // namespace

// An unreadable price counts as 0 here, whereas GoldPrice takes it as a dollar.
int IAPSkuItem::Cents() const {
    return IAPSku::ParseCents(price).value_or(0);
}

std::span<const IAPSkuItem> IAPSku::GetAllItems() {
    if (!cached) cached = FillAllItems();
    return *cached;
}

// Destroys the items, so spans from GetAllItems and pointers from FindItem must not be kept across
// this call.
void IAPSku::Forget() {
    cached.reset();
    colorEditorAsInApp = true;
}

// The pointer refers to an item inside the cached list, so the caller does not own it. Null means
// an unknown id, which the callers here turn into false, an empty string or a default price.
const IAPSkuItem* IAPSku::FindItem(std::string_view sku) {
    for (const IAPSkuItem& item : GetAllItems()) {
        if (ToLower(item.sku) == ToLower(sku)) return &item;
    }
    Log::Error("FindItem not found {}", sku);
    return nullptr;
}

bool IAPSku::IsConsumable(std::string_view sku) {
    const IAPSkuItem* item = FindItem(sku);
    return item && item->consumable;
}

// An unknown id is of no kind: the answer is false, and FindItem has logged it.
bool IAPSku::IsOfKind(std::string_view sku, eGrant grant) {
    const IAPSkuItem* item = FindItem(sku);
    return item && item->grant == grant;
}

std::string IAPSku::FindSkuOfPlane(std::string_view objectName) {
    // Cuts the "(Clone)" that an instantiated object carries after its prefab's name:
    // "Gf__FW152(Clone)" becomes "Gf__FW152". A name without it is used whole.
    const std::string_view prefab = objectName.substr(0, objectName.find("(Clone)"));
    for (const IAPSkuItem& item : GetAllItems()) {
        // Only products that hold an IAPPlaneInfo can match, so a pack of planes is not found for
        // the planes in it. The comparison is case-sensitive, unlike the one in FindItem.
        if (const IAPPlaneInfo* plane = item.Plane(); plane && plane->prefabID == prefab) return item.sku;
    }
    Log::Error("FindSkuOfPlane not found {}", objectName);
    return "";
}

// Gives "" both for an unknown id and for a product that is not a single plane.
std::string IAPSku::GetPlanePrefabID(std::string_view sku) {
    const IAPSkuItem* item = FindItem(sku);
    const IAPPlaneInfo* plane = item ? item->Plane() : nullptr;
    return plane ? plane->prefabID : "";
}

// Works on the text instead of a floating-point number, so cents stay exact: "1.99$" splits into
// "1" and "99" and gives 199. The result is empty for text that is not a price, which leaves the
// choice of a default to the caller.
std::optional<int> IAPSku::ParseCents(std::string_view price) {
    std::string digits;
    for (const char c : price) {
        if (c != '$') digits += c;
    }
    const auto point = digits.find('.');
    const std::string_view whole = std::string_view(digits).substr(0, point);
    std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
    // More than two decimals are refused, not rounded. This must come before the resize, which
    // would cut "995" down to "99" unnoticed.
    if (fraction.size() > 2) return std::nullopt;
    // Pads on the right, because a single digit means tenths: "2.5" becomes 2 and "50", so 250
    // cents. A price without a point gets "00".
    fraction.resize(2, '0');
    const auto dollars = ParseInt(whole);
    const auto cents = ParseInt(fraction);
    // The digit test covers the fraction separately, so "1.+5" is refused whatever ParseInt makes
    // of a sign.
    if (!dollars || !cents || *dollars < 0 || *cents < 0 ||
        fraction.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return *dollars * 100 + *cents;
}

int IAPSku::GoldPrice(std::string_view sku) {
    const IAPSkuItem* item = FindItem(sku);
    // An unknown product costs as much as one dollar's worth, 300 gold, and not nothing.
    if (!item) return inappForGoldRatio;
    // A price that cannot be read counts as a dollar; the sum goes up to the next hundred from ten over one.
    const int gold = ParseCents(item->price).value_or(100) * inappForGoldRatio / 100;
    // Adding 90 before the whole-number division sets the threshold: 0.99$ gives 297 and then 387,
    // so 300; 1.99$ gives 597 and then 687, so 600. A sum of 309 would still give 300, and 310
    // would give 400.
    return (gold + 90) / 100 * 100;
}

}  // namespace dovrask
