// Choosing the campaign, and making a mission of its next template.

#include "missions/generation/mission_generator.h"

#include "campaigns/custom_campaign_data.h"
#include "campaigns/mission_editor.h"
#include "campaigns/templates.h"
#include "campaigns/window_community.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"
#include "missions/base_calls.h"
#include "missions/generation/country.h"
#include "records/player.h"
#include "world/location/location.h"
#include "world/sky/weather.h"
#include "world/terrain/terrain_height.h"

namespace dovrask {
namespace {

// Picks a campaign, takes its next template and turns it into the shared current mission. A scene
// start runs PrepareVisit and a briefing choice runs SetCampaign; both reach InitCurrentMission,
// which takes the custom path if `customMission` is set and the built-in path otherwise. The
// mission and its working state are static, so they outlast the component, while the regions come
// from the instance. Within a pass the order counts: the template gives the nation's regions,
// these give the country, and the country limits the enemy and the location. The names below are
// indexed by `campaignID`, from kTutorial at 0.
constexpr std::array kCampaignNames{"Tutorial", "Base", "Defense", "Attack", "Naval", "Premium"};
constexpr int kTutorialMissions = 3;
constexpr int kMissionsInATour = 7;  // the base is attacked, and the next mission is in a new country
// Bounds the retries of InitBuiltInMission, which would go round for ever if no template and
// country ever fitted.
constexpr int kMostPasses = 200;

// With 0 to 2 finished missions this gives the tutorial, with 3 to 6 defense, with 7 base, and
// with 8 defense again.
int CampaignByRule() {
    if (Player::Career().finishedMissions < kTutorialMissions) return MissionGenerator::kTutorial;
    return Player::Career().finishedMissions % kMissionsInATour == 0 ? MissionGenerator::kBase
                                                                     : MissionGenerator::kDefense;
}

Location* FindLocation(int id) {
    return Templates::Find<Location>(fmt::format("MISSIONS/LOCATION_{}", id));
}

// Keeps the location and its prefab in step; null clears both, which is how a failed generation
// shows.
void UseLocation(Location* chosen) {
    MissionGenerator::Current().location = chosen;
    MissionGenerator::Current().locationPrefab = chosen ? &chosen->object() : nullptr;
}

void UseHomeBase() {
    const Object* home = BaseCalls::homeBase();
    UseLocation(home ? home->Get<Location>() : nullptr);
}

/// Downloaded missions can hold anything, and one made for a location that cannot hold its targets would be won empty.
bool CanBeFlown(const CustomCampaignData& campaign, const CustomMissionData& mission) {
    const std::string why = MissionEditor::WhyUnplayable(campaign, mission, MissionEditor::locations);
    if (!why.empty()) Log::Warning("MissionGenerator: the custom mission cannot be flown: {}", why);
    return why.empty();
}

}  // namespace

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
    current.locationPrefab = nullptr;
    current.doubledRewardByVideo = false;
    ClearMissionData();

    co_await NextFrame();
    if (initOnStart) {
        // This replaces kCustom even while a custom mission waits, so the choice of path rests on
        // `customMission` and not on the campaign.
        current.campaignID = CampaignByRule();
        InitCurrentMission();
    }
    if (!current.customMission) co_return;

    co_await Frames(4);
    const bool ready = InitCurrentMission();
    co_await NextFrame();
    // A mission that cannot be flown sends the player back to where it came from: the editor for a
    // test, the community menu otherwise.
    Scene::Load(ready ? "mission" : current.customMissionIsTest ? "editor" : "communityMenu");
}

void MissionGenerator::Init() {
    current.campaignID = kTutorial;
    current.tutorialMissionID = 0;
}

void MissionGenerator::Forget() {
    current = {};
    missionData = nullptr;
    squadrons.clear();
    nationCampaign = nullptr;
    testCountry = nullptr;
    testLocationID = -1;
    missingEquipment = false;
}

// Gives a reference, so callers advance or reset the progress in place. The stored list starts at
// kBase: defense, campaign 2, is entry 1. The campaign must not be kCustom, which has no entry.
int& MissionGenerator::MissionID(int campaign) {
    return campaign == kTutorial ? current.tutorialMissionID : Player::Career().nextMissions[campaign - kBase];
}

// The custom mission has to be cleared before InitCurrentMission, or that would take the custom
// path and ignore the campaign.
void MissionGenerator::SetCampaign(int campaign) {
    DropCustomTemplate();
    current.customCampaign = nullptr;
    current.customMission = nullptr;
    current.customMissionIsTest = false;
    current.campaignID = campaign;
    if (!instance) return Log::Error("MissionGenerator: there is no generator in this scene");
    instance->InitCurrentMission();
}

// The forced country and location stay in force until the next call or a custom mission;
// SetMissionType clears them by passing null and -1. Choice 0 becomes kDefense and choice 3
// becomes kPremium.
void MissionGenerator::SetMissionTypeWithTestCountryAndLocation(int choice, Country* forced, int forcedLocation) {
    testCountry = forced;
    testLocationID = forcedLocation;
    SetCampaign(kDefense + choice);
}

void MissionGenerator::MissionFinished() {
    if (current.customMission) {
        if (!current.customMissionIsTest && CommunityReport::finished)
            CommunityReport::finished(*current.customCampaign, *current.customMission);
    } else if (current.campaignID >= 0 && current.campaignID < kCampaignCount) {
        // This may step past the last template; ChooseTemplate then starts again from the first.
        ++MissionID(current.campaignID);
    }
}

void MissionGenerator::ResetTokens() {
    current.bombersAssist = current.fightersAssist = current.usePlane1 = current.usePlane2 = current.usePlane3 =
        current.usePlane4 = current.useKamikaze = false;
}

// Both pointers must be set, since they are dereferenced here.
void MissionGenerator::InitCustomMissionType(std::shared_ptr<CustomCampaignData> campaign,
                                             std::shared_ptr<CustomMissionData> mission, bool test) {
    testCountry = nullptr;
    testLocationID = -1;
    current.customCampaign = std::move(campaign);
    current.customMission = std::move(mission);
    current.customMissionIsTest = test;
    current.campaignID = kCustom;
    Player::StartCustomMission(current.customCampaign->nation);
    // Comes after `customMission` is set, because that is what makes the reward zero.
    ReGenerateReward();
    DropCustomTemplate();
    current.missionT = MissionEditor::FillMissionTemplate(*current.customMission);
}

void MissionGenerator::ResetCustomMissionType() {
    ClearMissionData();
    // After a built-in mission there is no custom one to end, so only the mission data is cleared.
    if (!current.customCampaign) return;
    current.customCampaign = nullptr;
    current.customMission = nullptr;
    DropCustomTemplate();
    Player::FinishCustomMission();
}

void MissionGenerator::OnCancelCustomMissionType() {
    current.customCampaign = nullptr;
    current.customMission = nullptr;
    current.customMissionIsTest = false;
    Player::FinishCustomMission();
}

// A built-in mission's template ignores being destroyed.
void MissionGenerator::DropCustomTemplate() {
    if (current.missionT) current.missionT->object().Destroy();
    current.missionT = nullptr;
}

bool MissionGenerator::InitCurrentMission(bool forceResetCountry) {
    if (!(current.customMission ? InitCustomMission() : InitBuiltInMission(forceResetCountry))) {
        UseLocation(nullptr);
        return false;
    }
    // The climate depends on the location, so it can be corrected only now that one is chosen.
    // Desert over a sea location becomes tropical.
    if (current.areaType == eCondition::desert && current.location->terrainType == eTerrainType::sea)
        current.areaType = eCondition::tropical;
    // GetForestPrefab keeps what it found, so it is emptied once the climate is final; otherwise
    // the last mission's forest would stay.
    current.forestPrefab = nullptr;
    GetForestPrefab();
    UpdateRewards();
    return true;
}

bool MissionGenerator::InitCustomMission() {
    const CustomMissionData& mission = *current.customMission;
    // Checked before anything is changed, so a refused mission leaves the present template alone.
    if (!CanBeFlown(*current.customCampaign, mission)) return false;
    DropCustomTemplate();
    current.missionT = MissionEditor::FillMissionTemplate(mission);
    // PrepareVisit loads another scene next, and the template has to outlive this one.
    current.missionT->object().Persist();
    // Without regions RestoreCountry does nothing, so a custom mission does not take the career's
    // country.
    nationCampaign = nullptr;
    current.enemyNation = mission.enemyNation;
    GenerateSquadrons();

    current.hType = mission.terrainHeightType;
    current.locationID = mission.locationID;
    UseLocation(FindLocation(current.locationID));
    current.areaType = mission.terrainCondition;
    // The value `num` marks a night mission; it is no weather itself, so noon is stored in its
    // place.
    current.nightMission = mission.weatherType == eWeather::num;
    current.weather = current.nightMission ? eWeather::noon : mission.weatherType;
    return true;
}

bool MissionGenerator::InitBuiltInMission(bool forceResetCountry) {
    // Skipped templates advance the progress. It is put back if all passes fail, so that a failure
    // costs the career nothing.
    const int progress = MissionID(current.campaignID);
    for (int pass = 0; pass < kMostPasses && ChooseTemplate(); ++pass) {
        RestoreCountry();
        InitCountry(forceResetCountry);
        if (!current.country) break;
        current.enemyNation = GetRandomEnemyNation(current.country);
        GenerateSquadrons();
        if (missingEquipment) {
            Log::Info("Missing equipment for mission! Generating other mission");
            // Leaves out this template for good if a later pass succeeds; the next pass reads the
            // new number.
            ++MissionID(current.campaignID);
            forceResetCountry = false;
            continue;
        }

        current.weather = static_cast<eWeather>(Random::Range(0, ToInt(eWeather::num)));
        current.areaType = current.country->condition;
        IsOurBaseMission() ? UseHomeBase() : LoadRandomLocationPrefab();
        if (current.location) return true;
        Log::Info("Location for mission not found! Changing country");
        // The same template is tried again, but InitCountry must now draw a country instead of
        // keeping the one without a fitting location.
        forceResetCountry = true;
    }
    Log::Error("MissionGenerator: no mission of campaign {} can be generated", current.campaignID);
    MissionID(current.campaignID) = progress;
    return false;
}

bool MissionGenerator::ChooseTemplate() {
    if (current.campaignID < 0 || current.campaignID >= kCampaignCount) return false;
    const std::string path = fmt::format("MISSIONS/CAMPAIGNS/Campaign_{}", kCampaignNames[current.campaignID]);
    if (CampaignTemplate* loaded = Templates::Find<CampaignTemplate>(path)) current.campaignT = loaded;
    if (!current.campaignT) return false;

    int& next = MissionID(current.campaignID);
    // `next` is a reference, so the return to the first template is written into the progress too.
    // If GetMission has nothing at 5, the campaign goes on from 0.
    if (!current.campaignT->GetMission(next)) next = 0;
    current.missionT = current.campaignT->GetMission(next);
    nationCampaign = OwnRegions();
    return current.missionT && nationCampaign;
}

// A shorter way than InitCurrentMission: the first tutorial template, at home and at the home
// base, with no drawing of country, location or weather.
void MissionGenerator::InitFirstMission() {
    Log::Info("InitFirstMission");
    current.campaignID = kTutorial;
    MissionID(kTutorial) = 0;
    current.country = ChooseTemplate() ? nationCampaign->GetOurCountry() : nullptr;
    if (!current.country) return Log::Error("MissionGenerator: the first mission cannot be generated");

    current.areaType = current.country->condition;
    UseHomeBase();
    current.enemyNation = GetRandomEnemyNation(current.country);
    current.forestPrefab = nullptr;
    GetForestPrefab();
    UpdateRewards();
    GenerateSquadrons();
}

NationCampaign* MissionGenerator::OwnRegions() const {
    return static_cast<size_t>(Player::nation) < regions.size() ? regions[ToInt(Player::nation)].Get() : nullptr;
}

// Goes by the player's nation and not by the current mission, so it holds wherever that is flown.
eCondition MissionGenerator::GetBaseAreaType() const {
    const Country* home = OwnRegions() ? OwnRegions()->GetOurCountry() : nullptr;
    return home ? home->condition : eCondition::england;
}

// The career keeps only the id; an unknown one gives home.
void MissionGenerator::RestoreCountry() {
    if (nationCampaign) current.country = nationCampaign->GetCountryByID(Player::Career().countryID);
}

void MissionGenerator::InitCountry(bool forceResetCountry) {
    const bool offensive = current.missionT->IsOffensive();
    current.countryChanged = forceResetCountry;
    // The country is kept from mission to mission except when the remainder is 1. After 7 finished
    // missions comes the base mission, and after 8, as 8 % 7 is 1, a new country is drawn.
    if (!testCountry && !forceResetCountry && current.country &&
        Player::Career().finishedMissions % kMissionsInATour != 1) {
        const auto& fitting = offensive ? nationCampaign->GetAttackCountries() : nationCampaign->GetProtectCountries();
        // Only a country with this flag has to be listed for the kind of mission; the others are
        // kept for either kind.
        if (!current.country->requiredValidMissionType ||
            std::ranges::count(fitting, current.country.Get(), &Ref<Country>::Get))
            return;
        current.countryChanged = true;
    }

    // A forced country comes first, then home for base and tutorial missions, and only then a draw
    // from the regions.
    if (testCountry) {
        current.country = testCountry;
    } else if (IsOurBaseMission() || Player::Career().finishedMissions < kTutorialMissions) {
        current.country = nationCampaign->GetOurCountry();
    } else {
        current.country = offensive ? nationCampaign->GetAttackCountry() : nationCampaign->GetProtectCountry();
    }
    if (!current.country) return;
    // Stored so that RestoreCountry finds the same country on the next pass or visit.
    Player::Career().countryID = current.country->countryID;
    Log::Info("Country = {} {}", current.country->countryID, current.country->object().Name());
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
    // If the drawn enemy does not fight in this theatre, the other is taken without a check. For a
    // player of `us` where only `ger` fights, drawing 0 gives `jap`, and 1 - 0 then gives `ger`.
    return enemies[!theatre || theatre->HasNation(enemies[drawn]) ? drawn : 1 - drawn];
}

void MissionGenerator::LoadRandomLocationPrefab() {
    current.hType = static_cast<eTerrainH>(Random::Range(0, ToInt(eTerrainH::num)));
    const std::vector<int> candidates = FillCurrentMissionLocationsIDs();
    // No candidate leaves the location null, and InitBuiltInMission answers that with another
    // country. A forced location does not help here, as it is looked at only afterwards.
    if (candidates.empty()) {
        current.locationID = -1;
        return UseLocation(nullptr);
    }
    current.locationID = testLocationID >= 0 ? testLocationID : Random::Pick(candidates);
    if (!FindLocation(current.locationID)) {
        Log::Error("Not Found: MISSIONS/LOCATION_{}", current.locationID);
        // A forced id may name no location, while the candidates were all found by FindLocation.
        current.locationID = Random::Pick(candidates);
    }
    UseLocation(FindLocation(current.locationID));
}

std::vector<int> MissionGenerator::FillCurrentMissionLocationsIDs() const {
    std::vector<int> candidates;
    // Runs up to and including `maxLocation`, so ids between it and `maxLocationAll` are not
    // drawn.
    for (int id = 0; id <= maxLocation; ++id) {
        const Location* place = FindLocation(id);
        if (place && Requirements().IsLocationOK(*place) && current.country->HasTerrain(place->terrainType))
            candidates.push_back(id);
    }
    return candidates;
}

// These limits come from a CampaignTemplate on the generator's own object, not from `campaignT`.
// If there is none, one is added on the first call, even though the method is const.
CampaignTemplate& MissionGenerator::Requirements() const {
    CampaignTemplate* own = object().Get<CampaignTemplate>();
    return own ? *own : object().Add<CampaignTemplate>();
}

}  // namespace dovrask
