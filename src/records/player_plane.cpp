/*
 * Keeps one owned plane: its saved text, crew, upgrades, paint and damage. What belongs to the
 * type, such as seats, hit points and fuel, is looked up through `GetBody` in the prefab that
 * `prefabID` names, and mostly falls back to 0 or nothing if there is none. Seats hold places in
 * the career's pilot list, not pilots, with -1 for an empty one, so reordering that list would
 * change the crews. After a mission `SetMissionHP` settles the damage, and `RepairCost` and
 * `FinishRepair` deal with it.
 */
#include "records/player_plane.h"

#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "flight/combat/hull.h"
#include "flight/plane/plane_body.h"
#include "flight/weapons/bays.h"
#include "flight/weapons/cannon.h"
#include "foundation/storage/record_fields.h"
#include "records/career_calls.h"
#include "records/livery.h"
#include "records/player.h"
#include "records/premium.h"

namespace dovrask {
namespace {

constexpr size_t kSeatsAtFirst = 5;
constexpr int kSilverPerHitPoint = 3;
constexpr float kMechanicShare = 0.2f;
constexpr float kFuelSavedPerLevel = 0.05f;
constexpr int kDamagedBelowPercent = 90;
// One past the stored upgrades, so it has no place in the array and must never index it.
// `GetUpgrade` works it out from the first pilot, and `AddUpgrade` passes it on to the crew.
constexpr eUpgrade kCrewLevel = eUpgrade::num;

bool IsStored(eUpgrade upgrade) {
    return ToInt(upgrade) >= 0 && upgrade < eUpgrade::num;
}

}  // namespace

// The id has to be set first, because the livery, the seats and the hit points depend on it. The
// seats are empty, and the caller adds the plane to the career.
PlayerPlanePtr PlayerPlane::New(std::string_view prefabID) {
    auto plane = std::make_shared<PlayerPlane>();
    plane->prefabID = prefabID;
    plane->colorID = LiveryForType(NationLivery(Player::nation, CareerCalls::climate()), prefabID);
    plane->InitUpgrades();
    plane->InitPilots();
    plane->FinishRepair();
    return plane;
}

// Reads the fields in the order in which `GetSaveString` writes them, so the two must change
// together.
std::optional<PlayerPlane> PlayerPlane::Parse(std::string_view text) {
    FieldReader fields(text, '|');
    PlayerPlane plane;
    plane.prefabID = fields.Text();
    if (fields.Flag()) fields.Numbers(plane.upgrades.emplace(), 0, kLargestStoredLevel);
    plane.colorID = fields.Number();
    // A lone 0 means no paint scheme of its own. A scheme's text has at least its two patterns,
    // parted by a comma, so it cannot be mistaken for that; the 0 still has to be read to move on.
    if (fields.Peek() == "0") {
        fields.Text();
    } else {
        plane.colorSetup = fields.Block<PlaneColorSetup>();
    }
    plane.state = static_cast<ePlaneState>(fields.Number(0, ToInt(ePlaneState::damaged)));
    for (int seats = fields.Count(); seats > 0; --seats) plane.pilotsI.push_back(fields.Number());
    plane.HP = fields.Number();
    plane.loadoutID = fields.Number();
    plane.fromIAP = fields.Flag();
    plane.isDefaultPlane = fields.Flag();
    return fields.IfSound(plane);
}

std::string PlayerPlane::GetSaveString() const {
    FieldWriter fields('|');
    fields.Add(prefabID, upgrades.has_value());
    if (upgrades) fields.Add(*upgrades);
    fields.Add(colorID, colorSetup ? colorSetup->GetSaveString() : "0", state).AddCounted(pilotsI);
    return fields.Add(HP, loadoutID, fromIAP, isDefaultPlane).Text();
}

PlaneBody* PlayerPlane::GetBody(std::string_view id) {
    return Templates::Find<PlaneBody>(fmt::format("PLANES/{}", id));
}

std::string PlayerPlane::GetName(std::string_view id) {
    const PlaneBody* body = GetBody(id);
    return body ? body->GetPlaneName() : "";
}

std::string PlayerPlane::GetNameShort(std::string_view id) {
    const PlaneBody* body = GetBody(id);
    return body ? body->GetPlaneNameShort() : "";
}

int PlayerPlane::GetPilotsCount(std::string_view id) {
    const PlaneBody* body = GetBody(id);
    return body ? static_cast<int>(body->pilotType.size()) : 0;
}

BombBay* PlayerPlane::GetBombBay(std::string_view id) {
    const PlaneBody* body = GetBody(id);
    return body ? body->object().Get<BombBay>() : nullptr;
}

Object* PlayerPlane::GetPrefab() const {
    const PlaneBody* body = GetBody();
    return body ? &body->object() : nullptr;
}

std::span<const ePilotSkill> PlayerPlane::GetPilotTypes() const {
    const PlaneBody* body = GetBody();
    return body ? std::span(body->pilotType) : std::span<const ePilotSkill>();
}

int PlayerPlane::GetMaxHP() const {
    const Object* prefab = GetPrefab();
    return prefab ? prefab->Get<Hull>()->maxHP : 0;
}

void PlayerPlane::Paint(Object& model) const {
    // A numbered livery wins over the plane's own scheme, which shows only while `colorID` is
    // negative.
    if (colorID >= 0) {
        model.Send("SetColorID", colorID);
    } else if (colorSetup) {
        model.Send("SetColorSetup", *colorSetup);
    }
}

int PlayerPlane::GetFuel() const {
    const PlaneBody* body = GetBody();
    if (!body) return 0;
    // Each engine level saves 5 percent, and the rest is cut to a whole number: 205 at level 2
    // gives 184.5, so 184.
    return static_cast<int>(body->GetFuel(loadoutID) * (1 - kFuelSavedPerLevel * GetUpgrade(eUpgrade::enginePower)));
}

void PlayerPlane::InitPilots() {
    // Opens five seats at most, even for a larger crew. `SetPilot` adds the others when they are
    // filled, as `FillAllPilots` does.
    pilotsI.assign(std::min(GetPilotTypes().size(), kSeatsAtFirst), -1);
}

void PlayerPlane::FillAllPilots() {
    InitPilots();
    int seat = 0;
    for (const ePilotSkill role : GetPilotTypes()) SetPilot(seat++, Player::CreateAndAddPilot(role));
}

void PlayerPlane::SetPilot(int seat, int pilot) {
    if (seat < 0) return;
    if (pilotsI.empty()) InitPilots();
    // Seats skipped on the way are filled with -1, so that they count as empty and not as the
    // pilot at place 0.
    if (seat >= std::ssize(pilotsI)) pilotsI.resize(seat + 1, -1);
    pilotsI[seat] = pilot;
}

int PlayerPlane::GetPilotIndex(int pilot) const {
    const auto seat = std::ranges::find(pilotsI, pilot);
    // Without the test for a negative pilot, a search for -1 would find the first empty seat.
    return pilot < 0 || seat == pilotsI.end() ? -1 : static_cast<int>(seat - pilotsI.begin());
}

// One empty seat is enough to fail. A plane with no seats at all passes.
bool PlayerPlane::HasPilots() const {
    return std::ranges::none_of(pilotsI, [](int pilot) { return pilot < 0; });
}

int PlayerPlane::CrewSkill(ePilotSkill skill) const {
    int best = 0;
    for (const int seat : pilotsI) {
        if (const PilotPtr member = Player::GetPilot(seat)) best = std::max(best, member->skills[ToInt(skill)]);
    }
    return best;
}

// The crew level is the first seat's skill sum less the one level a recruit comes with: a sum of 1
// gives 0, a sum of 4 gives 3, up to `kMaxLevel`. With no upgrades set up the answer is 0, even
// for the crew.
int PlayerPlane::GetUpgrade(eUpgrade upgrade) const {
    if (!upgrades) return 0;
    if (IsStored(upgrade)) return (*upgrades)[ToInt(upgrade)];
    const PilotPtr captain = upgrade == kCrewLevel ? Player::GetPilot(GetPilotID(0)) : nullptr;
    return captain ? std::clamp(captain->GetSkillsSum() - 1, 0, kMaxLevel) : 0;
}

// Tells whether the upgrade makes sense for this type, not whether it was bought. Cannons that are
// switched off in the prefab count too.
bool PlayerPlane::HaveUpgrade(eUpgrade upgrade) const {
    const PlaneBody* body = GetBody();
    if (!body) return false;
    switch (upgrade) {
        case eUpgrade::cannonAmmp20mm: return body->object().GetInChildren<Cannon20mm>(eSearch::includeInactive);
        case eUpgrade::cannonCooling: return body->object().GetInChildren<Cannon>(eSearch::includeInactive);
        case kCrewLevel: return Player::basicMode;
        default: return true;
    }
}

bool PlayerPlane::HasAnyUpgrade() const {
    return upgrades && (std::ranges::max(*upgrades) > 0 || (Player::basicMode && GetUpgrade(kCrewLevel) > 0));
}

void PlayerPlane::AddUpgrade(eUpgrade upgrade) {
    if (!upgrades) InitUpgrades();
    if (!CanUpgrade(upgrade)) return;
    if (IsStored(upgrade)) ++(*upgrades)[ToInt(upgrade)];  // NOLINT(bugprone-unchecked-optional-access): made above
    if (upgrade != kCrewLevel) return;
    // Nothing is stored on the plane for a crew level; each seated pilot gains a skill instead and
    // keeps it in any other seat.
    for (const int index : pilotsI) {
        if (const PilotPtr pilot = Player::GetPilot(index)) pilot->BasicMode_UpgradeOneSkill();
    }
}

void PlayerPlane::InitCustomMissionUpgradesAndPilots(int lvl) {
    const int level = std::clamp(lvl, 0, kMaxLevel);
    upgrades.emplace().fill(level);
    for (const int index : pilotsI) {
        if (const PilotPtr pilot = Player::GetPilot(index)) pilot->skills.fill(level);
    }
}

// With 101 points missing and skill level 2, 303 silver at 90 percent is 272.7, cut to 272; the
// mechanic brings that down to 54.
int PlayerPlane::RepairCost() const {
    if (!IsDamaged()) return 0;
    const float share = static_cast<float>(100 - 5 * Player::GetSkill(eSkills::repairCosts)) / 100;
    const int cost = static_cast<int>(share * (kSilverPerHitPoint * (GetMaxHP() - HP)));
    return Premium::HasBooster(eBooster::mechanic) ? static_cast<int>(cost * kMechanicShare) : cost;
}

void PlayerPlane::FinishRepair() {
    state = ePlaneState::stayInBase;
    InitHP();
}

void PlayerPlane::SetMissionHP(int hp) {
    const int maxHP = GetMaxHP();
    // Basic mode leaves the plane as it was. The test of `maxHP` also guards the division below
    // when the prefab is not found.
    if (Player::basicMode || maxHP <= 0) return;
    HP = std::max(hp, 1);
    // Whole percent, cut: 358 of 400 gives 89 and counts as damaged, while 360 gives 90 and leaves
    // the state alone.
    const int percent = HP * 100 / maxHP;
    if (percent < kDamagedBelowPercent) state = ePlaneState::damaged;

    const bool armourHeld = Random::Between(0, 8) < GetUpgrade(eUpgrade::armor);
    // The worse the damage, the likelier a wound, and armour levels add a chance to escape it.
    // Default planes are exempt, and a plane without seats has nobody to pick.
    if (armourHeld || Random::Between(0, 99) <= percent || isDefaultPlane || pilotsI.empty()) return;
    int& seated = Random::Pick(pilotsI);
    // Has to come before the seat is emptied, since `Hurt` remembers the seat for the return after
    // healing. An empty seat may be drawn, and then nobody is hurt.
    if (const PilotPtr pilot = Player::GetPilot(seated)) pilot->Hurt();
    seated = -1;
}

}  // namespace dovrask
