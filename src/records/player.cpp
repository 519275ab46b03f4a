/*
 * Runs the career in play: how it begins, its money and exchanges, the upkeep of the base and the
 * settling of a mission. The state is static and shared, and most methods read `nation` and
 * `advancedMode`, so these must be set before a career is loaded or reset. Changes of balance
 * during play go through `AddCash`, which lets only gold through in basic mode. What is changed
 * here stays in memory until a save is asked for.
 */
#include "records/player.h"

#include <numeric>

#include "engine/core/log.h"
#include "records/achievements.h"
#include "records/career_calls.h"
#include "records/livery.h"
#include "records/premium.h"

namespace dovrask {
namespace {

constexpr int kSurplusFuelGold = 30;
constexpr int kCommunityMissions = 10;  // past every rule that holds a beginner back

/// What a nation begins with: a fighter and its pilot, and a bomber with its crew.
struct FirstSquadron {
    std::string_view fighter;
    std::string_view bomber;
    std::vector<ePilotSkill> bomberCrew;
};

// The order of a crew is the order of its seats: `IssueFirstPlanes` gives the first role seat 0,
// the next seat 1.
FirstSquadron FirstSquadronOf(eNation nation) {
    using enum ePilotSkill;
    const std::vector fullCrew{bomberPilot, bombardier, gunner, gunner, gunner};
    switch (nation) {
        case eNation::us: return {"Af__F4F_Wildcat", "Ab__SBD_Dauntless", {bomberPilot, gunner}};
        case eNation::rus: return {"Rs__Polikarpow", "Rb__JER2", fullCrew};
        case eNation::ger: return {"Gf__BF109_E4", "Gb__Hs129", fullCrew};
        case eNation::jap: return {"Jf__Ki27", "Jb__B5N", {bomberPilot, bombardier}};
        default: return {"Ef__Hurricane", "Eb__Blenheim", {bomberPilot, bombardier, gunner}};
    }
}

// Multiplies before it divides, so that only the last half is lost: a rate of 15 becomes 45 / 2,
// which is 22.
int WithEconomist(int rate) {
    return Premium::HasBooster(eBooster::econom) ? rate * 3 / 2 : rate;
}

// Room is checked before anything is paid, so a refused purchase costs nothing. A purchase is
// never cut to fit: with one tank of 1000 and 990 in it, 10 still goes in, but 16 is refused
// whole.
eShortage BuyFuel(eCash paidIn, int price, int fuel) {
    if (AddUp(Player::GetFuel(), fuel) > Player::GetFuelCapacity()) return eShortage::fuelStorage;
    Player::AddCash(paidIn, -price);
    Player::AddFuel(fuel);
    return eShortage::none;
}

eShortage BuySilver(eCash paidIn, int price, int silver) {
    Player::AddCash(paidIn, -price);
    Player::AddSilver(silver);
    return eShortage::none;
}

}  // namespace

void Player::SetAdvancedMode(bool advanced) {
    advancedMode = advanced;
    basicMode = !advanced;
}

void Player::SetNation(eNation chosen) {
    nation = chosen;
    Init();
}

void Player::Init() {
    if (!Load()) ResetValues();
}

// The mode must be set by now, as it decides the opening balances and buildings. The balances are
// written straight into the record because `AddCash` would drop all but the gold in basic mode.
void Player::ResetValues() {
    career = {};
    career.cash = advancedMode ? std::array{10, 200, 500, 0} : std::array{10, 0, 0, 0};
    career.structures = advancedMode ? std::array{1, 1, 2, 1, 0, 0} : std::array{3, 2, 2, 3, 0, 3};
    CareerCalls::careerBegun();
    IssueFirstPlanes();
    Premium::BeginDay();
    initialized = true;
}

void Player::Forget() {
    nation = eNation::num;
    SetAdvancedMode(true);
    communityMode = initialized = false;
    career = {};
    common.reset();
}

void Player::IssueFirstPlanes() {
    const FirstSquadron squadron = FirstSquadronOf(nation);
    // Must come before the planes are made, since `PlayerPlane::New` takes their livery from this
    // climate.
    CareerCalls::climate() = HomeClimate(nation);
    career.pilots.clear();
    career.planes = {PlayerPlane::New(squadron.fighter), PlayerPlane::New(squadron.bomber)};

    PlayerPlane& fighter = *career.planes[0];
    PlayerPlane& bomber = *career.planes[1];
    // A new plane stays in base, so the fighter is sent to fly by hand; the bomber is left at
    // home.
    fighter.state = ePlaneState::fly;
    fighter.SetPilot(0, CreateAndAddPilot(ePilotSkill::fighterPilot));
    int seat = 0;
    for (const ePilotSkill role : squadron.bomberCrew) bomber.SetPilot(seat++, CreateAndAddPilot(role));
}

bool Player::IsInBase() {
    return CareerCalls::inBase();
}

void Player::SetCommunityMode(bool on) {
    communityMode = on;
    SetAdvancedMode(false);
    if (on) return BecomeGuest();
    nation = eNation::en;
    ResetValues();
}

void Player::StartCustomMission(eNation flownFor) {
    nation = flownFor;
    CareerCalls::skipTutorial();
}

void Player::FinishCustomMission() {
    BecomeGuest();
}

// `ResetValues` hands out the first planes and pilots, so the lists are emptied after it. The
// mission count is also set afterwards, or the reset would wipe it, and `communityMode` must
// already hold its new value.
void Player::BecomeGuest() {
    nation = eNation::en;
    ResetValues();
    career.planes.clear();
    career.pilots.clear();
    if (communityMode) career.finishedMissions = kCommunityMissions;
}

void Player::AddCash(eCash kind, int amount) {
    if (advancedMode || kind == eCash::gold) career.cash[ToInt(kind)] = AddUp(GetCash(kind), amount);
}

void Player::AddFuelIfPossible(int amount) {
    AddFuel(std::min(amount, GetFuelCapacity() - GetFuel()));
}

int Player::SpillSurplusFuel() {
    const int surplus = GetFuel() - GetFuelCapacity();
    // In basic mode `AddFuel` changes nothing, so the surplus would stay and the gold could be
    // paid out again on the next call. Otherwise 1200 in a single tank of 1000 spills 200.
    if (basicMode || surplus <= 0) return 0;
    AddFuel(-surplus);
    if (GetBuildingsCount(eBuilding::fuelTank) <= 1) AddGold(kSurplusFuelGold);
    return surplus;
}

int Player::SilverPrice() {
    return WithEconomist(15 + 3 * GetSkill(eSkills::silverPrice));
}

int Player::FuelPrice() {
    return WithEconomist(10 + 3 * GetSkill(eSkills::fuelPrice));
}

int Player::GoldFuelPrice() {
    return WithEconomist(60 + 10 * GetSkill(eSkills::goldPrice));
}

int Player::ExpSilverPrice() {
    return WithEconomist(50);
}

// The rates are what the player receives, so a higher one is better. Funds are checked here and
// room for fuel in `BuyFuel`, both before any balance moves.
eShortage Player::Exchange(eExchange kind) {
    switch (kind) {
        case eExchange::goldToSilver: return GetGold() < 1 ? eShortage::gold : BuySilver(eCash::gold, 1, SilverPrice());
        case eExchange::silverToFuel:
            return GetSilver() < 5 ? eShortage::silver : BuyFuel(eCash::silver, 5, FuelPrice());
        // The last gold coin is never spent on fuel.
        case eExchange::goldToFuel: return GetGold() < 2 ? eShortage::gold : BuyFuel(eCash::gold, 1, GoldFuelPrice());
        case eExchange::expToSilver: return GetExp() < 5 ? eShortage::exp : BuySilver(eCash::exp, 5, ExpSilverPrice());
    }
    return eShortage::none;
}

// Charged on the way in and again on the way out: at 10 percent, 100 gold puts 90 in the pot, and
// taking out those 90 yields 81.
int Player::LessCommission(int gold) {
    return gold - RoundToInt(static_cast<float>(gold) * Premium::bankNationsExchangeCommisionPercent / 100);
}

void Player::TransferGoldToBankNationsExchange(int gold) {
    if (gold < 1 || GetGold() < gold) return;
    AddGold(-gold);
    // The flag serves as index, 0 for basic and 1 for advanced. The pot lies in the common record
    // and the gold in the career, so a transfer touches two records that are saved apart.
    Common().bankNationsExchangeGold[advancedMode] = AddUp(GetBankNationsExchangeGold(), LessCommission(gold));
}

void Player::TransferGoldFromBankNationsExchange(int gold) {
    if (gold < 1 || GetBankNationsExchangeGold() < gold) return;
    Common().bankNationsExchangeGold[advancedMode] -= gold;
    AddGold(LessCommission(gold));
}

int Player::GetAllStructuresCount() {
    return std::accumulate(career.structures.begin(), career.structures.end(), 0);
}

int Player::GetAllSkillsCount() {
    return std::accumulate(career.skills.begin(), career.skills.end(), 0);
}

int Player::GetCrewCount() {
    return 3 * GetBuildingsCount(eBuilding::aa) + 4 * GetBuildingsCount(eBuilding::hangar) +
           6 * GetBuildingsCount(eBuilding::workshop) + (GetBuildingsCount(eBuilding::baloon) > 0 ? 18 : 10);
}

// A crew of 23 with 2 planes and 4 pilots comes to 69 + 20 + 20 = 109; two skill levels leave 80
// percent, cut to 87. From level 10 the share is held at 0, so that upkeep never turns into
// income.
int Player::BaseCost() {
    const float share = static_cast<float>(std::max(100 - 10 * GetSkill(eSkills::baseCosts), 0)) / 100;
    return static_cast<int>(share * (3 * GetCrewCount() + 10 * GetPlanesCount() + 5 * GetPilotsCount()));
}

void Player::EndMission() {
    const bool custom = CareerCalls::customFlown();
    // A test flight ends before the counters, the tokens and the money are touched.
    if (custom && CareerCalls::testFlown()) {
        CareerCalls::missionFinished();
        return Log::Info("Player.EndMission() - test mode");
    }
    ++(custom ? career.finishedCustomMissions : career.finishedMissions);
    for (int token = ToInt(eToken::callBombers); token < ToInt(eToken::num); ++token) {
        if (Premium::IsUsed(eToken{token})) Premium::RemoveToken(eToken{token});
    }
    CareerCalls::tokensReset();
    CareerCalls::missionFinished();
    // Community missions are counted and use up their tokens, but have no part in the economy
    // below.
    if (communityMode) return;

    const int burnt = GetFuelAmountForPlanes();
    Log::Info("Player.EndMission() - deduct fuel:{}", burnt);
    AddFuel(-burnt);
    const std::array<int, 4> reward = CareerCalls::reward();
    // A negative entry counts as 0, so a reward cannot take anything away. Upkeep comes off
    // afterwards, when the silver just earned is already there to pay it.
    for (int kind = 0; kind < ToInt(eCash::num); ++kind) AddCash(eCash{kind}, std::max(reward[kind], 0));
    AddSilver(-BaseCost());
    HealAll();
    // `HasFreeWorkshops` compares this with the number of workshops, so each settled mission frees
    // them all again.
    career.repairsDone = 0;
}

}  // namespace dovrask
