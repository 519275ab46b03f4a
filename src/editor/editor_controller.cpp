/*
 * Keeps the campaigns open for editing, with one current campaign and one current mission, and
 * applies the changes that the windows ask for. A typical edit checks its index, writes to the
 * mission, raises the campaign's changed flag and, where the world looks different, rebuilds the
 * preview. ReloadTerrain does that by copying the mission into MissionGenerator::Current() and
 * placing a fresh copy of the location. The setters use the current campaign and mission without a
 * null check, so WhenCreated has to choose both before anything else runs. Two static values
 * outlive the controller and lead back to the same mission after a test flight.
 */
#include "editor/editor_controller.h"

#include "campaigns/campaign_store.h"
#include "cloud/cloud_save_controller.h"
#include "cloud/cloud_save_user_session.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "flight/units/road_vehicle.h"
#include "foundation/language/trl.h"
#include "foundation/settings/mui_data.h"
#include "input/controller_input.h"
#include "missions/generation/mission_generator.h"
#include "records/player.h"
#include "ui/fade.h"
#include "ui/mui_input.h"
#include "ui/navigation/controller_selectable.h"
#include "ui/navigation/selection_window.h"
#include "ui/scroll/clipped_scroll.h"
#include "ui/scroll/scroll.h"
#include "ui/text/set_text.h"
#include "world/forest/forest_generator.h"
#include "world/location/location.h"
#include "world/sky/color_setup.h"
#include "world/sky/weather.h"
#include "world/terrain/terrain_builder.h"
#include "world/terrain/terrain_height.h"

namespace dovrask {
namespace {

constexpr int kLargestSeed = 999999;
// How long the custom heights must stay unchanged, on the clock of Time::Now(), before the preview
// is rebuilt.
constexpr float kCustomHeightsSettle = 1;
// Id 3 is looked up as MISSIONS/LOCATION_3. ReloadTerrain handles a null result, and a new caller
// needs to as well.
Location* LocationTemplate(int id) {
    return Templates::Find<Location>(fmt::format("MISSIONS/LOCATION_{}", id));
}

}  // namespace

// The compiler checks the member pointers here but not the quoted names, so renaming a member
// leaves its string as it was.
void EditorController::Describe(TypeBuilder<EditorController>& type) {
    type.Field("menuButtons", &EditorController::menuButtons)
        .Field("windowCloseButtons", &EditorController::windowCloseButtons)
        .Field("windows", &EditorController::windows)
        .Field("messageWindow", &EditorController::messageWindow)
        .Field("messageText", &EditorController::messageText)
        .Field("messageButtonsOkCancel", &EditorController::messageButtonsOkCancel)
        .Field("messageButtonsYesNo", &EditorController::messageButtonsYesNo)
        .Field("messageButtonsYesNoCancel", &EditorController::messageButtonsYesNoCancel)
        .Field("messagageButtonClose", &EditorController::messagageButtonClose)
        .Field("helpText", &EditorController::helpText)
        .Field("translatorWindow", &EditorController::translatorWindow)
        .Field("menuButtonsSelector", &EditorController::menuButtonsSelector)
        .Field("controllerWindowMenuButtons", &EditorController::controllerWindowMenuButtons)
        .Field("controllerButtonPrevWnd", &EditorController::controllerButtonPrevWnd)
        .Field("controllerButtonNextWnd", &EditorController::controllerButtonNextWnd)
        .Method("OnTestMission", &EditorController::OnTestMission)
        .Method("OnMessageOk", &EditorController::OnMessageOk)
        .Method("OnMessageCancel", &EditorController::OnMessageCancel)
        .Method("OnMessageYes", &EditorController::OnMessageYes)
        .Method("OnMessageNo", &EditorController::OnMessageNo)
        .Method("OnMessageClose", &EditorController::OnMessageClose)
        .Method("OnShowHelp", &EditorController::OnShowHelp)
        .Method("OnCloseHelp", &EditorController::OnCloseHelp)
        .Method("OnMenuButtonPrev", &EditorController::OnMenuButtonPrev)
        .Method("OnMenuButtonNext", &EditorController::OnMenuButtonNext);
}

// These values are static, so destroying the controller does not clear them; this is the explicit
// way back to their initial state.
void EditorController::Forget() {
    campaignBeforeTestUID = -1;
    missionBeforeTestIdx = -1;
    shownNotLoggedToCloudMessage = false;
}

// An unset lookup gives the same empty result as a location that does not exist, so callers have
// one case to handle.
std::optional<LocationFeatures> EditorController::FeaturesOf(int locationID) {
    return MissionEditor::locations ? MissionEditor::locations(locationID) : std::nullopt;
}

std::string EditorController::InvalidMessage(const MissionEditor::InvalidMission& invalid) {
    return MissionEditor::InvalidMissionMessage(invalid);
}

void EditorController::WhenCreated() {
    MissionGenerator::ClearMissionData();
    for (auto& stored : CampaignStore::LoadCampaigns()) {
        // A campaign that came in through the cloud may hold anything; the editor leaves such a one alone.
        if (const std::string why = MissionEditor::WhyUnplayable(*stored, MissionEditor::locations); !why.empty()) {
            Log::Warning("MissionEditor: the campaign {} is left out: {}", stored->campaignUID, why);
            continue;
        }
        // An empty campaign gets one blank mission, because later code takes missions.front(). It
        // is added by hand, since AddNewMission works on the current campaign, which is not chosen
        // yet, and would also unpublish it and mark it changed.
        if (stored->missions.empty()) {
            stored->missions.push_back(std::make_shared<CustomMissionData>());
            stored->missions.back()->enemyNation = stored->GetPossibleEnemies().front();
        }
        campaigns.push_back(std::move(stored));
    }
    // A custom mission still held by the generator is the sign of a return from a test flight;
    // WhenDestroyed clears it on any other way out.
    const bool backFromTest = MissionGenerator::Current().customMission != nullptr;
    if (backFromTest) MissionGenerator::ResetCustomMissionType();
    // Set before a campaign is chosen, because SetCurrentCampaign compares it with this to decide
    // whether to rebuild the preview.
    instance = this;

    // Stays false when the tested campaign is no longer in the list, for example because it was
    // left out above; the editor then starts on a blank one.
    bool opened = false;
    if (backFromTest) {
        for (int i = 0; i < std::ssize(campaigns); ++i) {
            if (campaigns[i]->campaignUID != campaignBeforeTestUID) continue;
            SetCurrentCampaign(i, missionBeforeTestIdx);
            opened = true;
            break;
        }
    }
    // The way back is used once, so that a later visit to the editor does not follow it again.
    campaignBeforeTestUID = missionBeforeTestIdx = -1;
    // No terrain is asked for here, since WhenStarted builds it.
    if (!opened) AddNewCampaign(false, -1);
}

void EditorController::WhenStarted() {
    ReloadTerrain();
    Run(CheckNotLoggedToCloudAtStart());
    // The buttons are in the order of Window, so the first one opens the campaigns.
    if (!menuButtons.empty() && menuButtons[0]) menuButtons[0]->Send("Click");
}

void EditorController::WhenDestroyed() {
    // Another controller may have registered itself already, and its pointer must survive the end
    // of this one.
    if (instance == this) instance = nullptr;
    // On leaving for a test flight the generator keeps the campaign and mission: WhenCreated
    // recognises the return by them.
    if (!testMission) {
        MissionGenerator::Current().customCampaign = nullptr;
        MissionGenerator::Current().customMission = nullptr;
    }
    if (changedCampaigns) {
        Player::RaiseChangesCounter();
        Player::Save();
    }
}

void EditorController::Update() {
    // Zero means that nothing is waiting. Each change of the heights renews the time: with changes
    // at 10.0 and 10.6, the single rebuild comes once the clock has passed 11.6.
    if (customTerrainHeightChanged > 0 && Time::Now() - customTerrainHeightChanged > kCustomHeightsSettle) {
        customTerrainHeightChanged = 0;
        ReloadTerrain();
    }
    UpdateMenuBar();
}

// Replaces the previewed world with one for the current mission. The old location and forest go
// first, so when there is no template for the location, nothing takes their place and the
// generator's data stays as it was.
void EditorController::ReloadTerrain() {
    TerrainGen4::dontDelayInit = true;
    if (Location::instance) Location::instance->object().Destroy();
    if (ForestGenerator::instance) ForestGenerator::instance->object().Destroy();
    Location* location = LocationTemplate(mission->locationID);
    if (!location) return;

    // The generator's calls further down are given no mission as an argument, so its current data
    // has to be filled in before them and before the location is copied into the world.
    auto& current = MissionGenerator::Current();
    current.customCampaign = campaign;
    current.customMission = mission;
    current.locationID = mission->locationID;
    current.location = location;
    current.locationPrefab = &location->object();
    current.hType = mission->terrainHeightType;
    current.areaType = mission->terrainCondition;
    // Night is stored in the mission as a kind of weather, but the generator takes it as a
    // separate flag. A mission set to kNight becomes nightMission with noon weather; any other
    // weather passes through unchanged with the flag off.
    current.nightMission = mission->weatherType == CustomMissionData::kNight;
    current.weather = current.nightMission ? eWeather::noon : mission->weatherType;
    RoadVehicle::Reset();
    location->object().CopyAt({});
    ShaderGlobals().SetColor("_HueColor", MissionGenerator::GetTownHue());
    if (current.areaType == eCondition::desert) Weather::SetDesert();
    ColorSetup::Set(MissionGenerator::GetColorSetup());
    // The forest of the previous terrain is dropped before the generator is asked for one again;
    // the returned value itself is not needed here.
    current.forestPrefab = nullptr;
    MissionGenerator::GetForestPrefab();
    MissionGenerator::PreloadMaterials();
    object().Send("ReloadWeather");
}

// An index outside the list leaves the current campaign alone, while a mission index outside its
// range only falls back to the first mission: with three missions, both -1 and 5 select mission 0.
void EditorController::SetCurrentCampaign(int idx, int selMissionIdx) {
    if (idx < 0 || idx >= std::ssize(campaigns)) return;
    campaign = campaigns[idx];
    // AddNewMission adds to the current campaign, so the assignment above has to come first.
    if (campaign->missions.empty()) AddNewMission();
    mission = selMissionIdx >= 0 && selMissionIdx < std::ssize(campaign->missions) ? campaign->missions[selMissionIdx]
                                                                                   : campaign->missions.front();
    // In the very first frame the rebuild is left to WhenStarted.
    if (instance == this && Time::Frame() > 0) ReloadTerrain();
    // While the session carries ban information, a published campaign is withdrawn as soon as it
    // is selected, and saved at once instead of waiting for the player to do it.
    if (campaign->active && !CloudSave_UserSession::logged_ban_info.empty()) {
        campaign->active = false;
        campaign->changed = true;
        SaveCampaign();
    }
    if (EditorCamera* camera = EditorCamera::Instance()) camera->ResetCamera();
}

// Makes a blank campaign current without putting it in the list of campaigns.
void EditorController::AddNewCampaign(bool reloadTerrain, int uid) {
    campaign = std::make_shared<CustomCampaignData>();
    campaign->campaignUID = uid;
    AddNewMission();
    mission = campaign->missions.front();
    // AddNewMission has just raised the flag, but an untouched blank campaign must not count as
    // edited.
    campaign->changed = false;
    if (reloadTerrain) ReloadTerrain();
    if (EditorCamera* camera = EditorCamera::Instance()) camera->ResetCamera();
}

void EditorController::SetCampaignActive(bool on) {
    campaign->active = on;
    campaign->changed = true;
}

void EditorController::SetCampaignNation(eNation nation) {
    // Choosing the same nation again must not wipe the planes of every mission.
    if (campaign->nation == nation) return;
    campaign->nation = nation;
    // Asked for after the nation is set, since the possible enemies depend on it. The first of
    // them replaces the enemy in every mission, as the old one may not be possible any more.
    const eNation enemy = campaign->GetPossibleEnemies().front();
    for (const auto& each : campaign->missions) {
        each->planes.clear();
        each->enemyNation = enemy;
    }
    // With their planes cleared, missions may no longer be playable, and a campaign with such a
    // mission cannot stay published.
    if (MissionEditor::FindInvalidMission(*campaign)) Unpublish();
    campaign->changed = true;
}

void EditorController::SetCampaignDifficulty(CustomCampaignData::eDifficulty difficulty) {
    campaign->difficulty = difficulty;
    campaign->changed = true;
}

// The new mission is appended but does not become the current one; callers select it themselves.
// It is still blank, so the campaign is unpublished.
void EditorController::AddNewMission() {
    auto added = std::make_shared<CustomMissionData>();
    added->enemyNation = campaign->GetPossibleEnemies().front();
    campaign->missions.push_back(std::move(added));
    Unpublish();
    campaign->changed = true;
}

void EditorController::DeleteMission(int idx) {
    if (idx < 0 || idx >= std::ssize(campaign->missions)) return;
    // Compared before the erase, after which the same index would mean the next mission.
    const bool current = campaign->missions[idx] == mission;
    campaign->missions.erase(campaign->missions.begin() + idx);
    campaign->changed = true;
    // A campaign never stays without a mission here, which keeps the call to front() below valid.
    if (campaign->missions.empty()) AddNewMission();
    if (current) {
        mission = campaign->missions.front();
        ReloadTerrain();
    }
}

void EditorController::SetCurrentMission(int idx) {
    if (idx < 0 || idx >= std::ssize(campaign->missions)) return;
    mission = campaign->missions[idx];
    ReloadTerrain();
}

void EditorController::SetLocationID(int id) {
    mission->locationID = id;
    campaign->changed = true;
    ReloadTerrain();
    RemoveTasksNotMatchingLocation(id, true);
}

// Returns how many tasks do not fit the location. With remove false it only counts, so a caller
// can find out what a change of location would cost. An unknown location is treated as one with
// default features.
int EditorController::RemoveTasksNotMatchingLocation(int locationID, bool remove) {
    const LocationFeatures features = FeaturesOf(locationID).value_or(LocationFeatures{});
    int count = 0;
    // Runs backwards so that an erase does not shift tasks still to be visited: with tasks 1 and 3
    // of four unfit, 3 goes first, 1 keeps its index, and the result is 2.
    for (int i = static_cast<int>(mission->tasks.size()) - 1; i >= 0; --i) {
        if (MissionEditor::IsTaskValidInLocation(mission->tasks[i].eqType, features)) continue;
        ++count;
        if (!remove) continue;
        mission->tasks.erase(mission->tasks.begin() + i);
        campaign->changed = true;
    }
    return count;
}

void EditorController::SetTerrainHeightType(eTerrainH type) {
    mission->terrainHeightType = type;
    // A new seed is drawn even when the type stays the same, so choosing it again can give a
    // different relief.
    mission->terrainHeightRSeed = Random::Between(0, kLargestSeed);
    campaign->changed = true;
    ReloadTerrain();
}

void EditorController::SetTerrainHeightCustom(const Vec3& scales) {
    mission->customTerrainHeight = scales;
    campaign->changed = true;
    // Only the time is noted; Update rebuilds the terrain once the values have settled, so a run
    // of quick changes does not cost a rebuild each.
    customTerrainHeightChanged = Time::Now();
}

void EditorController::SetTerrainCondition(eCondition condition) {
    mission->terrainCondition = condition;
    campaign->changed = true;
    ReloadTerrain();
}

void EditorController::SetWeatherType(eWeather weather) {
    mission->weatherType = weather;
    campaign->changed = true;
    // The terrain does not depend on this choice, so the generator's data is updated directly,
    // with the same split of night and weather as in ReloadTerrain, and only the weather is
    // reloaded.
    auto& current = MissionGenerator::Current();
    current.nightMission = weather == CustomMissionData::kNight;
    current.weather = current.nightMission ? eWeather::noon : weather;
    object().Send("ReloadWeather");
}

void EditorController::AddTask(const CustomMissionTask& task) {
    mission->tasks.push_back(task);
    campaign->changed = true;
}

void EditorController::SetTaskType(int idx, eTask type) {
    if (!IsValidTask(idx)) return;
    mission->tasks[idx].type = type;
    campaign->changed = true;
}

void EditorController::SetTaskEqType(int idx, eqType target) {
    if (!IsValidTask(idx)) return;
    MissionEditor::SetTaskEqType(mission->tasks[idx], target);
    campaign->changed = true;
}

void EditorController::SetTaskCount(int idx, int count) {
    if (!IsValidTask(idx)) return;
    // A wrong index is ignored, but a count out of range is brought into range and stored.
    mission->tasks[idx].count = MissionEditor::ClampCount(count);
    campaign->changed = true;
}

void EditorController::SetTaskWavesCount(int idx, int waves) {
    if (!IsValidTask(idx)) return;
    mission->tasks[idx].waves = MissionEditor::ClampWaves(waves);
    campaign->changed = true;
}

void EditorController::DeleteTask(int idx) {
    if (!IsValidTask(idx)) return;
    mission->tasks.erase(mission->tasks.begin() + idx);
    campaign->changed = true;
    // The mission may now offer too little to be played, which ends the campaign's publication.
    // Only the current mission has changed, so only it is passed for the check.
    if (MissionEditor::FindInvalidMission(*campaign, mission.get())) Unpublish();
}

void EditorController::SetEnemyNation(eNation nation) {
    mission->enemyNation = nation;
    campaign->changed = true;
}

void EditorController::AddPlane(const CustomMissionPlane& plane) {
    mission->planes.push_back(plane);
    campaign->changed = true;
}

void EditorController::SetPlanePrefabID(int idx, std::string_view prefabID) {
    if (!IsValidPlane(idx)) return;
    mission->planes[idx].prefabID = prefabID;
    // The loadout was chosen for the former plane, so the new one starts from loadout 0.
    mission->planes[idx].loadoutID = 0;
    campaign->changed = true;
}

void EditorController::SetPlaneLoadoutID(int idx, int loadoutID) {
    if (!IsValidPlane(idx)) return;
    mission->planes[idx].loadoutID = loadoutID;
    campaign->changed = true;
}

void EditorController::SetPlaneLevel(int idx, int level) {
    if (!IsValidPlane(idx)) return;
    mission->planes[idx].level = MissionEditor::ClampLevel(level);
    campaign->changed = true;
}

void EditorController::DeletePlane(int idx) {
    if (!IsValidPlane(idx)) return;
    mission->planes.erase(mission->planes.begin() + idx);
    campaign->changed = true;
    if (MissionEditor::FindInvalidMission(*campaign, mission.get())) Unpublish();
}

}  // namespace dovrask
