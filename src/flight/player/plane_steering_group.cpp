// The player's group of planes: which of them is flown, and what follows when it is lost.

#include "flight/ai/ai_pilot.h"
#include "flight/combat/hull.h"
#include "flight/hud/hud_layout.h"
#include "flight/hud/message.h"
#include "flight/plane/flown_plane.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_camera.h"
#include "flight/player/plane_steering.h"
#include "flight/sortie.h"
#include "flight/sound/radio.h"
#include "flight/weapons/bays.h"
#include "flight/weapons/cannon.h"
#include "foundation/language/trl.h"

namespace dovrask {
namespace {

// Keeps the player's planes in one static list and decides which of them is flown. NextPlane picks
// a candidate and SetPlane hands it to MakeCurrent, which rebinds hull, bays, camera and crosshair
// together. WatchForLoss moves on to another plane after a kamikaze and otherwise ends the
// mission. A lost plane leaves a null in the list, so code that walks it tests for null first, as
// IsPlayable does here before it asks the AI pilot.
bool IsPlayable(const PlaneBody* plane, bool checkDist = true) {
    return plane && plane->IsAlive() && plane->aiPilot && plane->aiPilot->CanBePlayedByPlayer(checkDist);
}

// The default plane wins wherever it stands in the list; without a playable one, the first
// playable plane is taken.
PlaneBody* FirstToFly(bool checkDist) {
    PlaneBody* first = nullptr;
    for (PlaneBody* plane : PlaneSteering::GetPlanes()) {
        if (!IsPlayable(plane, checkDist)) continue;
        if (plane->GetPlayerPlane() && plane->GetPlayerPlane()->isDefaultPlane) return plane;
        if (!first) first = plane;
    }
    return first;
}

int CountInGroup(auto qualifies) {
    return static_cast<int>(std::ranges::count_if(PlaneSteering::GetPlanes(), qualifies));
}

}  // namespace

Vec3 PlaneSteering::Pos() {
    return GetPlane() ? GetPlane()->transform().Position() : Vec3();
}

void PlaneSteering::AddPlane(PlaneBody* newcomer) {
    // Filling an empty slot keeps the other planes in their places, and with them the order in
    // which NextPlane goes round.
    const auto free = std::ranges::find_if(planes, [](const PlaneBody* taken) { return !taken; });
    (free == planes.end() ? planes.emplace_back() : *free) = newcomer;
}

bool PlaneSteering::IsPlayer(const Hull* candidate) {
    return candidate && CountInGroup([&](const PlaneBody* plane) { return plane && plane->hull == candidate; }) > 0;
}

void PlaneSteering::SetPlane(PlaneBody* chosen) {
    if (instance && chosen) instance->MakeCurrent(*chosen);
}

void PlaneSteering::MakeCurrent(PlaneBody& chosen) {
    // Set before LeaveModes and DiveModeOff below, which set the crosshair up for whatever plane
    // is current.
    plane = chosen;
    planeKamikaze = chosen.IsKamikaze();
    planeCrashedGroundOrHull = false;
    hull = chosen.hull;
    bombBay = chosen.object().Get<BombBay>();
    rocketBay = chosen.object().Get<RocketBay>();
    torpedoBay = chosen.object().Get<TorpedoBay>();
    cannon20mm = chosen.object().Get<Cannon20mm>();
    // The heat of the plane just left is not carried over.
    booster.accTime = 0;
    for (Cannon* gun : chosen.backCannons) {
        gun->shootDelay = 0.15f;
        gun->shotsInSeries = 300;
    }

    PlaneCamera::SetTarget(chosen.rollNode ? chosen.rollNode.Get() : &chosen.object(), chosen.zoom);
    LeaveModes();
    // LeaveModes touches only modes that are on. This call is unconditional, so the new plane gets
    // the forward crosshair in any case.
    DiveModeOff();
    UpdateAmmoTexts();
    chosen.object().Offer("SetCloseLOD");
}

void PlaneSteering::NextPlane(bool checkDist) {
    PlaneBody* next = plane ? GetNextPlane(checkDist) : FirstToFly(checkDist);
    // SetPlane ignores null, so with no candidate the current plane stays.
    if (next != plane) SetPlane(next);
}

PlaneBody* PlaneSteering::GetNextPlane(bool checkDist) const {
    const size_t current = std::ranges::find(planes, plane.Get(), &Ref<PlaneBody>::Get) - planes.begin();
    for (size_t step = 1; step <= planes.size(); ++step) {
        // With three planes and slot 1 current, the order is 2, 0, 1. The current plane comes
        // last, so if it is the only playable one it is returned and nothing changes. An empty
        // list never reaches the modulo.
        PlaneBody* candidate = planes[(current + step) % planes.size()];
        if (IsPlayable(candidate, checkDist)) return candidate;
    }
    return nullptr;
}

bool PlaneSteering::IsPlaneLost() const {
    return !plane || !plane->IsAlive();
}

Routine PlaneSteering::CountPlanes() {
    Hud().ShowPlaneCount(0, 0);
    co_await Seconds(1.11f);
    while (true) {
        const int present = CountInGroup([](const PlaneBody* member) { return member != nullptr; });
        // This ends the routine for good, so planes that join later are not counted on the HUD.
        if (present <= 1 && Sortie::bomberTokens() <= 0) break;
        Hud().ShowPlaneCount(CountInGroup([](const PlaneBody* member) { return IsPlayable(member); }), present);
        co_await Seconds(0.33f);
    }
    Hud().ShowPlaneCount(0, 0);
}

Routine PlaneSteering::WatchForLoss() {
    // A plane that is not set yet counts as lost, so the watch must not begin before the group is
    // in place.
    co_await Seconds(3.771f);
    while (true) {
        co_await Until([this] { return IsPlaneLost(); });
        LeaveModes();
        // Only a kamikaze's loss passes the controls on. Any other loss fails the mission, even
        // with wingmen still flying.
        if (!planeKamikaze || !GetNextPlane(true)) break;

        PlaneCamera::OnBumKamikaze(2);
        co_await Seconds(4);
        // The player may have changed planes during the wait, and that choice is kept.
        if (IsPlaneLost()) NextPlane(true);
    }

    co_await Seconds(1);
    SetActive(ingameUI, false);
    Radio::Stop();
    Radio::Message(eRadio::missionFailedDestroyed);
    Sortie::prepareGameOver();
    co_await Seconds(1.5f);
    Sortie::gameOver(planeCrashedGroundOrHull);
}

void PlaneSteering::ApplyPlanesHP() {
    bool unscathed = true;
    for (const PlaneBody* member : planes) {
        // Damage of up to a quarter is not handed back and still counts as unscathed.
        if (!member || !member->GetPlayerPlane() || member->hull->GetDamage() <= 0.25f) continue;
        member->GetPlayerPlane()->SetMissionHP(member->hull->HP);
        unscathed = false;
    }
    if (unscathed) Sortie::cameHomeUnscathed();
}

void PlaneSteering::OnFlyReload() {
    if (instance) instance->displayedOutOfAmmoMsg = false;
}

/// Tells the player, once, that a wingman with nothing left to fire can be sent back to reload.
void PlaneSteering::HintAtReload() {
    const float now = Time::Now();
    // Looks once a second at most. After a hint, the flag holds back the next one until
    // OnFlyReload clears it, and 30 seconds must have passed as well.
    if (displayedOutOfAmmoMsg || now < lastOutOfAmmoCheckTime + 1 || now < lastOutOfAmmoMsgTime + 30) return;
    lastOutOfAmmoCheckTime = now;

    const auto isEmpty = [](const PlaneBody* member) {
        return IsPlayable(member) && member->aiPilot->CanReload() && !member->IsCurrent();
    };
    const auto isArmed = [](const PlaneBody* member) { return IsPlayable(member) && !member->aiPilot->CanReload(); };
    // An armed plane must remain to fight on while the empty one is away. If another message is
    // up, the flag stays clear and the hint is tried again a second later.
    if (CountInGroup(isEmpty) == 0 || CountInGroup(isArmed) == 0 || Message::IsVisible()) return;

    Message::Show(Trl::Get("tMsgPlaneOutOfAmmo"), 5);
    lastOutOfAmmoMsgTime = now;
    displayedOutOfAmmoMsg = true;
}

}  // namespace dovrask
