#include "career/base/orders.h"

#include "career/base/base_structures.h"
#include "career/records/premium.h"
#include "flight/plane/plane_body.h"
#include "missions/tutorial/tutorial.h"

namespace dovrask {
eShortage Orders::BuyPlane(std::string_view id, int livery) {
    const PlaneBody* type = PlayerPlane::GetBody(id);
    if (!type) return eShortage::none;
    const Price price = Prices::Plane(*type);
    const bool given = price.amount == 0;
    if (Player::GetGold() < price.amount) return eShortage::gold;
    BuildForNewPlane();
    if (Player::GetPlanesCount() >= Player::GetBuildingsCount(eBuilding::hangar) * Player::planesInHangar)
        return eShortage::hangars;

    Player::AddGold(-price.amount);
    PlayerPlanePtr plane = PlayerPlane::New(id);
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
    ++Player::repairsDone;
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
    const ePlaneState was = std::exchange(joining.state, ePlaneState::fly);
    const int shortfall = Player::GetFuelAmountForPlanes() - Player::GetFuel();
    joining.state = was;
    return shortfall;
}

eShortage Orders::Recruit(PilotPtr pilot, bool lesson) {
    const int price = pilot->RecruitPrice();
    if (!lesson && Player::GetGold() < price) return eShortage::gold;
    if (Player::GetPilotsCount() >= Player::GetBuildingsCount(eBuilding::barracks) * Player::pilotsInBarrack)
        return eShortage::barracks;
    // The tutorial grants what is missing and takes it back at once.
    if (Player::GetGold() >= price) Player::AddGold(-price);
    Player::AddPilot(std::move(pilot));
    return eShortage::none;
}

void Orders::Build(eBuilding type) {
    Player::UpgradeStructure(type);
    Premium::BuildStructure();
    Player::Save();
    BaseStructures::Apply();
}

void Orders::BuildForNewPlane() {
    if (!Player::basicMode) return;
    for (const eBuilding type : {eBuilding::hangar, eBuilding::fuelTank, eBuilding::barracks}) Build(type);
    for (const eBuilding type : {eBuilding::aa, eBuilding::baloon}) {
        if (Player::GetBuildingsCount(type) < BaseStructures::GetTotalBuildingsCount(type)) Build(type);
    }
}

}  // namespace dovrask
