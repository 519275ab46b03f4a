#pragma once

#include <array>
#include <memory>
#include <span>

#include "engine/render/fwd.h"
#include "flight/plane/flown_plane.h"
#include "records/career_kinds.h"
#include "records/plane_color_setup.h"

namespace dovrask {

class BombBay;
class Object;
class PlaneBody;

/// One plane that the player owns. Its type is the template "PLANES/" + `prefabID`; a record whose type the game does
/// not know is kept as it is, and answers every question about the type with nothing.
class PlayerPlane final : public FlownPlane {
public:
    /// In the nation's livery, whole, without upgrades and without a crew.
    static std::shared_ptr<PlayerPlane> New(std::string_view prefabID);

    static std::optional<PlayerPlane> Parse(std::string_view text);
    std::string GetSaveString() const;

    // Any type, by its id.
    static PlaneBody* GetBody(std::string_view id);
    static std::string GetName(std::string_view id);
    static std::string GetNameShort(std::string_view id);
    static int GetPilotsCount(std::string_view id);
    static BombBay* GetBombBay(std::string_view id);

    // Its own type.
    PlaneBody* GetBody() const { return GetBody(prefabID); }
    Object* GetPrefab() const;
    std::string GetName() const { return GetName(prefabID); }
    std::string GetNameShort() const { return GetNameShort(prefabID); }
    std::span<const ePilotSkill> GetPilotTypes() const;
    int GetMaxHP() const;
    /// Gives a plane of its type this one's livery, or its own paint.
    void Paint(Object& model) const;
    /// What one mission burns.
    int GetFuel() const;

    // The crew. Pilots are indexes into `Player::Career().pilots`, and -1 is an empty seat.
    void InitPilots();
    /// Recruits a pilot for every seat.
    void FillAllPilots();
    void SetPilot(int seat, int pilot);
    void RemovePilot(int pilot) { SetPilot(GetPilotIndex(pilot), -1); }
    int GetPilotID(int seat) const { return seat >= 0 && seat < std::ssize(pilotsI) ? pilotsI[seat] : -1; }
    /// The seat of a pilot, or -1.
    int GetPilotIndex(int pilot) const;
    bool HasPilot(int pilot) const { return GetPilotIndex(pilot) >= 0; }
    /// No seat is empty.
    bool HasPilots() const;
    int CrewSkill(ePilotSkill skill) const override;
    /// Set to fly, and able to.
    bool WillFly() const { return state == ePlaneState::fly && HasPilots() && GetBody(); }

    // Upgrades.
    void InitUpgrades() { upgrades.emplace(); }
    int GetUpgrade(eUpgrade upgrade) const override;
    /// Whether the type has the guns, and the mode the rule, that the upgrade improves.
    bool HaveUpgrade(eUpgrade upgrade) const;
    bool HasAnyUpgrade() const;
    bool CanUpgrade(eUpgrade upgrade) const { return GetUpgrade(upgrade) < kMaxLevel; }
    void AddUpgrade(eUpgrade upgrade);
    void InitCustomMissionUpgradesAndPilots(int lvl);

    // Damage.
    void InitHP() { HP = GetMaxHP(); }
    bool IsDamaged() const { return HP < GetMaxHP(); }
    int RepairCost() const;
    void FinishRepair();
    void SetMissionHP(int hp) override;

    std::string prefabID;
    std::optional<std::array<int, ToInt(eUpgrade::num)>> upgrades;
    int colorID = -1;  // the livery; -1 when it wears `colorSetup`
    std::optional<PlaneColorSetup> colorSetup;
    ePlaneState state = ePlaneState::fly;
    std::vector<int> pilotsI;  // by seat
    int HP = 0;
    bool fromIAP = false;
};

using PlayerPlanePtr = std::shared_ptr<PlayerPlane>;

}  // namespace dovrask
