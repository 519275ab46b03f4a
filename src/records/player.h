#pragma once

#include "engine/core/math.h"
#include "records/common_record.h"
#include "records/nation_record.h"

namespace dovrask {

NAMED_ENUM(eExchange, goldToSilver, silverToFuel, goldToFuel, expToSilver);
/// Why the base will not do something: what is short, what there is no room for, or that there is none of it to have.
NAMED_ENUM(eShortage, none, gold, silver, exp, fuelStorage, hangars, barracks, workshops, crew, fuel, token, topLevel,
           notForSale);

/// The career in play, which is that of one nation in one mode, and beside it what all careers share. Advanced mode is
/// the full economy; in basic mode only gold counts and nothing is lost for good.
class Player {
public:
    static constexpr int fuelInTank = 1000;
    static constexpr int planesInHangar = 3;
    static constexpr int pilotsInBarrack = 5;
    static constexpr int expForNotDamagedPlanes = 10;

    // Choosing a career.
    static void SetAdvancedMode(bool advanced);
    /// Loads the nation's career in the current mode, or begins one.
    static void SetNation(eNation chosen);
    static void Init();
    static void ResetValues();
    /// As when the program starts: no career in memory, and nothing read from the store.
    static void Forget();
    static eNation GetNation() { return nation; }
    /// "EN" while there is no nation.
    static std::string GetNationID() { return std::string(NationId(nation == eNation::num ? eNation::en : nation)); }
    static bool IsInitialized() { return initialized; }
    static bool IsInBase();

    // Community campaigns and test flights, which run on a career that is never saved.
    static void SetCommunityMode(bool on);
    static void StartCustomMission(eNation flownFor);
    static void FinishCustomMission();

    // Money. Basic mode ignores all changes but those of gold.
    static int GetCash(eCash kind) { return career.cash[ToInt(kind)]; }
    static int GetGold() { return GetCash(eCash::gold); }
    static int GetSilver() { return GetCash(eCash::silver); }
    static int GetFuel() { return GetCash(eCash::fuel); }
    static int GetExp() { return GetCash(eCash::exp); }
    static void AddCash(eCash kind, int amount);
    static void AddGold(int amount) { AddCash(eCash::gold, amount); }
    static void AddSilver(int amount) { AddCash(eCash::silver, amount); }
    static void AddFuel(int amount) { AddCash(eCash::fuel, amount); }
    static void AddExp(int amount) { AddCash(eCash::exp, amount); }
    static int GetFuelCapacity() { return GetBuildingsCount(eBuilding::fuelTank) * fuelInTank; }
    static void AddFuelIfPossible(int amount);
    /// Gives up what the tanks cannot hold, for a little gold while there is only one. Tells how much it was.
    static int SpillSurplusFuel();

    // What 1 gold, 5 silver, 1 gold and 5 reputation buy.
    static int SilverPrice();
    static int FuelPrice();
    static int GoldFuelPrice();
    static int ExpSilverPrice();
    static eShortage Exchange(eExchange kind);

    // The pot of gold that the nations of one mode share. A commission is taken both ways.
    static int GetBankNationsExchangeGold() { return Common().bankNationsExchangeGold[advancedMode]; }
    static int LessCommission(int gold);
    static void TransferGoldToBankNationsExchange(int gold);
    static void TransferGoldFromBankNationsExchange(int gold);

    // The base.
    static int GetBuildingsCount(eBuilding type) { return career.structures[ToInt(type)]; }
    static void UpgradeStructure(eBuilding type) { ++career.structures[ToInt(type)]; }
    static int GetAllStructuresCount();
    static int GetSkill(eSkills skill) { return career.skills[ToInt(skill)]; }
    static void AddSkill(eSkills skill) { ++career.skills[ToInt(skill)]; }
    static int GetAllSkillsCount();
    /// The ground crew.
    static int GetCrewCount();
    /// The silver that each mission costs in upkeep.
    static int BaseCost();
    static bool HasFreeWorkshops() { return career.repairsDone < GetBuildingsCount(eBuilding::workshop); }

    // Planes. A search that finds nothing gives none or -1.
    static int GetPlanesCount() { return static_cast<int>(career.planes.size()); }
    static int GetNonPremiumPlanesCount();
    static int GetDamagedPlanesCount();
    static void AddPlayerPlane(PlayerPlanePtr plane) { career.planes.push_back(std::move(plane)); }
    /// A plane from the shop, which comes with its crew.
    static void AddInAppPlayerPlane(std::string_view id);
    /// The index goes round the list.
    static PlayerPlanePtr GetPlayerPlane(int index);
    static PlayerPlanePtr GetPlayerPlane(std::string_view id);
    static PlayerPlanePtr GetPlayerPlane(const Object& prefab);
    static int GetPlaneIndex(const PlayerPlane* plane);
    /// What the next mission will burn.
    static int GetFuelAmountForPlanes();
    static int GetPossibleToDoPlanesUpgradesCount();
    static bool FixAll();

    // Pilots.
    static int GetPilotsCount() { return static_cast<int>(career.pilots.size()); }
    static int GetWoundedPilotsCount();
    static int AddPilot(PilotPtr pilot);
    static int CreateAndAddPilot(ePilotSkill skill) { return AddPilot(Pilot::Recruit(skill)); }
    static PilotPtr GetPilot(int index);
    static int GetPilotIndex(const Pilot* pilot);
    static PlayerPlanePtr GetPlayerPlaneWithPilot(const Pilot& pilot);
    static bool HealAll();

    // Missions.
    static int GetTotalFinishedMissions() { return career.finishedMissions + career.finishedCustomMissions; }
    /// Settles the mission whose reward is being claimed. The caller saves.
    static void EndMission();

    // Saves.
    static std::string GetSaveKey() { return GetSaveKey(nation, advancedMode); }
    static std::string GetSaveKey(eNation of, bool advanced);
    static constexpr std::string_view GetCommonSaveKey() { return "Save_DV_Common"; }
    static bool HasCommonSave();
    static std::string GetSaveString();
    static std::string GetCommonSaveString();
    static void Save();
    /// The same, with the writing to the disk left to go on through the frames of the change of scene that follows.
    static void SaveBehind();
    static void SaveCommon();
    /// The same after a change, which it counts.
    static void SaveCommonChange();
    static void SaveImmediatelyAfterImportantChange();
    /// Reads again whatever had been read, after the store has been changed from outside.
    static void Reload();
    static void RaiseChangesCounter() { Common().changesCounter = AddUp(Common().changesCounter, 1); }
    static int GetNationSavesCount(bool advanced);
    static void DeleteSave();
    static void DeleteAllSaves(bool deleteOnCloud);

    /// The career in play, whole: its planes, pilots, balances, base, mission counts, tutorial step, campaign progress,
    /// extras and achievement counters.
    static NationRecord& Career() { return career; }
    /// Puts a career in play in place of the one there was.
    static void Adopt(NationRecord record);

    /// Read from the store when it is first wanted. `Purchases` and `CommunityHistory` are the ways to change it.
    static CommonRecord& Common();

    static inline eNation nation = eNation::num;
    static inline bool advancedMode = true;
    static inline bool basicMode = false;
    static inline bool communityMode = false;
    static inline bool initialized = false;

private:
    static bool Load();
    static void IssueFirstPlanes();
    static void BecomeGuest();
    static void PutRecords();
    static void PutCommon();

    static inline NationRecord career;
    static inline std::optional<CommonRecord> common;
};

}  // namespace dovrask
