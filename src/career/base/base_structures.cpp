/*
 * Matches the buildings on show to those the player owns. In the base each BaseStructure registers
 * with BaseStructures, and Apply shows as many of a type as are owned; in a mission each decides
 * for itself by a running count. FixDeadlock sees to it that a plane and pilots for it can be
 * used.
 */
#include "career/base/base_structures.h"

#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "missions/sortie/mission.h"
#include "records/player.h"

namespace dovrask {
namespace {

constexpr size_t kMostOfAType = 32;
constexpr int kRegistrationFrames = 4;

Object* HomeTemplate(std::string_view kind) {
    const std::string path = fmt::format("BASES/{}_{}", kind, Player::GetNationID());
    Object* found = Templates::Find(path);
    if (!found) Log::ErrorOnce("There is no template {}", path);
    return found;
}

// The lowest rank wins: a sound plane, then a damaged default one, then another damaged one, and
// last one without a body, which is not asked about damage. Equal ranks go to the first in the
// list; no planes give null.
PlayerPlane* PlaneToRelyOn() {
    const auto rank = [](const PlayerPlanePtr& plane) {
        return !plane->GetBody() ? 3 : !plane->IsDamaged() ? 0 : plane->isDefaultPlane ? 1 : 2;
    };
    return Player::Career().planes.empty() ? nullptr
                                           : std::ranges::min_element(Player::Career().planes, {}, rank)->get();
}

}  // namespace

void BaseStructure::Describe(TypeBuilder<BaseStructure>& type) {
    type.Field("type", &BaseStructure::kind);
}

void BaseStructure::WhenStarted() {
    if (!Mission::on) return BaseStructures::Add(kind, object());
    // With two owned, the first two to start stay and the third is destroyed.
    if (++startedInMission[ToInt(kind)] <= Player::GetBuildingsCount(kind)) return;
    object().SetActive(false);
    object().Destroy();
}

void BaseStructures::Add(eBuilding type, Object& building) {
    if (!instance) return;
    auto& ofType = instance->buildings[ToInt(type)];
    // A building past the limit is not registered, so Apply leaves it as it is.
    if (ofType.size() == kMostOfAType) return Log::Error("The base has too many buildings like {}", building.Path());
    ofType.emplace_back(building);
}

void BaseStructures::Apply() {
    if (!instance) return;
    for (size_t type = 0; type < instance->buildings.size(); ++type) {
        int owned = Player::Career().structures[type];
        // With two owned out of three, the first two registered are shown and the third hidden.
        for (Object* building : instance->buildings[type]) SetActive(building, owned-- > 0);
    }
}

int BaseStructures::GetTotalBuildingsCount(eBuilding type) {
    return instance ? static_cast<int>(instance->buildings[ToInt(type)].size()) : 0;
}

Routine BaseStructures::ApplySoon() {
    // Gives the buildings time to start and register; Apply reaches only those already listed.
    co_await Frames(kRegistrationFrames);
    Apply();
}

Object* BaseLocation::GetBaseLocationPrefab() {
    return HomeTemplate("Base");
}

Object* BaseLocation::GetForestPrefab() {
    return HomeTemplate("Forest");
}

void FixDeadlock::WhenStarted() {
    PlayerPlane* plane = PlaneToRelyOn();
    if (!plane) return;
    if (plane->IsDamaged()) {
        plane->FinishRepair();
        Log::Info("Plane fixed {}", plane->GetName());
    }
    // Each role heals at most one pilot, the first wounded one with some skill in it.
    for (const ePilotSkill role : plane->GetPilotTypes()) {
        const auto fit = std::ranges::find_if(Player::Career().pilots, [role](const PilotPtr& pilot) {
            return pilot->IsWounded() && pilot->GetSkill(role) > 0;
        });
        if (fit != Player::Career().pilots.end()) (*fit)->Heal();
    }
}

}  // namespace dovrask
