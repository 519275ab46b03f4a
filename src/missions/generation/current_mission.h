#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/ref.h"
#include "foundation/kinds.h"
#include "missions/generation/task.h"
#include "world/terrain/terrain_height.h"

namespace dovrask {

enum class eNation;
enum class eWeather;
class CampaignTemplate;
class Country;
class CustomCampaignData;
class CustomMissionData;
class Location;
class MissionTemplate;
class Object;

/// The mission that the base has drawn: the briefing shows it, the world and the mission scene build it, and the
/// career settles it. The generator fills it; the campaigns' progress is the career's.
struct CurrentMission {
    /// The values of `campaignID`.
    enum Campaign { kCustom = -1, kTutorial, kBase, kDefense, kAttack, kNaval, kPremium, kCampaignCount };

    int campaignID = kCustom;
    int tutorialMissionID = 0;  // the career counts its finished missions instead of storing it
    Ref<CampaignTemplate> campaignT;
    Ref<MissionTemplate> missionT;
    std::shared_ptr<CustomCampaignData> customCampaign;
    std::shared_ptr<CustomMissionData> customMission;
    bool customMissionIsTest = false;

    Ref<Country> country;
    bool countryChanged = false;
    eNation enemyNation{};
    int locationID = 1;
    Ref<Location> location;
    Ref<Object> locationPrefab;
    Ref<Object> forestPrefab;
    eTerrainH hType = eTerrainH::mountains;
    eCondition areaType = eCondition::england;
    eWeather weather{};
    bool nightMission = false;
    bool train = false;  // the roads are railways
    float townAADeleteMul = -1;

    std::vector<Task> tasks;
    std::array<int, 4> reward{};  // by `eCash`
    bool doubledRewardByVideo = false;

    // The tokens that the player has switched on for this mission.
    bool bombersAssist = false;
    bool fightersAssist = false;
    bool usePlane1 = false;
    bool usePlane2 = false;
    bool usePlane3 = false;
    bool usePlane4 = false;
    bool useKamikaze = false;
};

}  // namespace dovrask
