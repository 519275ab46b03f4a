#include "shop/iap/iap_sku.h"

#include <cmath>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "foundation/platform/platform.h"

namespace dovrask {
namespace {

using enum eShopCategory;
using enum eNation;

// The career's numbers of the boosters and tokens that the packs hold.
enum Booster { merchant = 1, mechanic, surgeon, coach, builder, officer, econom };
enum Token { healAll = 1, fixAll, doubleSilver, doubleFuel, doubleGold, upgrade = 21, learnSkill, usePlane1 = 43 };

std::optional<std::vector<IAPSkuItem>> cached;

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

IAPSkuItem PremiumPlane(std::string_view suffix, std::string_view plane, eNation nation, std::string_view icon) {
    IAPSkuItem item = Item(suffix, false, false, "0.99$", planes, eGrant::premiumPlane, 0, icon);
    item.customValObj = IAPPlaneInfo{nation, std::string(plane)};
    return item;
}

IAPSkuItem Pack(int number, std::string_view price, int experience, std::vector<int> boosters,
                std::vector<TokenCount> tokens) {
    IAPSkuItem item = Item(fmt::format("pack_{}", number), true, true, price, boostersAndTokens, eGrant::pack, 0,
                           fmt::format("Crate_{}", number));
    item.customValObj =
        IAPBoostersTokensPack{IAPSku::inAppBoostersTimeMinutes, experience, std::move(boosters), std::move(tokens)};
    return item;
}

/// A nation's premium planes, sold one by one and together as its pack, in the shop's order.
struct PremiumPlanesOfNation {
    eNation nation;
    std::string_view packPrice;
    std::vector<std::tuple<int, std::string_view, std::string_view>> sold;  // the number, the plane and its icon
};

std::vector<IAPSkuItem> FillAllItems() {
    using enum eGrant;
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
    };
    const PremiumPlanesOfNation premiumPlanes[] = {
        {en,
         "1.99$",
         {{1, "Ef__Spitfire_XIV", "Spitfire_XIV"}, {3, "Es__Vampire", "Vampire"}, {2, "Eb__Stirling", "Stirling"}}},
        {ger,
         "2.99$",
         {{1, "Gf__FW152", "FW152"},
          {2, "Gb__He177", "He177"},
          {3, "Gb__Ju287", "Ju287"},
          {4, "Gf__Haunebu_II", "Haunebu_II"},
          {5, "Gs__MC202", "MC202"}}},
        {rus,
         "1.99$",
         {{1, "Rf__La_9", "La_9"}, {2, "Rf__I_250", "I_250"}, {4, "Rs__MIG15", "MIG15"}, {3, "Rb__Tu_2", "Tu_2"}}},
        {us,
         "2.99$",
         {{1, "Af__XP-55_Ascender", "XP-55"},
          {2, "As__P40_Warhawk", "P40"},
          {3, "As__P80_ShootingStar", "P80"},
          {5, "Af__F86_Sabre", "F86"},
          {4, "Ab__B26_Marauder", "B26"}}},
        {jap, "1.99$", {{1, "Js__J7W", "J7W"}, {2, "Js__Ki84", "Ki84"}}},
    };
    for (const auto& [nation, packPrice, sold] : premiumPlanes) {
        const std::string_view name = NameOf(nation);
        items.push_back(Item(fmt::format("premiumplane_{}_pack", name), false, false, packPrice, planes,
                             premiumPlanesPack, ToInt(nation), fmt::format("{}_Pack", ToUpper(name))));
        for (const auto& [number, plane, icon] : sold)
            items.push_back(PremiumPlane(fmt::format("premiumplane_{}_{:02}", name, number), plane, nation, icon));
    }
    items.push_back(Pack(1, "2.99$", 2, {merchant, surgeon, coach}, {{fixAll}, {doubleSilver}, upgrades}));
    items.push_back(
        Pack(2, "4.99$", 4, {merchant, coach, officer, econom}, {{doubleSilver}, {doubleFuel}, upgrades, skills}));
    items.push_back(
        Pack(3, "5.99$", 6, {merchant, mechanic, surgeon, coach, builder},
             {{healAll}, {fixAll}, upgrades, {usePlane1}, {usePlane1 + 1}, {usePlane1 + 2}, {usePlane1 + 3}}));
    items.push_back(Pack(4, "7.99$", 10, {merchant, mechanic, surgeon, coach, builder, officer, econom},
                         {{healAll},
                          {fixAll},
                          {doubleSilver},
                          {doubleFuel},
                          {doubleGold},
                          upgrades,
                          skills,
                          {IAPSku::kCallBombers},
                          {IAPSku::kCallFighters}}));
    // The single tokens come in three sizes; only the smallest has a line of its own in the shop.
    constexpr std::array<std::pair<std::string_view, eGrant>, 3> kTokens{
        {{"bombers", bombers}, {"fighters", fighters}, {"kamikaze", kamikaze}}};
    for (const auto& [name, grant] : kTokens) {
        items.push_back(Item(fmt::format("{}_5", name), true, false, "1.99$", boostersAndTokens, grant, 5, ""));
        items.push_back(Item(fmt::format("{}_12", name), true, false, "2.99$", none, grant, 12, ""));
        items.push_back(Item(fmt::format("{}_20", name), true, false, "3.99$", none, grant, 20, ""));
    }

    if (!Platform::udp()) {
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
                if (plane.empty()) continue;
                IAPSkuItem item = Item(fmt::format("plane_{}_{:02}", ToLower(NameOf(nation)), number), false, false,
                                       "2.99$", none, eGrant::plane, 0, "");
                item.customValObj = IAPPlaneInfo{nation, std::string(plane), IAPSku::inAppPlanesAddSilver,
                                                 IAPSku::inAppPlanesAddGold_basicMode};
                items.push_back(std::move(item));
            }
        }
    }
    if (IAPSku::colorEditorAsInApp)
        items.push_back(Item("color_editor", false, false, "1.99$", bestsellers, colorEditor, 0, "Color_Editor"));
    return items;
}

}  // namespace

int IAPSkuItem::Cents() const {
    return IAPSku::ParseCents(price).value_or(0);
}

std::span<const IAPSkuItem> IAPSku::GetAllItems() {
    if (!cached) cached = FillAllItems();
    return *cached;
}

void IAPSku::Forget() {
    cached.reset();
    colorEditorAsInApp = true;
}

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

bool IAPSku::IsOfKind(std::string_view sku, eGrant grant) {
    const IAPSkuItem* item = FindItem(sku);
    return item && item->grant == grant;
}

std::string IAPSku::FindSkuOfPlane(std::string_view objectName) {
    const std::string_view prefab = objectName.substr(0, objectName.find("(Clone)"));
    for (const IAPSkuItem& item : GetAllItems()) {
        if (const IAPPlaneInfo* plane = item.Plane(); plane && plane->prefabID == prefab) return item.sku;
    }
    Log::Error("FindSkuOfPlane not found {}", objectName);
    return "";
}

std::string IAPSku::GetPlanePrefabID(std::string_view sku) {
    const IAPSkuItem* item = FindItem(sku);
    const IAPPlaneInfo* plane = item ? item->Plane() : nullptr;
    return plane ? plane->prefabID : "";
}

std::optional<int> IAPSku::ParseCents(std::string_view price) {
    std::string digits;
    for (const char c : price) {
        if (c != '$') digits += c;
    }
    const auto point = digits.find('.');
    const std::string_view whole = std::string_view(digits).substr(0, point);
    std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
    if (fraction.size() > 2) return std::nullopt;
    fraction.resize(2, '0');
    const auto dollars = ParseInt(whole);
    const auto cents = ParseInt(fraction);
    if (!dollars || !cents || *dollars < 0 || *cents < 0 ||
        fraction.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return *dollars * 100 + *cents;
}

int IAPSku::GoldPrice(std::string_view sku) {
    const IAPSkuItem* item = FindItem(sku);
    if (!item) return inappForGoldRatio;
    // A price that cannot be read counts as a dollar; the sum goes up to the next hundred from ten over one.
    const int gold = ParseCents(item->price).value_or(100) * inappForGoldRatio / 100;
    return (gold + 90) / 100 * 100;
}

}  // namespace dovrask
