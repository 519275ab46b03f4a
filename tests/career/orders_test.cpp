/*
 * Checks the orders a player gives in the base. Most answer with a shortage that names what is
 * lacking, or none when the order went through, and a refusal must leave money and state as they
 * were. The tests therefore set the balance just below a price, expect the refusal, raise it and
 * compare what is left. What an order costs and needs depends on mode, boosters and tutorial step,
 * so these are set first.
 */
#include "career/base/orders.h"

#include "engine/platform/preferences.h"
#include "flight/plane/plane_body.h"
#include "missions/tutorial/tutorial.h"
#include "records/achievements.h"
#include "records/premium.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

// Tests call this again halfway through to go on with the starting career of a mode, free of what
// they did before.
void Begin(bool advanced = true, eNation nation = eNation::us) {
    Player::SetAdvancedMode(advanced);
    Player::SetNation(nation);
}

TEST(Orders, TheTutorialGivesOneCheapPlaneAway) {
    PlaneBody& type = *PlayerPlane::GetBody("As__F6F_Hellcat");
    const auto priceAt = [&](int listed) {
        type.price = listed;
        return Prices::Plane(type).amount;
    };
    for (const bool advanced : {true, false}) {
        Begin(advanced);
        Tutorial::SetStep(eTutorial::buyPlanes);
        Player::Career().planes[1]->fromIAP = true;  // bought in the shop, which does not count
        // The fighter and this plane count, the bomber marked above does not, so the gift is still
        // open.
        Player::AddPlayerPlane(PlayerPlane::New("Ab__A20_Havoc"));
        EXPECT_EQ(priceAt(150), 0);
        // Only the cheapest planes are given away: in advanced mode a list price of 151 is already
        // paid in full.
        EXPECT_EQ(priceAt(advanced ? 151 : 160), advanced ? 151 : 240);
        // One more plane that counts ends the offer, and 150 costs the usual 150, or 220 in basic
        // mode.
        Player::AddPlayerPlane(PlayerPlane::New("Ab__A20_Havoc"));
        EXPECT_EQ(priceAt(150), advanced ? 150 : 220);
    }

    Begin();
    Tutorial::SetStep(eTutorial::buyPlanes);
    // Without any gold the order can succeed only if the gift applies. Taking it also moves the
    // tutorial on, so it cannot be repeated.
    Player::Career().cash[ToInt(eCash::gold)] = 0;
    EXPECT_EQ(Orders::BuyPlane("As__F6F_Hellcat", 7), eShortage::none);
    EXPECT_EQ(Player::GetGold(), 0);
    EXPECT_FALSE(Tutorial::IsAt(eTutorial::buyPlanes));
}

TEST(Orders, APlaneIsBoughtWithGoldAndHangarRoomOrNotAtAll) {
    Begin();
    const std::string before = Player::GetSaveString();
    // One short of the price of 150; the 300 set afterwards would pay for two.
    Player::Career().cash[ToInt(eCash::gold)] = 149;
    EXPECT_EQ(Orders::BuyPlane("As__F6F_Hellcat", 7), eShortage::gold);
    Player::Career().cash[ToInt(eCash::gold)] = 300;
    EXPECT_EQ(Orders::BuyPlane("As__F6F_Hellcat", 7), eShortage::none);
    // Three planes fill the hangars. The refusal comes with 150 gold still there, and it must not
    // be touched.
    EXPECT_EQ(Orders::BuyPlane("Af__P40_Warhawk", 7), eShortage::hangars);
    EXPECT_EQ(Player::GetGold(), 150);
    ASSERT_EQ(Player::GetPlanesCount(), 3);
    const PlayerPlane& bought = *Player::Career().planes[2];
    EXPECT_EQ(bought.prefabID, "As__F6F_Hellcat");
    EXPECT_EQ(bought.colorID, 7);
    EXPECT_EQ(bought.state, ePlaneState::fly);
    EXPECT_FALSE(bought.HasPilots());
    EXPECT_NE(Player::GetSaveString(), before);
    // The purchase is written to the preferences at once, so gold and plane cannot come apart if
    // the game is closed.
    EXPECT_EQ(Preferences::GetString(Player::GetSaveKey()), Player::GetSaveString());

    // Basic mode builds room for the plane and its crew first, and delivers the crew with it.
    Begin(false);
    Player::Career().cash[ToInt(eCash::gold)] = 1000;
    for (int bought = 0; bought < 4; ++bought) EXPECT_EQ(Orders::BuyPlane("As__F6F_Hellcat", 7), eShortage::none);
    // Four purchases raise three kinds of building by four each, from 3, 2 and 3 to 7, 6 and 7,
    // and leave the rest alone. The player pays for the planes only, 4 x 220.
    EXPECT_EQ(Player::Career().structures, (std::array{7, 2, 6, 7, 0, 3}));
    EXPECT_TRUE(Player::Career().planes.back()->HasPilots());
    EXPECT_EQ(Player::GetGold(), 1000 - 4 * 220);
}

TEST(Orders, ARepairNeedsAFreeWorkshopAndSilver) {
    Begin();
    PlayerPlane& bomber = *Player::Career().planes[1];
    bomber.HP -= 100;
    bomber.state = ePlaneState::damaged;
    // With the one workshop used up, the repair fails before silver is looked at.
    Player::Career().repairsDone = 1;
    EXPECT_EQ(Orders::Repair(bomber), eShortage::workshops);
    Player::Career().repairsDone = 0;
    // 100 lost HP cost 300 silver, so 299 is one too few and the plane must stay damaged.
    Player::Career().cash[ToInt(eCash::silver)] = 299;
    EXPECT_EQ(Orders::Repair(bomber), eShortage::silver);
    EXPECT_TRUE(bomber.IsDamaged());
    Player::Career().cash[ToInt(eCash::silver)] = 310;
    EXPECT_EQ(Orders::Repair(bomber), eShortage::none);
    EXPECT_EQ(Player::GetSilver(), 10);
    // A repaired plane waits in the base; sending it out is an order of its own.
    EXPECT_EQ(bomber.state, ePlaneState::stayInBase);
    EXPECT_EQ(bomber.HP, bomber.GetMaxHP());
    EXPECT_FALSE(Player::HasFreeWorkshops());
}

TEST(Orders, APlaneFliesWithAFullCrewAndFuelForEveryoneInAdvancedMode) {
    for (const bool advanced : {true, false}) {
        Begin(advanced);
        PlayerPlane& fighter = *Player::Career().planes[0];
        PlayerPlane& bomber = *Player::Career().planes[1];
        // Both start at home, because the fuel needed is summed over the planes already set to
        // fly.
        fighter.state = bomber.state = ePlaneState::stayInBase;
        // Empties one seat and keeps its pilot, so that the same bomber can be tried again with a
        // full crew.
        const int pilot = std::exchange(bomber.pilotsI[0], -1);
        EXPECT_EQ(Orders::SetToFly(bomber), eShortage::crew);
        bomber.pilotsI[0] = pilot;

        ASSERT_EQ(Orders::SetToFly(fighter), eShortage::none);
        // Enough for both less 12. With the fighter already set to fly, the bomber lacks exactly
        // these 12. Basic mode asks for no fuel and lets it go.
        Player::Career().cash[ToInt(eCash::fuel)] = fighter.GetFuel() + bomber.GetFuel() - 12;
        EXPECT_EQ(Orders::SetToFly(bomber), advanced ? eShortage::fuel : eShortage::none);
        EXPECT_EQ(bomber.state, advanced ? ePlaneState::stayInBase : ePlaneState::fly);
        if (advanced) {
            EXPECT_EQ(Orders::FuelShortfall(bomber), 12);
        }
    }
}

TEST(Orders, AtMostOnePlaneIsTheDefault) {
    Begin();
    const auto defaults = [] {
        return std::array{Player::Career().planes[0]->isDefaultPlane, Player::Career().planes[1]->isDefaultPlane};
    };
    Orders::SwitchDefaultPlane(*Player::Career().planes[0]);
    EXPECT_EQ(defaults(), (std::array{true, false}));
    // Naming another plane moves the mark; naming the same one again, as below, takes it away and
    // leaves none.
    Orders::SwitchDefaultPlane(*Player::Career().planes[1]);
    EXPECT_EQ(defaults(), (std::array{false, true}));
    Orders::SwitchDefaultPlane(*Player::Career().planes[1]);
    EXPECT_EQ(defaults(), (std::array{false, false}));
}

TEST(Orders, ALevelIsBoughtWithMoneyOrATokenAndNeverPastTheTop) {
    Begin();
    PlayerPlane& fighter = *Player::Career().planes[0];
    Pilot& pilot = *Player::Career().pilots[0];
    // The four orders run in the order written. Only the upgrade and the skill can be paid with a
    // token, so training and building give the same answer either way.
    const auto orderAll = [&](bool byToken) {
        return std::array{Orders::Upgrade(fighter, eUpgrade::enginePower, byToken),
                          Orders::Train(pilot, ePilotSkill::gunner), Orders::LearnSkill(eSkills::baseCosts, byToken),
                          Orders::Build(eBuilding::hangar, {eCash::gold, 50})};
    };
    const auto levels = [&] {
        return std::array{fighter.GetUpgrade(eUpgrade::enginePower), pilot.GetSkill(ePilotSkill::gunner),
                          Player::GetSkill(eSkills::baseCosts), Player::GetBuildingsCount(eBuilding::hangar)};
    };
    using enum eShortage;
    Player::Career().cash = {0, 0, 500, 0};
    EXPECT_EQ(orderAll(false), (std::array{silver, silver, exp, gold}));
    // Asking to pay by token without having one is reported as such and does not fall back on
    // money.
    EXPECT_EQ(orderAll(true), (std::array{token, silver, token, gold}));
    EXPECT_EQ(levels(), (std::array{0, 0, 0, 1}));

    Player::Career().cash = {100, 300, 500, 30};
    Premium::AddToken(eToken::upgrade);
    // The token buys the first level without touching the cash, so the round of orders below pays
    // for the second.
    EXPECT_EQ(Orders::Upgrade(fighter, eUpgrade::enginePower, true), none);
    EXPECT_EQ(orderAll(false), (std::array{none, none, none, none}));
    EXPECT_EQ(levels(), (std::array{2, 1, 1, 2}));
    // Gold 100 - 60 for the hangar, silver 300 - 70 for the engine - 200 for training, experience
    // 30 - 10 for the skill.
    EXPECT_EQ(Player::Career().cash, (std::array{40, 30, 500, 20}));
    EXPECT_FALSE(Premium::HasToken(eToken::upgrade));

    (*fighter.upgrades)[ToInt(eUpgrade::enginePower)] = kMaxLevel;
    pilot.skills[ToInt(ePilotSkill::gunner)] = kMaxLevel;
    Player::Career().skills[ToInt(eSkills::baseCosts)] = kMaxLevel;
    Player::Career().cash = {1000, 1000, 500, 1000};
    EXPECT_EQ(orderAll(false), (std::array{topLevel, topLevel, topLevel, none}));
    // The three refused at the top cost nothing. The hangar has no such limit here and now costs
    // 70, ten more than the last one, which leaves 930.
    EXPECT_EQ(Player::Career().cash, (std::array{930, 1000, 500, 1000}));

    // The lesson pays for the player who cannot.
    Tutorial::SetStep(eTutorial::upgradePlanes);
    Player::Career().cash = {0, 0, 500, 0};
    EXPECT_EQ(Orders::Upgrade(fighter, eUpgrade::handling, false), none);
    EXPECT_EQ(fighter.GetUpgrade(eUpgrade::handling), 1);
}

TEST(Orders, ARewardIsPaidOnceAndFuelIsSoldByWhatTheTanksHold) {
    Begin(false);
    Achievements::Counters() = {.destroyedFighters = 5, .destroyedBombers = 20};
    const int achievement = Achievements::FindAchievementToClaim();
    EXPECT_TRUE(Orders::ClaimAchievement(achievement));
    // The first claim closes the achievement, so the second finds nothing to pay and the gold
    // below is counted once.
    EXPECT_FALSE(Orders::ClaimAchievement(achievement));
    EXPECT_EQ(Player::GetGold(), 10 + Achievements::GetReward(achievement));
    EXPECT_FALSE(Orders::ClaimDailyChallenge());

    Begin();
    // A sale leaves at least 1000 in the tanks: 6000 allows 5000 to go, but 5999 only 4000, as
    // 5000 would leave 999. From 1500 it is 500.
    const std::pair<int, std::pair<int, int>> sales[] = {{6000, {5000, 15}}, {5999, {4000, 14}}, {1500, {500, 2}}};
    for (const auto& [held, sale] : sales) {
        Player::Career().cash[ToInt(eCash::fuel)] = held;
        const auto offer = Orders::FuelSaleOffer();
        ASSERT_TRUE(offer) << held;
        EXPECT_EQ(std::pair(offer->fuel, offer->gold), sale);
    }
    Player::Career().cash = {0, 0, 1500, 0};
    Orders::SellFuel(*Orders::FuelSaleOffer());
    EXPECT_EQ(Player::Career().cash, (std::array{2, 0, 1000, 0}));
    // At exactly 1000 there is nothing left to spare, so no offer is made.
    EXPECT_FALSE(Orders::FuelSaleOffer());
}

}  // namespace
}  // namespace dovrask
