/*
 * Checks what a product gives once it is paid for, by handing items straight to PurchaseGrants
 * without a store. Begin selects the career, Buy grants a product to it, and the tests compare the
 * career, the premium state and the purchase records before and after. Money and tokens go to the
 * current career, while bought premium planes are also recorded so that other careers can claim
 * them.
 */
#include "career/shop/purchase_grants.h"

#include "career/account/purchases.h"
#include "engine/platform/clock.h"
#include "records/player.h"
#include "records/premium.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

const IAPSkuItem& Item(std::string_view suffix) {
    // The suffix must name a known product, as the found pointer is dereferenced at once.
    return *IAPSku::FindItem(fmt::format("{}{}", IAPSku::prefix, suffix));
}

void Buy(std::string_view suffix) {
    PurchaseGrants::OnPurchasedItem(Item(suffix));
}

// Mode and nation together select the career, so calling this again in a test moves it to another
// one.
void Begin(bool advanced, eNation nation) {
    Player::SetAdvancedMode(advanced);
    Player::SetNation(nation);
}

TEST(PurchaseGrants, ConsumablesPayEachTimeAndPacksHoldWhatTheySay) {
    Begin(true, eNation::us);
    // Taken before buying, since a new career already holds some gold and only the difference
    // matters.
    const int gold = Player::GetGold();
    Buy("gold_500");
    Buy("gold_500");
    EXPECT_EQ(Player::GetGold(), gold + 1000);

    const int exp = Player::Career().cash[ToInt(eCash::exp)];
    Buy("pack_4");
    EXPECT_EQ(Player::Career().cash[ToInt(eCash::exp)], exp + 10);
    EXPECT_EQ(Premium::GetTokenCount(eToken::upgrade), 5);
    EXPECT_EQ(Premium::GetTokenCount(eToken::learnSkill), 3);
    EXPECT_EQ(Premium::GetTokenCount(eToken::callBombers), 1);
    EXPECT_TRUE(Premium::HasBooster(eBooster::econom));
    Buy("bombers_20");
    // One token from the pack and twenty from this purchase: tokens add up and do not replace each
    // other.
    EXPECT_EQ(Premium::GetTokenCount(eToken::callBombers), 21);
}

TEST(PurchaseGrants, PremiumDaysFollowOnFromARunningPremium) {
    Clock::Set({1944, 6, 6, 12});
    Begin(true, eNation::us);
    // The career counts premium in whole days.
    Buy("premium_3d");
    // The hour is dropped: three days from noon on the 6th end at midnight on the 9th.
    EXPECT_EQ(Premium::GetPremiumModeEndDate(), (DateTime{1944, 6, 9}));
    Buy("premium_14d");
    // Counted from the running end, 9 + 14 = 23; counted from today it would be the 20th.
    EXPECT_EQ(Premium::GetPremiumModeEndDate(), (DateTime{1944, 6, 23}));
}

TEST(PurchaseGrants, APremiumPlaneJoinsItsOwnNationOnceAndIsRecordedForEveryCareer) {
    Begin(true, eNation::ger);
    const int planes = Player::GetPlanesCount();
    // A British plane bought in a German career leaves the hangar as it was, but the purchase is
    // still recorded.
    Buy("premiumplane_en_02");
    EXPECT_EQ(Player::GetPlanesCount(), planes);
    EXPECT_TRUE(Purchases::HavePurchasedPlaneSku(Item("premiumplane_en_02").sku));

    Buy("premiumplane_all_pack");
    // Of the twenty planes in the pack, the five German ones join at once. The British one bought
    // earlier is recorded once, so the total stays at twenty.
    EXPECT_EQ(Player::GetPlanesCount(), planes + 5);
    EXPECT_EQ(Purchases::GetPurchasedPlanes().size(), 20u);
    // The German pack was never bought by itself; it counts as purchased because its planes are
    // owned.
    EXPECT_TRUE(PurchaseGrants::IsNonConsumablePurchased(Item("premiumplane_ger_pack").sku));
    Buy("premiumplane_ger_01");
    EXPECT_EQ(Player::GetPlanesCount(), planes + 5);

    // A British career made later gets the British ones at its first base visit, and no more on the next.
    Begin(false, eNation::en);
    const int british = Player::GetPlanesCount();
    // Called twice to show that planes already handed over are not added again: the gain is three,
    // not six.
    PurchaseGrants::RestorePurchasedPlanes();
    PurchaseGrants::RestorePurchasedPlanes();
    EXPECT_EQ(Player::GetPlanesCount(), british + 3);
    EXPECT_TRUE(Player::GetPlayerPlane("Es__Vampire"));
}

TEST(PurchaseGrants, APackIsUnprofitableOnceItsMissingPlanesCostLess) {
    Begin(true, eNation::en);
    const std::string britishPack = Item("premiumplane_en_pack").sku;
    const std::string allPack = Item("premiumplane_all_pack").sku;
    // With none of its planes owned, the pack is still the cheaper way to get them.
    EXPECT_FALSE(PurchaseGrants::IsNonConsumablePackUnprofitable(britishPack));
    Buy("premiumplane_en_01");
    // The other two cost 1.98, less than the pack's 1.99.
    EXPECT_TRUE(PurchaseGrants::IsNonConsumablePackUnprofitable(britishPack));
    EXPECT_FALSE(PurchaseGrants::IsNonConsumablePackUnprofitable(allPack));
    // With the German and American packs owned: 1.98 + 1.99 + 1.98 for the rest, under 7.99.
    Buy("premiumplane_ger_pack");
    Buy("premiumplane_us_pack");
    // The rest comes to 5.95, so paying 7.99 for the whole pack would cost more than buying what
    // is missing.
    EXPECT_TRUE(PurchaseGrants::IsNonConsumablePackUnprofitable(allPack));
    // Gold is not a pack, so the answer is no whatever is owned.
    EXPECT_FALSE(PurchaseGrants::IsNonConsumablePackUnprofitable(Item("gold_200").sku));
}

TEST(PurchaseGrants, ARegularPlaneBringsItsCrewAndRoomOnlyToItsOwnNation) {
    Begin(true, eNation::en);
    const int silver = Player::Career().cash[ToInt(eCash::silver)];
    const int hangars = Player::GetBuildingsCount(eBuilding::hangar);
    Buy("plane_en_01");
    EXPECT_TRUE(Player::GetPlayerPlane("Eb__Mosquito"));
    EXPECT_EQ(Player::Career().cash[ToInt(eCash::silver)], silver + 2000);
    // The extra hangar makes room for the plane that comes with the purchase.
    EXPECT_EQ(Player::GetBuildingsCount(eBuilding::hangar), hangars + 1);
    EXPECT_TRUE(PurchaseGrants::IsNonConsumablePurchased(Item("plane_en_01").sku));

    // Bought again, nothing more comes.
    Buy("plane_en_01");
    EXPECT_EQ(Player::Career().cash[ToInt(eCash::silver)], silver + 2000);
    const int planes = Player::GetPlanesCount();
    // In a British career the German plane does not join, so the count stays the same.
    Buy("plane_ger_01");
    EXPECT_EQ(Player::GetPlanesCount(), planes);
}

}  // namespace
}  // namespace dovrask
