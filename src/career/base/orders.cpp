/*
 * Carries out the player's orders on the career's records. Most orders test their conditions first
 * and return the first shortage found, then pay, change the record and save. Pay is the common
 * till for many of them, while tokens go through SpendToken. Builders end in AddBuilding, which
 * also brings the base scene up to date.
 */
#include "career/base/orders.h"

#include "career/base/base_structures.h"
#include "flight/plane/plane_body.h"
#include "missions/generation/mission_generator.h"
#include "missions/tutorial/tutorial.h"
#include "records/achievements.h"
#include "records/premium.h"

namespace dovrask {
namespace {

eShortage ShortOf(eCash currency) {
    switch (currency) {
        case eCash::gold: return eShortage::gold;
        case eCash::silver: return eShortage::silver;
        case eCash::exp: return eShortage::exp;
        default: return eShortage::fuel;
    }
}

eShortage SpendToken(eToken token) {
    return Premium::RemoveToken(token) ? eShortage::none : eShortage::token;
}

}  // namespace

eShortage Orders::BuyPlane(std::string_view id, int livery) {
    const PlaneBody* type = PlayerPlane::GetBody(id);
    if (!type) return eShortage::notForSale;
    const Price price = Prices::Plane(*type);
    const bool given = price.amount == 0;
    if (Player::GetGold() < price.amount) return eShortage::gold;
    // In basic mode this adds a hangar, so it must come before the hangars are counted, and after
    // the gold check, so that a purchase refused for gold builds nothing.
    BuildForNewPlane();
    if (Player::GetPlanesCount() >= Player::GetBuildingsCount(eBuilding::hangar) * Player::planesInHangar)
        return eShortage::hangars;

    Player::AddGold(-price.amount);
    PlayerPlanePtr plane = PlayerPlane::New(id);
    // The plane is set up before it is handed over, because the pointer is moved into the player's
    // list below.
    plane->colorID = livery;
    plane->state = ePlaneState::fly;
    if (Player::basicMode) plane->FillAllPilots();
    Player::AddPlayerPlane(std::move(plane));
    if (given) Tutorial::AfterPurchasedFreePlane();
    Player::Save();
    return eShortage::none;
}

eShortage Orders::Repair(PlayerPlane& plane) {
    const int cost = plane.RepairCost();
    if (!Player::HasFreeWorkshops()) return eShortage::workshops;
    if (Player::GetSilver() < cost) return eShortage::silver;
    Player::AddSilver(-cost);
    ++Player::Career().repairsDone;
    plane.FinishRepair();
    return eShortage::none;
}

eShortage Orders::SetToFly(PlayerPlane& plane) {
    if (!plane.HasPilots()) return eShortage::crew;
    if (FuelShortfall(plane) > 0) return eShortage::fuel;
    plane.state = ePlaneState::fly;
    return eShortage::none;
}

int Orders::FuelShortfall(PlayerPlane& joining) {
    // The plane is counted as flying just for this sum, then gets its old state back. If all would
    // burn 120 and the tanks hold 100, the result is 20; zero or less means that there is enough.
    const ePlaneState was = std::exchange(joining.state, ePlaneState::fly);
    const int shortfall = Player::GetFuelAmountForPlanes() - Player::GetFuel();
    joining.state = was;
    return shortfall;
}

void Orders::SwitchDefaultPlane(const PlayerPlane& chosen) {
    // One pass clears the mark on every other plane and flips it on the chosen one, so choosing
    // the default plane again leaves none.
    for (const PlayerPlanePtr& plane : Player::Career().planes)
        plane->isDefaultPlane = plane.get() == &chosen && !plane->isDefaultPlane;
}

eShortage Orders::Recruit(PilotPtr pilot, bool lesson) {
    const Price price{eCash::gold, pilot->RecruitPrice()};
    if (!lesson && Player::GetGold() < price.amount) return eShortage::gold;
    if (Player::GetPilotsCount() >= Player::GetBuildingsCount(eBuilding::barracks) * Player::pilotsInBarrack)
        return eShortage::barracks;
    // The barracks are checked before this, so a pilot without a bed costs nothing. In a lesson
    // the gold test above is skipped, and Pay takes the price only if the player has it.
    Pay(price, lesson);
    Player::AddPilot(std::move(pilot));
    return eShortage::none;
}

eShortage Orders::Upgrade(PlayerPlane& plane, eUpgrade upgrade, bool byToken) {
    if (!plane.CanUpgrade(upgrade)) return eShortage::topLevel;
    const Price price = Prices::Upgrade(plane.GetUpgrade(upgrade));
    // The tutorial helps only with upgrades priced in silver, and a token is spent without regard
    // to the lesson.
    const bool lesson = price.currency == eCash::silver && Tutorial::IsAt(eTutorial::upgradePlanes);
    // Payment is the last step that can refuse, so a failure leaves the plane as it was.
    if (const eShortage shortage = byToken ? SpendToken(eToken::upgrade) : Pay(price, lesson);
        shortage != eShortage::none)
        return shortage;
    plane.AddUpgrade(upgrade);
    Premium::MakeUpgrade();
    Player::Save();
    return eShortage::none;
}

eShortage Orders::Train(Pilot& pilot, ePilotSkill skill) {
    const int level = pilot.GetSkill(skill);
    // The top level is refused before a price is asked for, so nothing is paid for a level that
    // cannot be had.
    if (level >= kMaxLevel) return eShortage::topLevel;
    if (const eShortage shortage = Pay(Prices::Training(level), Tutorial::IsAt(eTutorial::trainPilots));
        shortage != eShortage::none)
        return shortage;
    pilot.AddSkill(skill);
    Player::Save();
    return eShortage::none;
}

eShortage Orders::LearnSkill(eSkills skill, bool byToken) {
    const int level = Player::GetSkill(skill);
    if (level >= kMaxLevel) return eShortage::topLevel;
    if (const eShortage shortage = byToken ? SpendToken(eToken::learnSkill) : Pay(Prices::BaseSkill(level));
        shortage != eShortage::none)
        return shortage;
    Player::AddSkill(skill);
    // This follows AddSkill, so the reward of the waiting mission is worked out with the new level
    // in place.
    MissionGenerator::ReGenerateReward();
    Premium::LearnSkill();
    Player::Save();
    return eShortage::none;
}

eShortage Orders::UnlockColorEditor(int level, int gold) {
    // A level that is already reached, or passed, is not sold again.
    if (Premium::GetColorEditorLevel() >= level) return eShortage::topLevel;
    if (const eShortage shortage = Pay({eCash::gold, gold}); shortage != eShortage::none) return shortage;
    Premium::SetColorEditorLevel(level);
    Player::Save();
    return eShortage::none;
}

eShortage Orders::Build(eBuilding type, const Price& first) {
    if (const eShortage shortage = Pay(Prices::Building(type, first)); shortage != eShortage::none) return shortage;
    AddBuilding(type);
    return eShortage::none;
}

void Orders::AddBuilding(eBuilding type) {
    Player::UpgradeStructure(type);
    Premium::BuildStructure();
    Player::Save();
    // The scene is refreshed once the new count is in the career, since that count decides what is
    // shown.
    BaseStructures::Apply();
}

void Orders::BuildForNewPlane() {
    if (!Player::basicMode) return;
    for (const eBuilding type : {eBuilding::hangar, eBuilding::fuelTank, eBuilding::barracks}) AddBuilding(type);
    for (const eBuilding type : {eBuilding::aa, eBuilding::baloon}) {
        // The map's room is 0 away from the base, so no defences are added there.
        if (Player::GetBuildingsCount(type) < BaseStructures::GetTotalBuildingsCount(type)) AddBuilding(type);
    }
}

bool Orders::ClaimAchievement(int index) {
    if (!Achievements::IsReadyToClaim(index)) return false;
    // The reward is read and paid before the achievement is closed, and the closing is part of the
    // same save.
    Player::AddGold(Achievements::GetReward(index));
    Achievements::CloseAchievement(index);
    Player::Save();
    return true;
}

bool Orders::ClaimDailyChallenge() {
    if (!Premium::IsFinishedDC()) return false;
    Player::AddGold(Premium::GetDCReward());
    Premium::FinishDC();
    Player::Save();
    return true;
}

std::optional<Orders::FuelSale> Orders::FuelSaleOffer() {
    struct Deal {
        int leastHeld;
        FuelSale sale;
    };
    // The deals run from the largest down, and the first whose threshold is met wins. With 4500
    // held, that is 3000 fuel for 12 gold, leaving 1500. Each deal leaves at least 1000 in the
    // tanks; below 1500 there is none.
    constexpr Deal kDeals[] = {{6000, {5000, 15}}, {5000, {4000, 14}}, {4000, {3000, 12}},
                               {3000, {2000, 9}},  {2000, {1000, 5}},  {1500, {500, 2}}};
    for (const Deal& deal : kDeals) {
        if (Player::GetFuel() >= deal.leastHeld) return deal.sale;
    }
    return std::nullopt;
}

void Orders::SellFuel(const FuelSale& sale) {
    // The stock is not checked again here, so the sale should be one that FuelSaleOffer has just
    // returned.
    Player::AddFuel(-sale.fuel);
    Player::AddGold(sale.gold);
}

eShortage Orders::Pay(const Price& price, bool lesson) {
    const bool enough = Player::GetCash(price.currency) >= price.amount;
    // A lesson succeeds even when the player is short, and then takes nothing: with 30 held and a
    // price of 50, the 30 stay. A player who has enough pays in full, lesson or not.
    if (!enough && !lesson) return ShortOf(price.currency);
    if (enough) Player::AddCash(price.currency, -price.amount);
    return eShortage::none;
}

}  // namespace dovrask
