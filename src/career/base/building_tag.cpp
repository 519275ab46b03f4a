/*
 * Shows one kind of building and sells the next of it. Print redraws the tag from the career when
 * it is enabled and after a successful Build, which leaves payment and construction to Orders.
 */
#include "career/base/building_tag.h"

#include "career/base/base_structures.h"
#include "career/base/orders.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

float HowFull(eBuilding type) {
    const int count = Player::GetBuildingsCount(type);
    // Without a building there is no capacity, and share would divide by zero. For example, 6
    // planes in 2 hangars with room for 4 each would give 6 / 8 = 0.75.
    if (count < 1) return 0;
    const auto share = [count](int held, int each) {
        return static_cast<float>(held) / static_cast<float>(count * each);
    };
    switch (type) {
        case eBuilding::hangar: return share(Player::GetPlanesCount(), Player::planesInHangar);
        // Workshops have no share: the bar is empty while one is free and full when none is.
        case eBuilding::workshop: return Player::HasFreeWorkshops() ? 0 : 1;
        case eBuilding::barracks: return share(Player::GetPilotsCount(), Player::pilotsInBarrack);
        case eBuilding::fuelTank: return share(Player::GetFuel(), Player::fuelInTank);
        default: return 0;
    }
}

}  // namespace

void BuildingTag::Describe(TypeBuilder<BuildingTag>& type) {
    type.Field("type", &BuildingTag::kind)
        .Field("price", &BuildingTag::price)
        .Field("useGold", &BuildingTag::useGold)
        .Field("tmN", &BuildingTag::tmN)
        .Field("tmP", &BuildingTag::tmP)
        .Needed()
        .Field("btn", &BuildingTag::btn)
        .Field("progress", &BuildingTag::progress)
        .Method("Build", &BuildingTag::Build);
}

void BuildingTag::Build() {
    if (const eShortage shortage = Orders::Build(kind, FirstPrice()); shortage != eShortage::none)
        return RefusePrice(shortage);
    Print();
}

void BuildingTag::Print() {
    int& count = Player::Career().structures[ToInt(kind)];
    const int room = BaseStructures::GetTotalBuildingsCount(kind);
    // Defences fight in missions, so each needs a place on the map.
    const bool limited = kind == eBuilding::baloon || kind == eBuilding::aa;
    // count refers to the career itself, so this lowers the stored number too. A room of 0 is
    // passed over, because it also means that the base is not loaded, and would wipe the defences.
    if (limited && room > 0) count = std::min(count, room);

    const std::string name = Trl::Get(fmt::format("tBuilding_{}", ToInt(kind)));
    SetText(tmN, limited ? fmt::format("{}/{}x {}", count, room, name) : fmt::format("{}x {}", count, name));
    SetActive(btn, !limited || count < room);
    tmP->Show(Prices::Building(kind, FirstPrice()));
    ShowFill(progress, HowFull(kind));
}

}  // namespace dovrask
