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
constexpr float kCustomHeightsSettle = 1;
constexpr float kMostAbroad = 8000;
constexpr float kLowest = 500;
constexpr float kHighest = 2500;
constexpr float kSteepest = 80;

float DegreesBetween(Vec2 a, Vec2 b) {
    if (glm::length(a) * glm::length(b) < 1e-15f) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

Location* LocationTemplate(int id) {
    return Templates::Find<Location>(fmt::format("MISSIONS/LOCATION_{}", id));
}

}  // namespace

void EditorCamera::Describe(TypeBuilder<EditorCamera>& type) {
    type.Method("ResetCamera", &EditorCamera::ResetCamera);
}

void EditorCamera::WhenDestroyed() {
    if (instance == this) instance = nullptr;
}

void EditorCamera::ResetCamera() {
    transform().SetPosition({0, 1000, 0});
    yaw = 0;
    pitch = 45;
    Apply();
    autoAnimDelay = autoAnimStartDelay;
}

Vec3 EditorCamera::RotateY(float inputx, float inputy) const {
    const float psi = glm::radians(yaw);
    return {std::sin(psi) * inputy + std::cos(psi) * inputx, 0, std::cos(psi) * inputy - std::sin(psi) * inputx};
}

void EditorCamera::Apply() {
    transform().SetAngles({pitch, yaw, 0});
}

void EditorCamera::Update() {
    Vec3 move{};
    float turn = 0;
    float tilt = 0;
    const float height = transform().Position().y;
    const float screenHeight = std::max(1.0f, static_cast<float>(Screen::Height()));

    float zoom = Input::Wheel() * 2.5f;
    if (zoom != 0 && MUI_ClippedScroll::GetActiveScroll(Input::MousePosition())) zoom = 0;
    if (MUI_Input::drag && !MUI_Input::moveSlider && !MUI_Scroll::IsAnyScrollActive()) {
        const float k = (height - 500) / 700 + 1;
        move -= RotateY(k * MUI_Input::vDrag.x * dragPosMul / screenHeight,
                        k * MUI_Input::vDrag.y * dragPosMul / screenHeight);
    }
    const auto touches = Input::Touches();
    if (touches.size() == 2) {
        TwoFingers(touches, screenHeight, turn, tilt, zoom);
    } else if (gesture != Gesture::none || gestureStarted) {
        gesture = Gesture::none;
        gestureStarted = false;
        prevRotatingDir = prevLoweringPos = prevZoomingDist = {};
    }
    const auto& mouse = Input::Mouse();
    if (mouse.Pressed(eMouseButton::right)) rmbDragPos = Input::MousePosition();
    if (mouse.Held(eMouseButton::right)) {
        const Vec2 d = Input::MousePosition() - rmbDragPos;
        rmbDragPos = Input::MousePosition();
        turn += d.x * dragAngleMul / screenHeight;
        tilt -= d.y * dragAngleMul / screenHeight;
    }

    const float t = Time::UnscaledDelta();
    const auto& keys = Input::Keys();
    if (keys.Held(eKey::KeypadDivide)) {
        turn -= kbdAngleMul * t;
    } else if (keys.Held(eKey::KeypadMultiply)) {
        turn += kbdAngleMul * t;
    }
    if (keys.Held(eKey::PageUp)) {
        tilt -= kbdAngleMul * t;
    } else if (keys.Held(eKey::PageDown)) {
        tilt += kbdAngleMul * t;
    }
    const float dirX = keys.Held(eKey::Left) ? -1.0f : keys.Held(eKey::Right) ? 1.0f : 0.0f;
    const float dirY = keys.Held(eKey::Up) ? 1.0f : keys.Held(eKey::Down) ? -1.0f : 0.0f;
    if (dirX != 0 || dirY != 0) move += RotateY(dirX * kbdPosMul * t, dirY * kbdPosMul * t);
    if (keys.Held(eKey::KeypadPlus)) {
        move.y += kbdPosMul * t;
    } else if (keys.Held(eKey::KeypadMinus)) {
        move.y -= kbdPosMul * t;
    }
    // The wheel and a spread of the fingers raise the camera.
    move.y += ((height - 500) / 1000 + 1) * zoom * zoomPosMul;

    if (glm::dot(move, move) >= 1e-10f || tilt * tilt + turn * turn >= 1e-10f) autoAnimDelay = autoAnimDelayAfterMove;
    bool orbit = autoAnimDelay == 0;
    if (autoAnimDelay > 0) {
        autoAnimDelay -= Time::Delta();
        if (autoAnimDelay < 0) {
            autoAnimDelay = 0;
            orbit = true;
        }
    }
    if (orbit) {
        turn += autoAnimAngleSpeed * Time::Delta();
        move += RotateY(0, autoAnimPosSpeed * Time::Delta());
    }

    Vec3 position = transform().Position() + move;
    position.x = std::clamp(position.x, -kMostAbroad, kMostAbroad);
    position.z = std::clamp(position.z, -kMostAbroad, kMostAbroad);
    position.y = std::clamp(position.y, kLowest, kHighest);
    transform().SetPosition(position);
    yaw += turn;
    pitch = std::clamp(pitch + tilt, 0.0f, kSteepest);
    Apply();
}

void EditorCamera::TwoFingers(std::span<const Touch> touches, float screenHeight, float& turn, float& tilt,
                              float& zoom) {
    const auto down = [](const Touch& touch) {
        return touch.phase == eTouchPhase::moved || touch.phase == eTouchPhase::stationary;
    };
    const Touch& first = touches[0];
    const Touch& second = touches[1];
    if (!down(first) || !down(second)) return;
    if (first.phase != eTouchPhase::moved && second.phase != eTouchPhase::moved) return;

    const Vec2 now = first.position - second.position;
    const Vec2 before = (first.position - first.delta) - (second.position - second.delta);
    const Vec2 nowDir = Normalized(now);
    const Vec2 beforeDir = Normalized(before);
    switch (gesture) {
        case Gesture::rotating: {
            const float angle = DegreesBetween(nowDir, beforeDir);
            turn += nowDir.x * beforeDir.y - nowDir.y * beforeDir.x >= 0 ? -angle : angle;
            return;
        }
        case Gesture::loweringAngle: tilt += first.delta.y * dragAngleMul / screenHeight; return;
        case Gesture::zooming: zoom += (glm::length(now) - glm::length(before)) * zoomPosMul / screenHeight; return;
        default: break;
    }

    // Which gesture it is shows once the fingers have gone far enough from where they were put down.
    if (!gestureStarted) {
        gestureStarted = true;
        prevRotatingDir = beforeDir;
        prevLoweringPos = first.position;
        prevZoomingDist = before;
    }
    const float angle = std::abs(DegreesBetween(nowDir, prevRotatingDir));
    const float spread = std::abs(glm::length(now) - glm::length(prevZoomingDist));
    const float dx = std::abs(first.position.x - prevLoweringPos.x);
    const float dy = std::abs(first.position.y - prevLoweringPos.y);
    if (spread > 0.05f * screenHeight) {
        gesture = Gesture::zooming;
    } else if (angle > 3) {
        gesture = Gesture::rotating;
    } else if (dy > 0.05f * screenHeight && dy > 5 * dx) {
        gesture = Gesture::loweringAngle;
    }
}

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
        .Field("controllerButtonPrevWnd", &EditorController::controllerButtonPrevWnd)
        .Field("controllerButtonNextWnd", &EditorController::controllerButtonNextWnd)
        .Method("OnTestMission", &EditorController::OnTestMission)
        .Method("OnMessageOk", &EditorController::OnMessageOk)
        .Method("OnMessageCancel", &EditorController::OnMessageCancel)
        .Method("OnMessageYes", &EditorController::OnMessageYes)
        .Method("OnMessageNo", &EditorController::OnMessageNo)
        .Method("OnMessageClose", &EditorController::OnMessageClose)
        .Method("OnShowHelp", &EditorController::OnShowHelp)
        .Method("OnCloseHelp", &EditorController::OnCloseHelp);
}

void EditorController::Forget() {
    campaignBeforeTestUID = -1;
    missionBeforeTestIdx = -1;
    shownNotLoggedToCloudMessage = false;
}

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
        if (stored->missions.empty()) {
            stored->missions.push_back(std::make_shared<CustomMissionData>());
            stored->missions.back()->enemyNation = stored->GetPossibleEnemies().front();
        }
        campaigns.push_back(std::move(stored));
    }
    const bool backFromTest = MissionGenerator::Current().customMission != nullptr;
    if (backFromTest) MissionGenerator::ResetCustomMissionType();
    instance = this;

    bool opened = false;
    if (backFromTest) {
        for (int i = 0; i < std::ssize(campaigns); ++i) {
            if (campaigns[i]->campaignUID != campaignBeforeTestUID) continue;
            SetCurrentCampaign(i, missionBeforeTestIdx);
            opened = true;
            break;
        }
    }
    campaignBeforeTestUID = missionBeforeTestIdx = -1;
    if (!opened) AddNewCampaign(false, -1);
}

void EditorController::WhenStarted() {
    ReloadTerrain();
    Run(CheckNotLoggedToCloudAtStart());
    if (!menuButtons.empty() && menuButtons[0]) menuButtons[0]->Send("Click");
}

void EditorController::WhenDestroyed() {
    if (instance == this) instance = nullptr;
    if (!testMission) {
        MissionGenerator::Current().customCampaign = nullptr;
        MissionGenerator::Current().customMission = nullptr;
    }
    if (changedCampaigns) {
        Player::RaiseChangesCounter();
        Player::Save();
    }
}

Routine EditorController::CheckNotLoggedToCloudAtStart() {
    co_await Until([] { return !Fade::IsFadingIn(); });
    if (!CloudSave_UserSession::IsLoggedIn()) {
        if (std::exchange(shownNotLoggedToCloudMessage, true)) co_return;
        MessageBox(Trl::Get("tEditorNotLoggedToCloudSaveMessage"), MessageBoxButtons::Close);
    } else if (!CloudSave_UserSession::logged_ban_info.empty()) {
        MessageBox(Trl::GetFormat("tEditorBannedFromCloudSaveMessage", CloudSave_UserSession::logged_ban_info),
                   MessageBoxButtons::Close);
    }
}

void EditorController::Update() {
    if (customTerrainHeightChanged > 0 && Time::Now() - customTerrainHeightChanged > kCustomHeightsSettle) {
        customTerrainHeightChanged = 0;
        ReloadTerrain();
    }
    const bool pad = ControllerInput::HaveUIInputFromJoystick();
    if (pad != padGlyphsShown) ShowPadGlyphs(pad);
    FrameOpenWindow(pad);
    // A pad's shoulders step through the windows of the menu bar and its trigger starts the test flight, while no
    // question is asked and no name is being written.
    if (!pad || (messageWindow && messageWindow->IsActiveSelf()) || (translatorWindow && translatorWindow->IsActive()))
        return;
    if (ControllerInput::GetActionDown(eAction::UI_Action_Prev)) StepWindow(-1);
    if (ControllerInput::GetActionDown(eAction::UI_Action_Next)) StepWindow(1);
    Object* test = MenuButton(Window::TestMission);
    if (test && ControllerSelectable::TakeActionClick(eAction::UI_Action_Context4, *test)) test->Send("Click");
}

Object* EditorController::MenuButton(Window window) const {
    const int at = ToInt(window);
    return at < std::ssize(menuButtons) ? menuButtons[at].Get() : nullptr;
}

void EditorController::ShowPadGlyphs(bool pad) {
    padGlyphsShown = pad;
    const auto show = [pad](Ref<Object>& glyph, Object* beside, eAction action, eIconLocation where) {
        if (pad && beside) {
            glyph = ControllerSelectable::CreateActionIcon(*beside, action, where, glyph.Get(), true, 0);
        } else if (glyph) {
            glyph->Destroy();
            glyph = nullptr;
        }
    };
    show(prevGlyph, controllerButtonPrevWnd.Get(), eAction::UI_Action_Prev, eIconLocation::Left);
    show(nextGlyph, controllerButtonNextWnd.Get(), eAction::UI_Action_Next, eIconLocation::Right);
    Object* test = MenuButton(Window::TestMission);
    show(testGlyph, test, eAction::UI_Action_Context4, eIconLocation::Bottom);
}

void EditorController::FrameOpenWindow(bool pad) {
    if (!menuButtonsSelector) return;
    Object* open = nullptr;
    for (int i = 0; pad && i < std::ssize(windows) && i < std::ssize(menuButtons); ++i) {
        if (windows[i] && windows[i]->IsActiveSelf() && menuButtons[i]) open = menuButtons[i].Get();
    }
    if (open == framed && menuButtonsSelector->IsActiveSelf() == (open != nullptr)) return;
    framed = open;
    Object& frame = *menuButtonsSelector;
    frame.SetActive(open != nullptr);
    if (!open) return;
    const Bounds box = ControllerSelectionWindow::GetBounds(*open, false);
    frame.AttachTo(nullptr);
    frame.transform().SetLocalScale({Vec2(box.Size()) + 0.2f * MUI_data::scale, 1});
    frame.transform().SetPosition({Vec2(box.Center()), open->transform().Position().z - 0.3f});
    frame.Offer("Calculate");
    frame.SetParent(open);
}

void EditorController::StepWindow(int by) const {
    const int count = static_cast<int>(std::min(windows.size(), menuButtons.size()));
    if (count == 0) return;
    int at = 0;
    for (int i = 0; i < count; ++i) {
        if (windows[i] && windows[i]->IsActiveSelf()) at = i;
    }
    for (int step = 1; step <= count; ++step) {
        const int next = ((at + by * step) % count + count) % count;
        if (!windows[next] || !menuButtons[next]) continue;
        menuButtons[next]->Send("Click");
        return;
    }
}

void EditorController::ReloadTerrain() {
    TerrainGen4::dontDelayInit = true;
    if (Location::instance) Location::instance->object().Destroy();
    if (ForestGenerator::instance) ForestGenerator::instance->object().Destroy();
    Location* location = LocationTemplate(mission->locationID);
    if (!location) return;

    auto& current = MissionGenerator::Current();
    current.customCampaign = campaign;
    current.customMission = mission;
    current.locationID = mission->locationID;
    current.location = location;
    current.locationPrefab = &location->object();
    current.hType = mission->terrainHeightType;
    current.areaType = mission->terrainCondition;
    current.nightMission = mission->weatherType == CustomMissionData::kNight;
    current.weather = current.nightMission ? eWeather::noon : mission->weatherType;
    RoadVehicle::Reset();
    location->object().CopyAt({});
    ShaderGlobals().SetColor("_HueColor", MissionGenerator::GetTownHue());
    if (current.areaType == eCondition::desert) Weather::SetDesert();
    ColorSetup::Set(MissionGenerator::GetColorSetup());
    current.forestPrefab = nullptr;
    MissionGenerator::GetForestPrefab();
    MissionGenerator::PreloadMaterials();
    object().Send("ReloadWeather");
}

void EditorController::SetCurrentCampaign(int idx, int selMissionIdx) {
    if (idx < 0 || idx >= std::ssize(campaigns)) return;
    campaign = campaigns[idx];
    if (campaign->missions.empty()) AddNewMission();
    mission = selMissionIdx >= 0 && selMissionIdx < std::ssize(campaign->missions) ? campaign->missions[selMissionIdx]
                                                                                   : campaign->missions.front();
    if (instance == this && Time::Frame() > 0) ReloadTerrain();
    if (campaign->active && !CloudSave_UserSession::logged_ban_info.empty()) {
        campaign->active = false;
        campaign->changed = true;
        SaveCampaign();
    }
    if (EditorCamera* camera = EditorCamera::Instance()) camera->ResetCamera();
}

void EditorController::AddNewCampaign(bool reloadTerrain, int uid) {
    campaign = std::make_shared<CustomCampaignData>();
    campaign->campaignUID = uid;
    AddNewMission();
    mission = campaign->missions.front();
    campaign->changed = false;
    if (reloadTerrain) ReloadTerrain();
    if (EditorCamera* camera = EditorCamera::Instance()) camera->ResetCamera();
}

void EditorController::SaveCampaign() {
    if (campaign->changed) changedCampaigns = true;
    const bool fresh = campaign->campaignUID <= 0;
    CampaignStore::SaveCampaign(*campaign);
    if (fresh) campaigns.push_back(campaign);
}

void EditorController::DeleteCampaign() {
    if (campaign->campaignUID > 0) {
        std::erase(campaigns, campaign);
        CampaignStore::DeleteCampaign(*campaign);
        changedCampaigns = true;
    }
    AddNewCampaign(true, -1);
}

void EditorController::SetCampaignActive(bool on) {
    campaign->active = on;
    campaign->changed = true;
}

void EditorController::SetCampaignNation(eNation nation) {
    if (campaign->nation == nation) return;
    campaign->nation = nation;
    const eNation enemy = campaign->GetPossibleEnemies().front();
    for (const auto& each : campaign->missions) {
        each->planes.clear();
        each->enemyNation = enemy;
    }
    if (MissionEditor::FindInvalidMission(*campaign)) Unpublish();
    campaign->changed = true;
}

void EditorController::SetCampaignDifficulty(CustomCampaignData::eDifficulty difficulty) {
    campaign->difficulty = difficulty;
    campaign->changed = true;
}

void EditorController::AddNewMission() {
    auto added = std::make_shared<CustomMissionData>();
    added->enemyNation = campaign->GetPossibleEnemies().front();
    campaign->missions.push_back(std::move(added));
    Unpublish();
    campaign->changed = true;
}

void EditorController::DeleteMission(int idx) {
    if (idx < 0 || idx >= std::ssize(campaign->missions)) return;
    const bool current = campaign->missions[idx] == mission;
    campaign->missions.erase(campaign->missions.begin() + idx);
    campaign->changed = true;
    if (campaign->missions.empty()) AddNewMission();
    if (current || campaign->missions.size() == 1) {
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

int EditorController::RemoveTasksNotMatchingLocation(int locationID, bool remove) {
    const LocationFeatures features = FeaturesOf(locationID).value_or(LocationFeatures{});
    int count = 0;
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
    mission->terrainHeightRSeed = Random::Between(0, kLargestSeed);
    campaign->changed = true;
    ReloadTerrain();
}

void EditorController::SetTerrainHeightCustom(const Vec3& scales) {
    mission->customTerrainHeight = scales;
    campaign->changed = true;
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

void EditorController::MessageBox(std::string text, MessageBoxButtons buttons, Answer answer) {
    if (!messageWindow) return;
    messageResult = MessageBoxResult::Close;
    messageWindow->SetActive(true);
    SetText(messageText.Get(), std::move(text));
    SetActive(messageButtonsOkCancel.Get(), buttons == MessageBoxButtons::OkCancel);
    SetActive(messageButtonsYesNo.Get(), buttons == MessageBoxButtons::YesNo);
    SetActive(messageButtonsYesNoCancel.Get(), buttons == MessageBoxButtons::YesNoCancel);
    SetActive(messagageButtonClose.Get(), buttons == MessageBoxButtons::Close);
    Run(WaitForAnswer(std::move(answer)));
}

Routine EditorController::WaitForAnswer(Answer answer) {
    co_await Until([this] { return !messageWindow || !messageWindow->IsActiveSelf(); });
    if (answer) answer(messageResult);
}

void EditorController::SetResult(MessageBoxResult result) {
    messageResult = result;
    if (messageWindow) messageWindow->SetActive(false);
}

void EditorController::OnTestMission() {
    if (testMission) return;
    if (const auto invalid = MissionEditor::FindInvalidMission(*campaign, mission.get())) {
        return MessageBox(InvalidMessage(*invalid), MessageBoxButtons::Close);
    }
    const auto go = [this] {
        testMission = true;
        Run(OnTestMissionYielded());
    };
    if (!campaign->changed) return go();
    MessageBox(Trl::Get("tEditorSaveCampaignQuestion"), MessageBoxButtons::YesNoCancel,
               [this, go](MessageBoxResult answer) {
                   if (answer == MessageBoxResult::Cancel || answer == MessageBoxResult::Close) return;
                   if (answer == MessageBoxResult::Yes) SaveCampaign();
                   go();
               });
}

Routine EditorController::OnTestMissionYielded() {
    Fade::Out(1);
    co_await Seconds(1);
    campaignBeforeTestUID = campaign->campaignUID;
    missionBeforeTestIdx = campaign->GetMissionIndex(mission.get());
    MissionGenerator::InitCustomMissionType(campaign, mission, true);
    Scene::Load("base");
}

void EditorController::OnShowHelp(int wndIdx) {
    std::string text;
    if (wndIdx < 0) {
        for (const char* key :
             {"tEditorHelp_Start", "tEditorHelp_Campaigns", "tEditorHelp_Missions", "tEditorHelp_Terrain",
              "tEditorHelp_Tasks", "tEditorHelp_Planes", "tEditorHelp_TestMission"}) {
            text += (text.empty() ? "" : "\n\n") + Trl::Get(key);
        }
        currHelpWindowIdx = ToInt(Window::Settings);
    } else {
        text = Trl::Get(fmt::format("tEditorHelp_{}", NameOf(Window{wndIdx})));
        currHelpWindowIdx = wndIdx;
    }
    SetText(helpText.Get(), std::move(text));
}

void EditorController::OnCloseHelp() {
    if (currHelpWindowIdx >= 0 && currHelpWindowIdx < std::ssize(menuButtons) && menuButtons[currHelpWindowIdx])
        menuButtons[currHelpWindowIdx]->Send("Click");
}

}  // namespace dovrask
