/*
 * Answers questions about the career's planes and pilots, and repairs, heals or adds to them. Both
 * lists hold shared pointers, and a position in the pilot list is what a plane's seats store, so
 * the order of that list carries meaning. Two templates do the searching: one finds the first
 * entry that passes a test, the other finds an entry's position by its address.
 */
#include "engine/core/log.h"
#include "records/career_calls.h"
#include "records/livery.h"
#include "records/player.h"

namespace dovrask {
namespace {

constexpr int kHomeDefenceFuelDivisor = 10;

// Gives null when nothing passes. The test receives the object itself, so the list must hold no
// null pointers.
template <class T, class Test>
std::shared_ptr<T> FirstOf(const std::vector<std::shared_ptr<T>>& all, Test test) {
    const auto found = std::ranges::find_if(all, [&](const auto& entry) { return test(*entry); });
    return found == all.end() ? nullptr : *found;
}

// Compares addresses, not contents: an equal copy of an entry is not found and gives -1.
template <class T>
int IndexIn(const std::vector<std::shared_ptr<T>>& all, const T* wanted) {
    const auto found = std::ranges::find(all, wanted, &std::shared_ptr<T>::get);
    return found == all.end() ? -1 : static_cast<int>(found - all.begin());
}

}  // namespace

int Player::GetNonPremiumPlanesCount() {
    return static_cast<int>(std::ranges::count(career.planes, false, &PlayerPlane::fromIAP));
}

int Player::GetDamagedPlanesCount() {
    return static_cast<int>(std::ranges::count_if(career.planes, &PlayerPlane::IsDamaged));
}

void Player::AddInAppPlayerPlane(std::string_view id) {
    // Checked before room is made, so an unknown id leaves the hangar untouched.
    if (!PlayerPlane::GetBody(id)) return Log::Error("There is no plane type '{}' to grant", id);
    CareerCalls::makeRoomForPlane();
    const PlayerPlanePtr plane = PlayerPlane::New(id);
    plane->fromIAP = true;
    // The hangar's livery is turned into the matching one for this type. Without a hangar livery
    // the plane keeps the one that New gave it.
    if (const std::optional<int> livery = CareerCalls::hangarLivery()) plane->colorID = LiveryForType(*livery, id);
    plane->FillAllPilots();
    AddPlayerPlane(plane);
}

PlayerPlanePtr Player::GetPlayerPlane(int index) {
    // Indexes past the end wrap round: with 4 planes, index 5 gives plane 1. Negative ones are
    // refused first, because the unsigned size would turn them into huge numbers.
    return index < 0 || career.planes.empty() ? nullptr : career.planes[index % career.planes.size()];
}

// With several planes of one type, the first in the list is the answer.
PlayerPlanePtr Player::GetPlayerPlane(std::string_view id) {
    return FirstOf(career.planes, [id](const PlayerPlane& plane) { return plane.prefabID == id; });
}

PlayerPlanePtr Player::GetPlayerPlane(const Object& prefab) {
    return FirstOf(career.planes, [&](const PlayerPlane& plane) { return plane.GetPrefab() == &prefab; });
}

int Player::GetPlaneIndex(const PlayerPlane* plane) {
    return IndexIn(career.planes, plane);
}

int Player::GetFuelAmountForPlanes() {
    if (basicMode) return 0;
    int fuel = 0;
    for (const PlayerPlanePtr& plane : career.planes) fuel += plane->WillFly() ? plane->GetFuel() : 0;
    // Over the home base the sum is divided as a whole, rounding down: 59 becomes 5.
    return CareerCalls::overOurBase() ? fuel / kHomeDefenceFuelDivisor : fuel;
}

int Player::GetPossibleToDoPlanesUpgradesCount() {
    int levels = 0;
    for (const PlayerPlanePtr& plane : career.planes) {
        for (int i = 0; i <= ToInt(eUpgrade::num); ++i) {
            if (plane->HaveUpgrade(eUpgrade{i})) levels += std::max(kMaxLevel - plane->GetUpgrade(eUpgrade{i}), 0);
        }
    }
    return levels;
}

bool Player::FixAll() {
    // Asked before the repairs, since afterwards no plane would count as damaged. SpendToken keeps
    // its token when the answer is false.
    const bool any = GetDamagedPlanesCount() > 0;
    for (const PlayerPlanePtr& plane : career.planes) {
        if (plane->IsDamaged()) plane->FinishRepair();
    }
    return any;
}

int Player::GetWoundedPilotsCount() {
    return static_cast<int>(std::ranges::count_if(career.pilots, &Pilot::IsWounded));
}

// Appending leaves the indexes of the other pilots, which the seats refer to, unchanged. The
// result is the new pilot's own index, ready for a seat.
int Player::AddPilot(PilotPtr pilot) {
    career.pilots.push_back(std::move(pilot));
    return GetPilotsCount() - 1;
}

PilotPtr Player::GetPilot(int index) {
    return index < 0 || career.pilots.empty() ? nullptr : career.pilots[index % career.pilots.size()];
}

int Player::GetPilotIndex(const Pilot* pilot) {
    return IndexIn(career.pilots, pilot);
}

PlayerPlanePtr Player::GetPlayerPlaneWithPilot(const Pilot& pilot) {
    return FirstOf(career.planes,
                   [index = GetPilotIndex(&pilot)](const PlayerPlane& plane) { return plane.HasPilot(index); });
}

bool Player::HealAll() {
    // Taken before the healing for the same reason as in FixAll, and it decides in the same way
    // whether a token is spent.
    const bool any = GetWoundedPilotsCount() > 0;
    for (const PilotPtr& pilot : career.pilots) {
        if (pilot->IsWounded()) pilot->Heal();
    }
    return any;
}

}  // namespace dovrask
