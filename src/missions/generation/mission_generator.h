#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/component.h"
#include "missions/generation/current_mission.h"

namespace dovrask {

class NationCampaign;
class TaskTemplate;

/// Builds the next mission from the campaign's templates into the current mission, and shows the briefing of it.
class MissionGenerator final : public Component {
public:
    using enum CurrentMission::Campaign;

    static constexpr int maxLocation = 7;  // careers draw from 0 to this
    static constexpr int maxLocationAll = 12;
    static constexpr int locationFirstIdx = 1;

    static void Describe(TypeBuilder<MissionGenerator>& type);

    /// The mission that the base has drawn, or that is being flown.
    static CurrentMission& Current() { return current; }

    // Campaigns.
    static void Init();
    /// As when the program starts: no mission drawn.
    static void Forget();
    static void SetCampaign(int campaign);
    /// A campaign's next mission. The career stores all but the tutorial's.
    static int& MissionID(int campaign);
    /// The briefing's choice: 0 defence, 1 attack, 2 naval, 3 premium.
    void SetMissionType(int choice) { SetMissionTypeWithTestCountry(choice, nullptr); }
    void SetMissionTypeWithTestCountry(int choice, Country* forced) {
        SetMissionTypeWithTestCountryAndLocation(choice, forced, -1);
    }
    void SetMissionTypeWithTestCountryAndLocation(int choice, Country* forced, int forcedLocation);
    static void MissionFinished();
    static void ResetTokens();
    static void ClearMissionData();
    static bool IsPremiumMission() { return current.campaignID == kPremium; }

    // Missions from the editor and the community.
    static void InitCustomMissionType(std::shared_ptr<CustomCampaignData> campaign,
                                      std::shared_ptr<CustomMissionData> mission, bool test);
    static void ResetCustomMissionType();
    static void OnCancelCustomMissionType();

    // Generation.
    /// False, with an error in the log and no `locationPrefab`, if no mission can be made.
    bool InitCurrentMission(bool forceResetCountry = false);
    void InitFirstMission();
    static void RestoreCountry();
    static bool IsOurBaseMission();
    static void MissingObjectForMission() { missingEquipment = true; }
    eCondition GetBaseAreaType() const;

    // Rewards. With `checkDoubleReward` an amount counts the doubling by a video.
    static void ReGenerateReward();
    static void SetDoubledRewardByVideo();
    static int GetHardcoreMode_advancedModeGoldReward(bool checkDoubleReward);
    static int GetHardcoreMode_basicModeGoldReward(bool checkDoubleReward);
    static int GetSecondaryReward_basicModeGold() { return 2; }
    static int GetPremiumMissionOrModeGoldReward(bool checkDoubleReward);
    static int GetCampaignTypeExtraReward(int campaign, bool checkDoubleReward);

    // The briefing.
    void UpdateRewards();
    void Print();
    void PrintReward();
    void ArrangeRewardRows();
    static void PrintS();
    /// Where the mission is flown, and its objectives.
    static std::string GetBriefing();
    static std::string GetTasksText();

    // In flight.
    static void SpawnObjects();
    static void SpawnLateBomberAssist();
    static void SpawnSecondaryFighters(int num);
    /// The generated squadrons outlive the mission scene, and must not go on in the next.
    static void StopSquadrons();

    // For the world.
    static void PreloadMaterials();
    static Object* GetForestPrefab();
    /// Ground, shore, sea, railway and road; empty if the set is missing.
    static std::vector<MaterialPtr> GetMissionMaterials();
    static MaterialPtr GetRoadMaterial();
    static Object* GetBridgePrefab();
    static Color GetTownHue(eCondition climate = current.areaType);
    static int GetColorSetup();
    static int GetColorSetup(int climate) { return climate >= 0 && climate < ToInt(eCondition::num) ? climate + 1 : 0; }
    static bool IsTown();
    static bool IsTownEqType(eqType target) { return target >= eqType::refinery && target <= eqType::ourBase; }
    /// 0 when the mission has no town.
    static eqType GetTownType();
    static eParty GetTownParty();
    static eParty GetTownBridgeParty();

    // For the editor.

    static inline Ref<MissionGenerator> instance;

private:
    void WhenStarted() override { Run(PrepareVisit()); }
    Routine PrepareVisit();

    bool InitCustomMission();
    bool InitBuiltInMission(bool forceResetCountry);
    bool ChooseTemplate();
    void InitCountry(bool forceResetCountry);
    NationCampaign* OwnRegions() const;
    void GenerateSquadrons();
    void LoadRandomLocationPrefab();
    std::vector<int> FillCurrentMissionLocationsIDs() const;
    CampaignTemplate& Requirements() const;

    static eNation GetRandomEnemyNation(const Country* theatre);
    static Squadron* AddSquadron(const TaskTemplate& task);
    static Object& MissionData();
    static void DropCustomTemplate();

    static inline CurrentMission current;
    static inline Ref<Object> missionData;  // the persistent parent of the generated squadrons
    static inline std::vector<Ref<Squadron>> squadrons;
    static inline Ref<NationCampaign> nationCampaign;
    static inline Ref<Country> testCountry;
    static inline int testLocationID = -1;
    static inline bool missingEquipment = false;

    bool initOnStart = true;
    std::vector<Ref<NationCampaign>> regions;  // by nation
    Ref<TextMesh> text;
    std::vector<Ref<TextMesh>> textReward;  // by `eCash`, then basic mode's gold
    std::vector<Vec3> rewardPlaces;         // where the rows of `textReward` stand, in order
};

}  // namespace dovrask
