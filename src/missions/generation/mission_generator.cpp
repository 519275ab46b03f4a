// Choosing the campaign, and making a mission of its next template.

#include "missions/generation/mission_generator.h"

#include "campaigns/custom_campaign_data.h"
#include "campaigns/mission_editor.h"
#include "campaigns/window_community.h"
#include "career/base/base_structures.h"
#include "career/records/player.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"
#include "missions/generation/country.h"
#include "missions/generation/templates.h"
#include "world/location/location.h"
#include "world/sky/weather.h"
#include "world/terrain/terrain_height.h"

namespace dovrask {
namespace {

constexpr std::array kCampaignNames{"Tutorial", "Base", "Defense", "Attack", "Naval", "Premium"};
constexpr int kTutorialMissions = 3;
constexpr int kMissionsInATour = 7;  // the base is attacked, and the next mission is in a new country
constexpr int kMostPasses = 200;
constexpr size_t kMostTasks = 32;

int CampaignByRule() {
    if (Player::Career().finishedMissions < kTutorialMissions) return MissionGenerator::kTutorial;
    return Player::Career().finishedMissions % kMissionsInATour == 0 ? MissionGenerator::kBase
                                                                     : MissionGenerator::kDefense;
}

Location* FindLocation(int id) {
    return Templates::Find<Location>(fmt::format("MISSIONS/LOCATION_{}", id));
}

void UseLocation(Location* chosen) {
    MissionGenerator::location = chosen;
    MissionGenerator::locationPrefab = chosen ? &chosen->object() : nullptr;
}

void UseHomeBase() {
    const Object* home = BaseLocation::GetBaseLocationPrefab();
    UseLocation(home ? home->Get<Location>() : nullptr);
}

/// Downloaded missions can hold anything.
bool CanBeFlown(const CustomMissionData& mission) {
    return mission.tasks.size() <= kMostTasks && mission.terrainCondition >= eCondition::england &&
           mission.terrainCondition < eCondition::num && mission.weatherType >= eWeather::morning &&
           mission.weatherType <= eWeather::num && FindLocation(mission.locationID);
}

}  // namespace

eTerrainH MissionGenerator::hType = eTerrainH::mountains;

void MissionGenerator::Describe(TypeBuilder<MissionGenerator>& type) {
    type.Field("initOnStart", &MissionGenerator::initOnStart)
        .Field("regions", &MissionGenerator::regions)
        .Field("text", &MissionGenerator::text)
        .Field("textReward", &MissionGenerator::textReward)
        .Method("InitFirstMission", &MissionGenerator::InitFirstMission)
        .Method("SetMissionType", &MissionGenerator::SetMissionType)
        .Method("UpdateRewards", &MissionGenerator::UpdateRewards);
}

Routine MissionGenerator::PrepareVisit() {
    instance = this;
    locationPrefab = nullptr;
    doubledRewardByVideo = false;
    ClearMissionData();

    co_await NextFrame();
    if (initOnStart) {
        campaignID = CampaignByRule();
        InitCurrentMission();
    }
    if (!customMission) co_return;

    co_await Frames(4);
    const bool ready = InitCurrentMission();
    co_await NextFrame();
    Scene::Load(ready ? "mission" : customMissionIsTest ? "editor" : "communityMenu");
}

void MissionGenerator::Init() {
    campaignID = kTutorial;
    tutorialMissionID = 0;
}

int& MissionGenerator::MissionID(int campaign) {
    return campaign == kTutorial ? tutorialMissionID : Player::Career().nextMissions[campaign - kBase];
}

void MissionGenerator::SetCampaign(int campaign) {
    DropCustomTemplate();
    customCampaign = nullptr;
    customMission = nullptr;
    customMissionIsTest = false;
    campaignID = campaign;
    if (!instance) return Log::Error("MissionGenerator: there is no generator in this scene");
    instance->InitCurrentMission();
}

void MissionGenerator::SetMissionTypeWithTestCountryAndLocation(int choice, Country* forced, int forcedLocation) {
    testCountry = forced;
    testLocationID = forcedLocation;
    SetCampaign(kDefense + choice);
}

void MissionGenerator::MissionFinished() {
    if (customMission) {
        if (!customMissionIsTest) WindowCommunity::OnFinishedCustomMission(*customCampaign, *customMission);
    } else if (campaignID >= 0 && campaignID < kCampaignCount) {
        ++MissionID(campaignID);
    }
}

void MissionGenerator::ResetTokens() {
    bombersAssist = fightersAssist = usePlane1 = usePlane2 = usePlane3 = usePlane4 = useKamikaze = false;
}

void MissionGenerator::InitCustomMissionType(std::shared_ptr<CustomCampaignData> campaign,
                                             std::shared_ptr<CustomMissionData> mission, bool test) {
    testCountry = nullptr;
    testLocationID = -1;
    customCampaign = std::move(campaign);
    customMission = std::move(mission);
    customMissionIsTest = test;
    campaignID = kCustom;
    Player::StartCustomMission(customCampaign->nation);
    ReGenerateReward();
    DropCustomTemplate();
    missionT = MissionEditor::FillMissionTemplate(*customMission);
}

void MissionGenerator::ResetCustomMissionType() {
    ClearMissionData();
    if (!customCampaign) return;
    customCampaign = nullptr;
    customMission = nullptr;
    DropCustomTemplate();
    Player::FinishCustomMission();
}

void MissionGenerator::OnCancelCustomMissionType() {
    customCampaign = nullptr;
    customMission = nullptr;
    customMissionIsTest = false;
    Player::FinishCustomMission();
}

// A built-in mission's template ignores being destroyed.
void MissionGenerator::DropCustomTemplate() {
    if (missionT) missionT->object().Destroy();
    missionT = nullptr;
}

bool MissionGenerator::InitCurrentMission(bool forceResetCountry) {
    if (!(customMission ? InitCustomMission() : InitBuiltInMission(forceResetCountry))) {
        UseLocation(nullptr);
        return false;
    }
    if (areaType == eCondition::desert && location->terrainType == eTerrainType::sea) areaType = eCondition::tropical;
    forestPrefab = nullptr;
    GetForestPrefab();
    UpdateRewards();
    return true;
}

bool MissionGenerator::InitCustomMission() {
    const CustomMissionData& mission = *customMission;
    if (!CanBeFlown(mission)) {
        Log::Warning("MissionGenerator: the custom mission cannot be flown");
        return false;
    }
    DropCustomTemplate();
    missionT = MissionEditor::FillMissionTemplate(mission);
    missionT->object().Persist();
    nationCampaign = nullptr;
    enemyNation = mission.enemyNation;
    GenerateSquadrons();

    hType = mission.terrainHeightType;
    locationID = mission.locationID;
    UseLocation(FindLocation(locationID));
    areaType = mission.terrainCondition;
    nightMission = mission.weatherType == eWeather::num;
    weather = nightMission ? eWeather::noon : mission.weatherType;
    return true;
}

bool MissionGenerator::InitBuiltInMission(bool forceResetCountry) {
    const int progress = MissionID(campaignID);
    for (int pass = 0; pass < kMostPasses && ChooseTemplate(); ++pass) {
        RestoreCountry();
        InitCountry(forceResetCountry);
        if (!country) break;
        enemyNation = GetRandomEnemyNation(country);
        GenerateSquadrons();
        if (missingEquipment) {
            Log::Info("Missing equipment for mission! Generating other mission");
            ++MissionID(campaignID);
            forceResetCountry = false;
            continue;
        }

        weather = static_cast<eWeather>(Random::Range(0, ToInt(eWeather::num)));
        areaType = country->condition;
        IsOurBaseMission() ? UseHomeBase() : LoadRandomLocationPrefab();
        if (location) return true;
        Log::Info("Location for mission not found! Changing country");
        forceResetCountry = true;
    }
    Log::Error("MissionGenerator: no mission of campaign {} can be generated", campaignID);
    MissionID(campaignID) = progress;
    return false;
}

bool MissionGenerator::ChooseTemplate() {
    if (campaignID < 0 || campaignID >= kCampaignCount) return false;
    const std::string path = fmt::format("MISSIONS/CAMPAIGNS/Campaign_{}", kCampaignNames[campaignID]);
    if (CampaignTemplate* loaded = Templates::Find<CampaignTemplate>(path)) campaignT = loaded;
    if (!campaignT) return false;

    int& next = MissionID(campaignID);
    if (!campaignT->GetMission(next)) next = 0;
    missionT = campaignT->GetMission(next);
    nationCampaign = OwnRegions();
    return missionT && nationCampaign;
}

void MissionGenerator::InitFirstMission() {
    Log::Info("InitFirstMission");
    campaignID = kTutorial;
    MissionID(kTutorial) = 0;
    country = ChooseTemplate() ? nationCampaign->GetOurCountry() : nullptr;
    if (!country) return Log::Error("MissionGenerator: the first mission cannot be generated");

    areaType = country->condition;
    UseHomeBase();
    enemyNation = GetRandomEnemyNation(country);
    forestPrefab = nullptr;
    GetForestPrefab();
    UpdateRewards();
    GenerateSquadrons();
}

NationCampaign* MissionGenerator::OwnRegions() const {
    return static_cast<size_t>(Player::nation) < regions.size() ? regions[ToInt(Player::nation)].Get() : nullptr;
}

eCondition MissionGenerator::GetBaseAreaType() const {
    const Country* home = OwnRegions() ? OwnRegions()->GetOurCountry() : nullptr;
    return home ? home->condition : eCondition::england;
}

void MissionGenerator::RestoreCountry() {
    if (nationCampaign) country = nationCampaign->GetCountryByID(Player::Career().countryID);
}

void MissionGenerator::InitCountry(bool forceResetCountry) {
    const bool offensive = missionT->IsOffensive();
    countryChanged = forceResetCountry;
    if (!testCountry && !forceResetCountry && country && Player::Career().finishedMissions % kMissionsInATour != 1) {
        const auto& fitting = offensive ? nationCampaign->GetAttackCountries() : nationCampaign->GetProtectCountries();
        if (!country->requiredValidMissionType || std::ranges::count(fitting, country.Get(), &Ref<Country>::Get))
            return;
        countryChanged = true;
    }

    if (testCountry) {
        country = testCountry;
    } else if (IsOurBaseMission() || Player::Career().finishedMissions < kTutorialMissions) {
        country = nationCampaign->GetOurCountry();
    } else {
        country = offensive ? nationCampaign->GetAttackCountry() : nationCampaign->GetProtectCountry();
    }
    if (!country) return;
    Player::Career().countryID = country->countryID;
    Log::Info("Country = {} {}", country->countryID, country->object().Name());
}

eNation MissionGenerator::GetRandomEnemyNation(const Country* theatre) {
    using enum eNation;
    std::array<eNation, 2> enemies;
    switch (Player::nation) {
        case us: enemies = {jap, ger}; break;
        case ger: enemies = {en, rus}; break;
        case jap: enemies = {us, en}; break;
        case en:
        case rus: return ger;
        default: return us;
    }
    const int drawn = Random::Between(0, 1);
    return enemies[!theatre || theatre->HasNation(enemies[drawn]) ? drawn : 1 - drawn];
}

void MissionGenerator::LoadRandomLocationPrefab() {
    hType = static_cast<eTerrainH>(Random::Range(0, ToInt(eTerrainH::num)));
    const std::vector<int> candidates = FillCurrentMissionLocationsIDs();
    if (candidates.empty()) {
        locationID = -1;
        return UseLocation(nullptr);
    }
    locationID = testLocationID >= 0 ? testLocationID : Random::Pick(candidates);
    if (!FindLocation(locationID)) {
        Log::Error("Not Found: MISSIONS/LOCATION_{}", locationID);
        locationID = Random::Pick(candidates);
    }
    UseLocation(FindLocation(locationID));
}

std::vector<int> MissionGenerator::FillCurrentMissionLocationsIDs() const {
    std::vector<int> candidates;
    for (int id = 0; id <= maxLocation; ++id) {
        const Location* place = FindLocation(id);
        if (place && Requirements().IsLocationOK(*place) && country->HasTerrain(place->terrainType))
            candidates.push_back(id);
    }
    return candidates;
}

CampaignTemplate& MissionGenerator::Requirements() const {
    CampaignTemplate* own = object().Get<CampaignTemplate>();
    return own ? *own : object().Add<CampaignTemplate>();
}

}  // namespace dovrask
