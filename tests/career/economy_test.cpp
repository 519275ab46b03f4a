/*
 * Checks the sums behind a career: starting stock, exchanges, prices, settling a mission, timed
 * boosters, rewards and tokens. Begin opens a career in a given mode, the tests then set its
 * fields directly, call one operation and compare whole arrays, so that a change to the wrong
 * balance shows as well. Cash is ordered gold, silver, fuel, experience. The calendar tests move
 * the clock by hand, forwards only, and rely on results kept from the step before.
 */
#include "career/base/resources_menu.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "flight/combat/hull.h"
#include "flight/plane/plane_body.h"
#include "foundation/language/trl.h"
#include "missions/generation/mission_generator.h"
#include "records/achievements.h"
#include "records/daily_reward.h"
#include "records/premium.h"
#include "records/prices.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

// The mode is set before the nation so that the career opened has that mode's stock: 200 silver in
// advanced mode, none in basic.
void Begin(bool advanced = true, eNation nation = eNation::us) {
    Player::SetAdvancedMode(advanced);
    Player::SetNation(nation);
}

TEST(Career, EachNationBeginsWithACrewedFighterAndBomber) {
    const std::pair<eNation, int> crews[] = {
        {eNation::us, 3}, {eNation::en, 4}, {eNation::rus, 6}, {eNation::ger, 6}, {eNation::jap, 3}};
    for (const bool advanced : {true, false}) {
        for (const auto& [nation, pilots] : crews) {
            Begin(advanced, nation);
            EXPECT_EQ(Player::Career().cash, (advanced ? std::array{10, 200, 500, 0} : std::array{10, 0, 0, 0}));
            EXPECT_EQ(Player::Career().structures,
                      (advanced ? std::array{1, 1, 2, 1, 0, 0} : std::array{3, 2, 2, 3, 0, 3}));
            EXPECT_EQ(Player::GetPilotsCount(), pilots);
            // The bomber has its crew but stays at home, so a new player's first mission needs
            // fuel for the fighter alone.
            EXPECT_TRUE(Player::Career().planes[0]->WillFly() && Player::Career().planes[0]->HP > 0);
            EXPECT_TRUE(Player::Career().planes[1]->HasPilots() && !Player::Career().planes[1]->WillFly());
            // Paint numbers run in hundreds by nation: the whole-number division by 100 must give
            // the nation back.
            EXPECT_EQ(Player::Career().planes[1]->colorID / 100, ToInt(nation));
        }
    }
}

TEST(Career, ExchangesRespectBalancesAndTanks) {
    // Gold 2, silver 5, fuel 940, experience 4. Four experience do not make an exchange and are
    // still there at the end. The fuel bought with gold fills the tanks to 1000, and that is why
    // the silver exchange then fails for storage. The order of the calls matters.
    Player::Adopt({.structures = {1, 1, 2, 1, 0, 0}, .cash = {2, 5, 940, 4}});
    EXPECT_EQ(Player::Exchange(eExchange::expToSilver), eShortage::exp);
    EXPECT_EQ(Player::Exchange(eExchange::goldToFuel), eShortage::none);
    EXPECT_EQ(Player::Exchange(eExchange::goldToFuel), eShortage::gold);
    EXPECT_EQ(Player::Exchange(eExchange::silverToFuel), eShortage::fuelStorage);
    Premium::AddBooster(eBooster::econom, 5);
    EXPECT_EQ(Player::Exchange(eExchange::goldToSilver), eShortage::none);
    EXPECT_EQ(Player::Career().cash, (std::array{0, 27, 1000, 4}));

    // Adding the largest int to 27 silver must stop at that limit; plain addition would overflow.
    Player::AddSilver(std::numeric_limits<int>::max());
    EXPECT_EQ(Player::GetSilver(), std::numeric_limits<int>::max());
}

TEST(Career, ThePotTakesItsCommissionAndKeepsTheModesApart) {
    // A tenth is kept and halves round to the even number: 2.5 and 1.5 both become 2, leaving 23
    // and 13, and 10 pays 1.
    for (const auto& [gold, left] : {std::pair{25, 23}, {15, 13}, {10, 9}})
        EXPECT_EQ(Player::LessCommission(gold), left);
    Begin();
    Player::AddGold(100);
    // Of 100 paid in, 90 arrive. Asking for 100 back is more than the pot holds and takes nothing,
    // so the next nation still finds 90.
    Player::TransferGoldToBankNationsExchange(100);
    Player::TransferGoldFromBankNationsExchange(100);
    Begin(true, eNation::ger);
    EXPECT_EQ(Player::GetBankNationsExchangeGold(), 90);
    // Nations share the pot but modes do not, or gold could be carried from one mode into the
    // other.
    Begin(false);
    EXPECT_EQ(Player::GetBankNationsExchangeGold(), 0);
}

TEST(Career, PricesFollowSkillsAndBoosters) {
    Begin();
    PlayerPlane& bomber = *Player::Career().planes[1];
    // 100 lost HP cost 300 silver, which makes 3 for each point.
    bomber.HP -= 100;
    // A lambda, so that every price is worked out again after each change to skills or boosters.
    const auto prices = [&] {
        return std::array{bomber.RepairCost(),         Prices::Upgrade(1).amount,
                          Prices::Upgrade(3).amount,   Prices::Training(0).amount,
                          Prices::BaseSkill(4).amount, Prices::Building(eBuilding::hangar, {eCash::gold, 50}).amount,
                          Player::BaseCost()};
    };
    EXPECT_EQ(prices(), (std::array{300, 70, 15, 200, 50, 60, 95}));
    Player::Career().skills = {2, 2, 2, 2};
    // Repair, training and building fall by a tenth at skill level 2 and the base costs by a
    // fifth, 95 to 76. Upgrades and the skills themselves stay at their price.
    EXPECT_EQ(prices(), (std::array{270, 70, 15, 180, 50, 54, 76}));
    for (int booster = 1; booster < ToInt(eBooster::num); ++booster) Premium::AddBooster(eBooster{booster}, 5);
    // Boosters work on the price already lowered: repair 270 becomes 54, a fifth, and the others
    // are halved and cut to whole numbers, 15 to 7. The base costs have no booster.
    EXPECT_EQ(prices(), (std::array{54, 35, 7, 90, 25, 27, 76}));
    Player::SetAdvancedMode(false);
    EXPECT_EQ(Prices::Upgrade(1), (Price{eCash::gold, 3}));
}

TEST(Career, APlanesPriceRisesByBandInBasicModeAndIsHalvedByTheMerchant) {
    PlaneBody& type = *PlayerPlane::GetBody("As__F6F_Hellcat");
    // Writes the list price into the shared plane type, so the last value stays there after the
    // call.
    const auto priceAt = [&](int listed) {
        type.price = listed;
        return Prices::Plane(type).amount;
    };
    // The factor drops at 300 and again at 500, so a plane listed at 299 costs 440 and one listed
    // at 300 only 400. Results are cut down to tens: with the factor 1.25 set below, 375 becomes
    // 370.
    const std::pair<int, int> basic[] = {{150, 220}, {290, 430}, {299, 440}, {300, 400}, {499, 670}, {500, 600}};
    Begin(false);
    for (const auto& [listed, shown] : basic) EXPECT_EQ(priceAt(listed), shown) << listed;
    Prices::priceMultiply2_basicMode = 1.25f;
    EXPECT_EQ(priceAt(300), 370);
    Premium::AddBooster(eBooster::merchant, 5);
    // The merchant halves after the rounding to tens: 430 becomes 215, not 210.
    EXPECT_EQ(priceAt(290), 215);
    Player::SetAdvancedMode(true);
    // Advanced mode knows no bands and no tens: 291 is just halved and cut to 145.
    EXPECT_EQ(priceAt(291), 145);
}

TEST(Career, LargeBalancesAreShortened) {
    EXPECT_EQ(CashCounter::GetFormattedValue(9999), "9999");
    Trl::SetLanguage("DE");
    // 10.25 thousand is rounded to one decimal and written with the comma of the language; 9999
    // above is still written out.
    EXPECT_EQ(CashCounter::GetFormattedValue(10250), "10,3k");
}

TEST(Career, AMissionIsSettled) {
    Begin();
    // One hit to 0 HP need not empty the plane, so the loop below repeats it until no crew is
    // left.
    Player::Career().planes[1]->state = ePlaneState::fly;
    while (Player::Career().planes[1]->HasPilots()) Player::Career().planes[1]->SetMissionHP(0);
    // Marks the bomber as flying once more, so that the settlement meets a plane that took part
    // and lost its crew.
    Player::Career().planes[1]->state = ePlaneState::fly;
    Player::Career().repairsDone = 1;
    Premium::AddToken(eToken::callFighters);
    Premium::SetUsed(eToken::callFighters, true);
    MissionGenerator::Current().reward = {20, 60, 100, 5};

    Player::EndMission();
    // Gold 10 + 20, silver 200 + 60 - 95 for the base, fuel 500 + 100 less what the fighter burns,
    // experience 0 + 5.
    EXPECT_EQ(Player::Career().cash, (std::array{30, 165, 600 - Player::Career().planes[0]->GetFuel(), 5}));
    EXPECT_EQ(Player::Career().finishedMissions, 1);
    // The token marked as used is taken here, at the settlement, and not when it was marked.
    EXPECT_EQ(Premium::GetAllTokensCount(), 0);
    EXPECT_THAT(Player::Career().planes[1]->pilotsI, testing::ElementsAre(1, 2));
    EXPECT_TRUE(Player::HasFreeWorkshops());

    Begin(false);
    Player::EndMission();
    // Basic mode pays out gold alone, 10 + 20. The other balances stay at 0, and no base costs are
    // taken from them.
    EXPECT_EQ(Player::Career().cash, (std::array{30, 0, 0, 0}));
}

TEST(Career, SkippedSeatsStayEmptyAndTheDefaultCrewIsNeverHurt) {
    Begin();
    PlayerPlane& fighter = *Player::Career().planes[0];
    fighter.isDefaultPlane = true;
    // Below zero fifty times over, yet the default plane ends at 1 HP and pilot 0 keeps his seat,
    // so the player is never left without anything to fly.
    for (int mission = 0; mission < 50; ++mission) fighter.SetMissionHP(-5);
    // Seat 2 lies past the end of a crew of one. The list grows and the seat skipped is filled
    // with -1, meaning empty.
    fighter.SetPilot(2, 1);
    EXPECT_THAT(fighter.pilotsI, testing::ElementsAre(0, -1, 1));
    EXPECT_EQ(fighter.HP, 1);
}

TEST(Calendar, BoostersRunOverMidnightAndTheNewYear) {
    Clock::Set({1944, 12, 30, 23, 30});
    Begin();
    // Time adds up: 15 and 45 minutes from 23:30 last until 00:30, which leaves 20 minutes at
    // 00:10 of the next day.
    Premium::AddBooster(eBooster::coach, 15);
    Premium::AddBooster(eBooster::coach, 45);
    Premium::AddBooster(eBooster::builder, 3 * 24 * 60);
    Clock::Set({1944, 12, 31, 0, 10});
    EXPECT_EQ(Premium::GetBoosterTimeText(eBooster::coach, false), "20 min");
    Clock::Set({1945, 1, 2, 23, 0});
    EXPECT_FALSE(Premium::HasBooster(eBooster::coach));
    EXPECT_EQ(Premium::GetBoosterTimeText(eBooster::builder, true), "1 day 0 h 30 min");
}

TEST(Calendar, PremiumLastsThroughItsLastDay) {
    Clock::Set({1944, 12, 21, 15});
    EXPECT_FALSE(Premium::IsPremiumMode());
    // 7 and 3 days from the 21st make the 31st the last day. It counts to its final minute
    // whatever the hour of purchase, hence 59 minutes left at 23:00.
    Premium::AddPremiumModeDays(7);
    Premium::AddPremiumModeDays(3);
    Clock::Set({1944, 12, 31, 23, 0});
    EXPECT_TRUE(Premium::IsPremiumMode());
    EXPECT_EQ(Premium::GetPremiumModeLeftTimeText(true), "59 min");
    Clock::Set({1945, 1, 1});
    EXPECT_FALSE(Premium::IsPremiumMode());
}

TEST(Calendar, AChallengeCountsItsOwnDeedsOnItsOwnDay) {
    Clock::Set({1944, 12, 31, 23, 59});
    Begin();
    Premium::StartDC(eDailyChallenge::destroyBombers);
    EXPECT_EQ(Premium::GetDCReward(), 15);
    Hull plane;
    plane.type = eHull::plane;
    // Both hulls are planes and differ in their radar mark alone. One of the two counts towards
    // the bombers, so the progress is 1 and not 2.
    for (const eRadarType mark : {eRadarType::diamond, eRadarType::triangle}) {
        plane.radarType = mark;
        Premium::HullDestroyed(plane);
    }
    Premium::EndMission(true);
    EXPECT_EQ(Premium::Record().challenge.progress, 1);
    Premium::FinishDC();
    // Saving and reading back stands in for a restart: on the same day it must not bring a
    // finished challenge back.
    Player::Save();
    Player::Init();
    EXPECT_FALSE(Premium::IsActiveDC());

    Clock::Set({1945, 1, 1});
    Player::Init();
    EXPECT_TRUE(Premium::IsActiveDC());
    // The next day's challenge is worth 2 more than the first, while the bank holds the 15 already
    // earned.
    EXPECT_EQ(Premium::GetDCReward(), 17);
    EXPECT_EQ(Premium::GetBankValue(), 15);
}

TEST(Calendar, TheDailyRewardComesAtMidnightAndGrowsWhileItWaits) {
    ASSERT_TRUE(Preferences::Open(Application::DataFolder()));
    Begin();
    // Sets the clock, lets the reward catch up with it and returns what is waiting, so the calls
    // must run in order of time.
    const auto waitingAt = [](const DateTime& time) {
        Clock::Set(time);
        DailyReward::UpdateReward(true);
        return DailyReward::Waiting();
    };
    EXPECT_EQ(waitingAt({1944, 12, 31, 10}), 0);
    EXPECT_EQ(waitingAt({1944, 12, 31, 23, 59, 59}), 0);
    // The first second of the new day is enough; one second earlier there was still nothing.
    EXPECT_EQ(waitingAt({1945, 1, 1}), 5);
    DailyReward::FinishedMission();
    DailyReward::UpdateReward(false);  // forgets the sum, as a restart does
    EXPECT_EQ(waitingAt({1945, 1, 1, 23}), 7);
    int writes = 0;
    // Counts successful writes only, so one that failed would not pass for the single write
    // expected.
    Preferences::WatchWrites([&writes](bool written) { writes += written ? 1 : 0; });
    DailyReward::Claim();
    // The watcher refers to a local counter, so it is removed before that goes out of scope.
    Preferences::WatchWrites({});
    EXPECT_EQ(writes, 1) << "a kill between two writes would keep the claim and lose its gold";
    EXPECT_EQ(Player::GetGold(), 17);
    // Once claimed, the rest of the day brings nothing, and the next midnight starts again at 5
    // instead of the 7 reached before.
    EXPECT_EQ(waitingAt({1945, 1, 1, 23, 30}), 0);
    EXPECT_EQ(waitingAt({1945, 1, 2}), 5);
}

TEST(Achievements, TheyAreClaimedInOrderAndNotAgainAfterARestart) {
    Begin(false);
    Achievements::Init_FromInitNationOnClick();
    EXPECT_EQ(Achievements::FindAchievementToClaim(), -1);  // the three guns of basic mode do not count
    Player::Career().achievements = {.destroyedFighters = 5, .destroyedBombers = 20};
    // Closing the first one found brings up number 8, so two are ready at once and are handed out
    // one by one.
    Achievements::CloseAchievement(Achievements::FindAchievementToClaim());
    EXPECT_EQ(Achievements::FindAchievementToClaim(), 8);
    Achievements::Init_FromInitNationOnClick();
    // Number 8 was not closed, yet it is no longer offered: starting up treats goals the counters
    // already meet as settled.
    EXPECT_EQ(Achievements::FindAchievementToClaim(), -1);
    for (int i = 0; i < Achievements::Num(); ++i) {
        EXPECT_TRUE(Achievements::GetMaterial(i)) << i;
        // A text without translation would show its key, so no trace of the key's beginning may be
        // left in name or description.
        EXPECT_THAT(Achievements::GetAName(i) + Achievements::GetDescription(i),
                    testing::Not(testing::HasSubstr("tAch")));
    }
}

TEST(Tokens, WhateverCanBeDrawnHasItsPictureTextAndPlane) {
    for (const eNation nation : kNations) {
        Begin(true, nation);
        for (int draw = 0; draw < 200; ++draw) {
            const eToken token = Premium::GetRandomTokenType();
            // The value num means that nothing was drawn and must not be added as a token.
            if (token == eToken::num) continue;
            Premium::AddToken(token);
            // A kind already held twice must drop out of the draw, or 200 draws would soon pass
            // this limit.
            EXPECT_LE(Premium::GetTokenCount(token), 2);
            EXPECT_TRUE(Premium::GetTokenMaterial(token)) << Premium::GetTokenMaterialPath(token);
            EXPECT_THAT(Premium::GetTokenName(token) + Premium::GetTokenDescription(token),
                        testing::Not(testing::HasSubstr("tToken")));
        }
        for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(PlayerPlane::GetBody(Premium::GetTokenPlane(slot)));
    }
}

TEST(Tokens, ABaseTokenGoesOnlyWhenItDidSomething) {
    Begin();
    Premium::AddToken(eToken::fixAll);
    Premium::AddToken(eToken::healAll);
    Premium::AddToken(eToken::callBombers);
    // Nothing is damaged or hurt, bombers cannot be called from the base, and doubleSilver is not
    // even held. A refused token must stay, so all three are counted below.
    for (const eToken idle : {eToken::fixAll, eToken::healAll, eToken::callBombers, eToken::doubleSilver}) {
        EXPECT_FALSE(Premium::SpendToken(idle)) << NameOf(idle);
    }
    EXPECT_EQ(Premium::GetAllTokensCount(), 3);

    Player::Career().planes[0]->HP = 1;
    Premium::AddToken(eToken::doubleGold);
    EXPECT_TRUE(Premium::SpendToken(eToken::fixAll));
    EXPECT_FALSE(Player::Career().planes[0]->IsDamaged());
    EXPECT_TRUE(Premium::SpendToken(eToken::doubleGold));
    // Doubles the 10 gold of the start to 20.
    EXPECT_EQ(Player::GetGold(), 20);
    // Four were held and two did something; healAll and callBombers remain.
    EXPECT_EQ(Premium::GetAllTokensCount(), 2);
    EXPECT_FALSE(Premium::HasToken(eToken::fixAll) || Premium::HasToken(eToken::doubleGold));
}

}  // namespace

}  // namespace dovrask
