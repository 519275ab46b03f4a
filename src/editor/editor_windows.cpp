#include "editor/editor_windows.h"

#include <nlohmann/json.hpp>

#include "campaigns/campaign_store.h"
#include "campaigns/templates.h"
#include "campaigns/word_filter.h"
#include "career/hangar/plane_sheet.h"
#include "cloud/cloud_save_checkbox.h"
#include "cloud/cloud_save_controller.h"
#include "cloud/cloud_save_user_session.h"
#include "community/window_community.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "flight/weapons/bays.h"
#include "foundation/language/trl.h"
#include "foundation/platform/deployment.h"
#include "foundation/platform/www_wrapper.h"
#include "foundation/settings/game_config.h"
#include "foundation/settings/mui_data.h"
#include "records/player_plane.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/input_text.h"
#include "ui/controls/slider.h"
#include "ui/fade.h"
#include "ui/layout/measure.h"
#include "ui/text/set_text.h"
#include "world/sky/weather.h"
#include "world/terrain/terrain_height.h"

namespace dovrask {
namespace {

using Difficulty = CustomCampaignData::eDifficulty;
using Result = EditorController::MessageBoxResult;
using Asks = EditorController::MessageBoxButtons;

constexpr std::string_view kNationKeys[] = {"tEditorNation_US", "tEditorNation_EN", "tEditorNation_Russia",
                                            "tEditorNation_Germany", "tEditorNation_JAP"};
constexpr Difficulty kDifficulties[] = {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard};
constexpr float kCommitAfter = 2;

EditorController& Editor() {
    return *EditorController::Instance();
}

std::string NationName(eNation nation) {
    const int index = ToInt(nation);
    return index >= 0 && index < std::ssize(kNationKeys) ? Replace(Trl::Get(kNationKeys[index]), "\n", " ") : "";
}

/// Names go into the campaign's text, whose separators they must not hold.
std::string WithoutSeparators(std::string text) {
    std::ranges::replace_if(
        text, [](char c) { return c == ';' || c == '|' || c == '#'; }, ' ');
    return text;
}

void SetTitle(TextMesh* title, std::string_view key, const CustomMissionTranslatedText& name) {
    if (title) SetText(title, Trl::GetFormat(key, name.GetEditorText()));
}

}  // namespace

std::vector<Object*> EditorList::Fill(Object& pattern, Object* next, Object* addButton, int count) {
    if (addButton && !addButtonDy)
        addButtonDy = addButton->transform().LocalPosition().y - pattern.transform().LocalPosition().y;
    for (const Ref<Object>& line : made) {
        if (line) line->Destroy();
    }
    made.clear();
    pattern.SetActive(true);
    const Vec3 first = pattern.transform().Position();
    const float step = next ? next->transform().Position().y - first.y : -1;
    std::vector<Object*> lines;
    for (int i = 0; i < count; ++i) {
        Object& line = pattern.Copy({pattern.Parent(), first + Vec3{0, step * static_cast<float>(i), 0}, std::nullopt});
        line.SetName(fmt::format("{}{}", pattern.Name(), i));
        for (Object* child : line.Children()) child->Offer("MUI_SetParam", i);
        made.emplace_back(line);
        lines.push_back(&line);
    }
    pattern.SetActive(false);
    if (next) next->SetActive(false);
    if (addButton) {
        const float localStep = next ? next->transform().LocalPosition().y - pattern.transform().LocalPosition().y : -1;
        Vec3 at = addButton->transform().LocalPosition();
        at.y = pattern.transform().LocalPosition().y + localStep * static_cast<float>(count - 1) + *addButtonDy;
        addButton->transform().SetLocalPosition(at);
        FitWindowTo(*addButton);
    }
    return lines;
}

void EditorList::FitWindowTo(const Object& addButton) {
    constexpr float kBelowAddButton = 1.3f;  // half the button, a gap and the frame's shadow
    constexpr float kShortest = 6;
    Object* window = addButton.Parent();
    Object* frame = window ? window->Find("Frame") : nullptr;
    if (!frame) return;
    Transform& shape = frame->transform();
    if (!frameHeightOrg) {
        frameHeightOrg = shape.LocalScale().y;
        frameTop = shape.LocalPosition().y + shape.LocalScale().y / 2;
    }
    const float bottom = addButton.transform().LocalPosition().y - kBelowAddButton;
    const float height = std::clamp(frameTop - bottom, kShortest, *frameHeightOrg);
    ExtendDown(*frame, height - shape.LocalScale().y);
    if (auto* box = window->Get<BoxCollider>()) {
        const Vec3 centre = box->Center();
        box->SetShape({centre.x, shape.LocalPosition().y, centre.z}, {box->Size().x, height - 1, box->Size().z});
    }
}

// The campaigns.

void EditorCampaignWindow::Describe(TypeBuilder<EditorCampaignWindow>& type) {
    type.Field("allCampaignObjects", &EditorCampaignWindow::allCampaignObjects)
        .Field("showObjectsWhenNoCampaigns", &EditorCampaignWindow::showObjectsWhenNoCampaigns)
        .Field("showObjectsWhenNoCampaignSelected", &EditorCampaignWindow::showObjectsWhenNoCampaignSelected)
        .Field("comboCampaigns", &EditorCampaignWindow::comboCampaigns)
        .Field("comboNation", &EditorCampaignWindow::comboNation)
        .Field("comboDifficulty", &EditorCampaignWindow::comboDifficulty)
        .Field("textCampaignName", &EditorCampaignWindow::textCampaignName)
        .Field("saveCampaignButtonText", &EditorCampaignWindow::saveCampaignButtonText)
        .Field("deleteCampaignBlocker", &EditorCampaignWindow::deleteCampaignBlocker)
        .Field("activeCheckbox", &EditorCampaignWindow::activeCheckbox)
        .Field("textStatsValueRating", &EditorCampaignWindow::textStatsValueRating)
        .Field("textStatsValueDifficulty", &EditorCampaignWindow::textStatsValueDifficulty)
        .Field("textStatsValueCompletedCampaignsCnt", &EditorCampaignWindow::textStatsValueCompletedCampaignsCnt)
        .Field("textStatsValueCompletedMissionsCnt", &EditorCampaignWindow::textStatsValueCompletedMissionsCnt)
        .Field("translatorWindow", &EditorCampaignWindow::translatorWindow)
        .Field("newSelectInfoTextColor", &EditorCampaignWindow::newSelectInfoTextColor)
        .Method("OnSelectedCampaign", &EditorCampaignWindow::OnSelectedCampaign)
        .Method("OnAddCampaign", &EditorCampaignWindow::OnAddCampaign)
        .Method("OnDeleteCampaign", &EditorCampaignWindow::OnDeleteCampaign)
        .Method("OnSaveCampaign", &EditorCampaignWindow::OnSaveCampaign)
        .Method("OnSetActive", &EditorCampaignWindow::OnSetActive)
        .Method("OnEditCampaignName", &EditorCampaignWindow::OnEditCampaignName)
        .Method("OnSelectedNation", &EditorCampaignWindow::OnSelectedNation)
        .Method("OnSelectedDifficulty", &EditorCampaignWindow::OnSelectedDifficulty);
}

void EditorCampaignWindow::WhenCreated() {
    saveCampaignTextOrg = Trl::Get("tEditorLabelSaveCampaign");
    if (textCampaignName) textCampaignNameNormalColor = textCampaignName->color;
}

void EditorCampaignWindow::Update() {
    if (!EditorController::Instance()) return;
    const bool changed = Editor().IsCampaignChanged();
    if (lastCampaignChanged == changed) return;
    lastCampaignChanged = changed;
    SetText(saveCampaignButtonText.Get(), changed ? "* " + saveCampaignTextOrg : saveCampaignTextOrg);
}

void EditorCampaignWindow::UpdateControlsVisibility() const {
    const int uid = Editor().GetCampaign().campaignUID;
    const bool stored = !Editor().GetCampaigns().empty();
    const auto show = [](const std::vector<Ref<Object>>& objects, bool on) {
        for (const Ref<Object>& each : objects) SetActive(each.Get(), on);
    };
    show(allCampaignObjects, uid >= 0);
    show(showObjectsWhenNoCampaigns, uid < 0 && !stored);
    show(showObjectsWhenNoCampaignSelected, uid < 0 && stored);
    SetActive(deleteCampaignBlocker.Get(), uid <= 0);
}

void EditorCampaignWindow::FillCampaigns() {
    if (!EditorController::Instance()) return;
    UpdateControlsVisibility();
    const auto& campaigns = Editor().GetCampaigns();
    comboCampaigns->ClearItems();
    int selected = -1;
    for (int i = 0; i < std::ssize(campaigns); ++i) {
        comboCampaigns->AddItem(campaigns[i]->campaignName.GetEditorText());
        if (campaigns[i].get() == &Editor().GetCampaign()) selected = i;
    }
    const std::string label = Trl::GetFormat("tEditorLabelOpenExistingCampaign", campaigns.size());
    if (selected >= 0) {
        comboCampaigns->SetSelected(selected);
        comboCampaigns->SetSelectedText(label);
    } else {
        comboCampaigns->SetNotSelectedText(label);
    }
    UpdateCurrentCampaign();
}

void EditorCampaignWindow::UpdateCurrentCampaign() {
    const CustomCampaignData& campaign = Editor().GetCampaign();
    if (campaign.campaignUID < 0) return;
    if (textCampaignName) {
        textCampaignName->color = newCampaignName ? newSelectInfoTextColor : textCampaignNameNormalColor;
        SetText(textCampaignName.Get(),
                newCampaignName ? Trl::Get("tEditorLabelNewCampaignName") : campaign.campaignName.GetEditorText());
    }
    if (activeCheckbox) activeCheckbox->SetChecked(campaign.active);

    if (comboNation->GetItemsCount() == 0) {
        for (int nation = 0; nation < std::ssize(kNationKeys); ++nation)
            comboNation->AddItem(NationName(eNation{nation}));
    }
    if (newNationSelect) {
        comboNation->SetNotSelectedText(Trl::Get("tEditorLabelCampaignSelectNation"));
    } else {
        comboNation->SetSelected(ToInt(campaign.nation));
    }
    if (comboDifficulty->GetItemsCount() == 0) {
        for (const Difficulty difficulty : kDifficulties)
            comboDifficulty->AddItem(Trl::Get(fmt::format("tCommunitySelectDifficulty_{}", NameOf(difficulty))));
    }
    if (newDifficultySelect) {
        comboDifficulty->SetNotSelectedText(Trl::Get("tEditorLabelCampaignSelectDifficulty"));
    } else {
        const auto found = std::ranges::find(kDifficulties, campaign.difficulty);
        comboDifficulty->SetSelected(
            found == std::end(kDifficulties) ? 0 : static_cast<int>(found - std::begin(kDifficulties)));
    }

    const CampaignStatistics stats = CampaignStore::GetCampaignStatistics(std::max(campaign.campaignUID, 0));
    const std::string none = Trl::Get("tEditorCampaignStatsNotAvailable");
    const auto average = [&none](std::optional<float> value, std::optional<int> count) {
        return value && count ? fmt::format("{} / {}", WindowCommunity::Average(*value), *count) : none;
    };
    const auto number = [&none](std::optional<int> value) { return value ? std::to_string(*value) : none; };
    SetText(textStatsValueDifficulty.Get(), average(stats.difficultyAverage, stats.difficultyCount));
    SetText(textStatsValueRating.Get(), average(stats.ratingAverage, stats.ratingCount));
    SetText(textStatsValueCompletedCampaignsCnt.Get(), number(stats.finishedCampaigns));
    SetText(textStatsValueCompletedMissionsCnt.Get(), number(stats.finishedMissions));
}

void EditorCampaignWindow::AskToStore(std::function<void()> then, std::function<void()> cancelled) {
    if (!Editor().IsCampaignChanged()) return then();
    const Ref<EditorCampaignWindow> self = this;
    Editor().MessageBox(Trl::Get("tEditorSaveCampaignQuestion"), Asks::YesNoCancel,
                        [self, then, cancelled](Result answer) {
                            if (!self) return;
                            if (answer == Result::Cancel || answer == Result::Close) return cancelled();
                            if (answer == Result::Yes) self->OnSaveCampaign();
                            then();
                        });
}

void EditorCampaignWindow::OnSelectedCampaign(int idx) {
    AskToStore(
        [this, idx] {
            Editor().SetCurrentCampaign(idx, 0);
            newCampaignName = newNationSelect = newDifficultySelect = false;
            FillCampaigns();
        },
        [this] { FillCampaigns(); });
}

void EditorCampaignWindow::OnAddCampaign() {
    AskToStore(
        [this] {
            Editor().AddNewCampaign(true, 0);
            newCampaignName = newNationSelect = newDifficultySelect = true;
            FillCampaigns();
        },
        [] {});
}

void EditorCampaignWindow::OnDeleteCampaign() {
    const Ref<EditorCampaignWindow> self = this;
    Editor().MessageBox(Trl::Get("tEditorDeleteCampaignQuestion"), Asks::YesNo, [self](Result answer) {
        if (!self || answer != Result::Yes) return;
        Editor().DeleteCampaign();
        self->newCampaignName = self->newNationSelect = self->newDifficultySelect = true;
        self->FillCampaigns();
    });
}

void EditorCampaignWindow::OnSaveCampaign() {
    Editor().SaveCampaign();
    newCampaignName = newNationSelect = newDifficultySelect = false;
    FillCampaigns();
}

void EditorCampaignWindow::OnSetActive(bool on) {
    if (on) {
        if (const auto invalid = MissionEditor::FindInvalidMission(Editor().GetCampaign())) {
            Editor().MessageBox(EditorController::InvalidMessage(*invalid), Asks::Close);
            on = false;
        } else if (!CloudSave_UserSession::logged_ban_info.empty()) {
            Editor().MessageBox(
                Trl::GetFormat("tEditorBannedFromCloudSaveMessage", CloudSave_UserSession::logged_ban_info),
                Asks::Close);
            on = false;
        }
    }
    if (on || Editor().GetCampaign().active) Editor().SetCampaignActive(on);
    if (activeCheckbox) activeCheckbox->SetChecked(Editor().GetCampaign().active);
}

void EditorCampaignWindow::OnEditCampaignName() {
    newCampaignName = false;
    auto* translator = translatorWindow ? translatorWindow->Get<EditorTranslatorWindow>() : nullptr;
    if (!translator) return;
    translator->Init(EditorController::Window::Campaigns, &Editor().GetCampaign().campaignName);
    object().SetActive(false);
    translatorWindow->SetActive(true);
}

void EditorCampaignWindow::OnSelectedNation(int idx) {
    if (idx < 0 || idx >= std::ssize(kNationKeys)) return;
    Editor().SetCampaignNation(eNation{idx});
    newNationSelect = false;
    UpdateCurrentCampaign();
}

void EditorCampaignWindow::OnSelectedDifficulty(int idx) {
    Editor().SetCampaignDifficulty(idx >= 0 && idx < std::ssize(kDifficulties) ? kDifficulties[idx] : Difficulty::Easy);
    newDifficultySelect = false;
    UpdateCurrentCampaign();
}

// The missions.

void EditorMissionWindow::Describe(TypeBuilder<EditorMissionWindow>& type) {
    type.Field("title", &EditorMissionWindow::title)
        .Field("missionLinePrefab", &EditorMissionWindow::missionLinePrefab)
        .Field("missionLineNext", &EditorMissionWindow::missionLineNext)
        .Field("buttonAddMission", &EditorMissionWindow::buttonAddMission)
        .Field("translatorWindow", &EditorMissionWindow::translatorWindow)
        .Method("OnAddMission", &EditorMissionWindow::OnAddMission)
        .Method("OnSelectMission", &EditorMissionWindow::OnSelectMission)
        .Method("OnMissionDelete", &EditorMissionWindow::OnMissionDelete)
        .Method("OnMissionUp", &EditorMissionWindow::OnMissionUp)
        .Method("OnMissionDown", &EditorMissionWindow::OnMissionDown)
        .Method("OnEditMissionName", &EditorMissionWindow::OnEditMissionName);
}

void EditorMissionWindow::FillMissions() {
    if (!EditorController::Instance()) return;
    const CustomCampaignData& campaign = Editor().GetCampaign();
    SetTitle(title.Get(), "tEditorMenuMissionTitleFormat", campaign.campaignName);
    shown = lines.Fill(*missionLinePrefab, missionLineNext.Get(), buttonAddMission.Get(),
                       static_cast<int>(campaign.missions.size()));
    for (int i = 0; i < std::ssize(shown); ++i) {
        if (auto* name = shown[i]->Find("Name/Label"))
            SetText(name->Get<TextMesh>(), campaign.missions[i]->missionName.GetEditorText());
    }
    UpdateSelectedMission();
}

void EditorMissionWindow::UpdateSelectedMission() {
    const CustomCampaignData& campaign = Editor().GetCampaign();
    for (int i = 0; i < std::ssize(shown) && i < std::ssize(campaign.missions); ++i) {
        Object* tick = shown[i]->Find("Tick");
        if (!tick) break;
        tick->SetActive(campaign.missions[i].get() == &Editor().GetMission());
    }
}

void EditorMissionWindow::OnAddMission() {
    if (std::ssize(Editor().GetCampaign().missions) >= MissionEditor::maxMissionsInCampaign)
        return Editor().MessageBox(Trl::Get("tEditorMaxMissionsReached"), Asks::Close);
    Editor().AddNewMission();
    Editor().SetCurrentMission(static_cast<int>(Editor().GetCampaign().missions.size()) - 1);
    FillMissions();
}

void EditorMissionWindow::OnSelectMission(int idx) {
    const auto& missions = Editor().GetCampaign().missions;
    if (idx >= 0 && idx < std::ssize(missions) && missions[idx].get() != &Editor().GetMission())
        Editor().SetCurrentMission(idx);
    UpdateSelectedMission();
}

void EditorMissionWindow::OnMissionDelete(int idx) {
    const Ref<EditorMissionWindow> self = this;
    Editor().MessageBox(Trl::Get("tEditorDeleteMissionQuestion"), Asks::YesNo, [self, idx](Result answer) {
        if (!self || answer != Result::Yes) return;
        Editor().DeleteMission(idx);
        self->FillMissions();
    });
}

void EditorMissionWindow::OnMissionUp(int idx) {
    Editor().MoveMissionUp(idx);
    FillMissions();
}

void EditorMissionWindow::OnMissionDown(int idx) {
    Editor().MoveMissionDown(idx);
    FillMissions();
}

void EditorMissionWindow::OnEditMissionName(int idx) {
    const auto& missions = Editor().GetCampaign().missions;
    auto* translator = translatorWindow ? translatorWindow->Get<EditorTranslatorWindow>() : nullptr;
    if (idx < 0 || idx >= std::ssize(missions) || !translator) return;
    translator->Init(EditorController::Window::Missions, &missions[idx]->missionName);
    object().SetActive(false);
    translatorWindow->SetActive(true);
}

// The tasks.

void EditorTasksWindow::Describe(TypeBuilder<EditorTasksWindow>& type) {
    type.Field("title", &EditorTasksWindow::title)
        .Field("taskLinePrefab", &EditorTasksWindow::taskLinePrefab)
        .Field("taskLineNext", &EditorTasksWindow::taskLineNext)
        .Field("buttonAddTask", &EditorTasksWindow::buttonAddTask)
        .Method("OnAddTask", &EditorTasksWindow::OnAddTask)
        .Method("OnTaskDelete", &EditorTasksWindow::OnTaskDelete)
        .Method("OnTaskUp", &EditorTasksWindow::OnTaskUp)
        .Method("OnTaskDown", &EditorTasksWindow::OnTaskDown);
}

void EditorTasksWindow::FillTasks() {
    if (!EditorController::Instance()) return;
    SetTitle(title.Get(), "tEditorMenuTasksTitleFormat", Editor().GetMission().missionName);
    const auto made = lines.Fill(*taskLinePrefab, taskLineNext.Get(), buttonAddTask.Get(),
                                 static_cast<int>(Editor().GetMission().tasks.size()));
    for (int i = 0; i < std::ssize(made); ++i) made[i]->Get<EditorTaskLine>()->FillTask(*this, i);
}

void EditorTasksWindow::OnAddTask() {
    if (std::ssize(Editor().GetMission().tasks) >= MissionEditor::maxTasks)
        return Editor().MessageBox(Trl::Get("tEditorMaxTasksReached"), Asks::Close);
    Editor().AddTask({eTask::destroyEnemy, eqType::fighter, 1, 1});
    FillTasks();
}

void EditorTasksWindow::OnTaskDelete(int idx) {
    Editor().DeleteTask(idx);
    FillTasks();
}

void EditorTasksWindow::OnTaskUp(int idx) {
    Editor().MoveTaskUp(idx);
    FillTasks();
}

void EditorTasksWindow::OnTaskDown(int idx) {
    Editor().MoveTaskDown(idx);
    FillTasks();
}

void EditorTaskLine::Describe(TypeBuilder<EditorTaskLine>& type) {
    type.Field("comboTaskType", &EditorTaskLine::comboTaskType)
        .Field("comboEqType", &EditorTaskLine::comboEqType)
        .Field("objectsCount", &EditorTaskLine::objectsCount)
        .Field("objectsWaves", &EditorTaskLine::objectsWaves)
        .Field("textCount", &EditorTaskLine::textCount)
        .Field("textWaves", &EditorTaskLine::textWaves)
        .Method("OnSetType", &EditorTaskLine::OnSetType)
        .Method("OnSetEqType", &EditorTaskLine::OnSetEqType)
        .Method("OnTaskCountIncrease", &EditorTaskLine::OnTaskCountIncrease)
        .Method("OnTaskWavesIncrease", &EditorTaskLine::OnTaskWavesIncrease);
}

const CustomMissionTask& EditorTaskLine::GetTask() const {
    return Editor().GetMission().tasks.at(taskIdx);
}

void EditorTaskLine::FillTask(EditorTasksWindow& window, int idx) {
    parent = &window;
    taskIdx = idx;
    comboTaskType->ClearItems();
    for (const eTask type : tasksOrder)
        comboTaskType->AddItem(Trl::Get(fmt::format("tEditorTaskType_{}", NameOf(type))));
    comboTaskType->SetSelected(
        static_cast<int>(std::ranges::find(tasksOrder, GetTask().type) - std::begin(tasksOrder)));
    FillTaskEqType();
    FillTaskCount();
}

void EditorTaskLine::FillTaskEqType() {
    comboEqType->ClearItems();
    currAvailableTasks.clear();
    const CustomMissionData& mission = Editor().GetMission();
    const CustomMissionTask& task = GetTask();
    const LocationFeatures features = EditorController::FeaturesOf(mission.locationID).value_or(LocationFeatures{});
    const auto firstWith = [&mission](auto holds) {
        const auto found =
            std::ranges::find_if(mission.tasks, [&](const CustomMissionTask& each) { return holds(each.eqType); });
        return found == mission.tasks.end() ? -1 : static_cast<int>(found - mission.tasks.begin());
    };
    const int townTask = firstWith(MissionEditor::IsTownEqType);
    const int bridgeTask = firstWith([](eqType target) { return target == eqType::bridge; });
    const bool objective = task.type == eTask::destroyEnemy || task.type == eTask::protectFriend;
    for (const Enumerator& each : TableOf<eqType>().All()) {
        const eqType target{each.value};
        if (!MissionEditor::IsTaskValidInLocation(target, features)) continue;
        if (MissionEditor::IsTownEqType(target) && (!objective || (townTask >= 0 && townTask != taskIdx))) continue;
        if (target == eqType::bridge && (!objective || (bridgeTask >= 0 && bridgeTask != taskIdx))) continue;
        if (std::ranges::find(currAvailableTasks, target) != currAvailableTasks.end()) continue;
        currAvailableTasks.push_back(target);
        comboEqType->AddItem(TaskTemplate::GetEqTypeText(target));
        if (target == task.eqType) comboEqType->SetSelected(static_cast<int>(currAvailableTasks.size()) - 1);
    }
}

void EditorTaskLine::FillTaskCount() const {
    const CustomMissionTask& task = GetTask();
    SetText(textCount.Get(), std::to_string(task.count));
    SetText(textWaves.Get(), std::to_string(task.waves));
    SetActive(objectsCount.Get(), MissionEditor::IsTaskUsingObjectsCount(task.eqType));
    SetActive(objectsWaves.Get(), MissionEditor::IsTaskUsingWavesCount(task.eqType));
}

void EditorTaskLine::OnSetType(int idx) {
    if (idx < 0 || idx >= std::ssize(tasksOrder)) return;
    Editor().SetTaskType(taskIdx, tasksOrder[idx]);
    // The list is drawn anew after every change of kind: the targets on offer depend on it.
    FillTaskEqType();
    if (std::ranges::find(currAvailableTasks, GetTask().eqType) == currAvailableTasks.end() &&
        !currAvailableTasks.empty()) {
        Editor().SetTaskEqType(taskIdx, currAvailableTasks.front());
    }
    if (parent) parent->FillTasks();
}

void EditorTaskLine::OnSetEqType(int idx) {
    if (idx < 0 || idx >= std::ssize(currAvailableTasks)) return;
    Editor().SetTaskEqType(taskIdx, currAvailableTasks[idx]);
    if (parent) parent->FillTasks();
}

void EditorTaskLine::OnTaskCountIncrease(int val) {
    Editor().SetTaskCount(taskIdx, GetTask().count + val);
    FillTaskCount();
}

void EditorTaskLine::OnTaskWavesIncrease(int val) {
    Editor().SetTaskWavesCount(taskIdx, GetTask().waves + val);
    FillTaskCount();
}

// The planes.

void EditorPlanesWindow::Describe(TypeBuilder<EditorPlanesWindow>& type) {
    type.Field("title", &EditorPlanesWindow::title)
        .Field("comboEnemy", &EditorPlanesWindow::comboEnemy)
        .Field("planeLinePrefab", &EditorPlanesWindow::planeLinePrefab)
        .Field("planeLineNext", &EditorPlanesWindow::planeLineNext)
        .Field("buttonAddPlane", &EditorPlanesWindow::buttonAddPlane)
        .Method("OnAddPlane", &EditorPlanesWindow::OnAddPlane)
        .Method("OnPlaneDelete", &EditorPlanesWindow::OnPlaneDelete)
        .Method("OnPlaneUp", &EditorPlanesWindow::OnPlaneUp)
        .Method("OnPlaneDown", &EditorPlanesWindow::OnPlaneDown)
        .Method("OnSetEnemy", &EditorPlanesWindow::OnSetEnemy);
}

void EditorPlanesWindow::WhenEnabled() {
    if (!EditorController::Instance()) return;
    SetTitle(title.Get(), "tEditorMenuPlanesTitleFormat", Editor().GetMission().missionName);
    FillEnemies();
    FillPlanes();
}

void EditorPlanesWindow::FillEnemies() {
    comboEnemy->ClearItems();
    const auto enemies = Editor().GetCampaign().GetPossibleEnemies();
    for (int i = 0; i < std::ssize(enemies); ++i) {
        comboEnemy->AddItem(NationName(enemies[i]));
        if (enemies[i] == Editor().GetMission().enemyNation) comboEnemy->SetSelected(i);
    }
}

void EditorPlanesWindow::FillPlanes() {
    const auto made = lines.Fill(*planeLinePrefab, planeLineNext.Get(), buttonAddPlane.Get(),
                                 static_cast<int>(Editor().GetMission().planes.size()));
    for (int i = 0; i < std::ssize(made); ++i) made[i]->Get<EditorPlaneLine>()->FillPlane(i);
}

void EditorPlanesWindow::OnAddPlane() {
    if (std::ssize(Editor().GetMission().planes) >= MissionEditor::maxPlanes)
        return Editor().MessageBox(Trl::Get("tEditorMaxPlanesReached"), Asks::Close);
    const auto planes = MissionEditor::PlanesOf(Editor().GetCampaign().nation);
    if (planes.empty()) return;
    Editor().AddPlane({std::string(planes.front()), 0, 1});
    FillPlanes();
}

void EditorPlanesWindow::OnPlaneDelete(int idx) {
    Editor().DeletePlane(idx);
    FillPlanes();
}

void EditorPlanesWindow::OnPlaneUp(int idx) {
    Editor().MovePlaneUp(idx);
    FillPlanes();
}

void EditorPlanesWindow::OnPlaneDown(int idx) {
    Editor().MovePlaneDown(idx);
    FillPlanes();
}

void EditorPlanesWindow::OnSetEnemy(int idx) {
    const auto enemies = Editor().GetCampaign().GetPossibleEnemies();
    if (idx >= 0 && idx < std::ssize(enemies)) Editor().SetEnemyNation(enemies[idx]);
}

void EditorPlaneLine::Describe(TypeBuilder<EditorPlaneLine>& type) {
    type.Field("comboPlaneType", &EditorPlaneLine::comboPlaneType)
        .Field("comboLoadout", &EditorPlaneLine::comboLoadout)
        .Field("planeLevel", &EditorPlaneLine::planeLevel)
        .Field("planeIcon", &EditorPlaneLine::planeIcon)
        .Method("OnSetPlaneType", &EditorPlaneLine::OnSetPlaneType)
        .Method("OnSetLoadout", &EditorPlaneLine::OnSetLoadout)
        .Method("OnLevelIncrease", &EditorPlaneLine::OnLevelIncrease);
}

const CustomMissionPlane& EditorPlaneLine::GetPlane() const {
    return Editor().GetMission().planes.at(planeIdx);
}

void EditorPlaneLine::FillPlane(int idx) {
    planeIdx = idx;
    comboPlaneType->ClearItems();
    const auto planes = MissionEditor::PlanesOf(Editor().GetCampaign().nation);
    for (int i = 0; i < std::ssize(planes); ++i) {
        comboPlaneType->AddItem(PlayerPlane::GetNameShort(planes[i]));
        if (planes[i] == GetPlane().prefabID) comboPlaneType->SetSelected(i);
    }
    FillLoadout();
    FillLevel();
    FillIcon();
}

void EditorPlaneLine::FillLoadout() {
    comboLoadout->ClearItems();
    const BombBay* bay = PlayerPlane::GetBombBay(GetPlane().prefabID);
    if (!bay || bay->loadout.empty()) {
        comboLoadout->AddItem(Trl::Get("tEditorPlaneNoneLoadout"));
        comboLoadout->SetSelected(0);
        comboLoadout->object().SetActive(false);
        return;
    }
    comboLoadout->object().SetActive(true);
    const eNation nation = Editor().GetCampaign().nation;
    for (const Loadout& load : bay->loadout) {
        std::string item;
        if (load.bombs > 0) item = fmt::format("{}x {}", load.bombs, PlaneSheet::GetBombName(nation, load.bombType));
        if (load.rockets > 0)
            item += fmt::format("{}{}x {}", item.empty() ? "" : " ", load.rockets, Trl::Get("tRocket"));
        comboLoadout->AddItem(item);
    }
    const int chosen = GetPlane().loadoutID;
    comboLoadout->SetSelected(chosen >= 0 && chosen < std::ssize(bay->loadout) ? chosen : 0);
}

void EditorPlaneLine::FillLevel() const {
    SetText(planeLevel.Get(), std::to_string(GetPlane().level));
}

void EditorPlaneLine::FillIcon() const {
    if (planeIcon)
        planeIcon->OwnMaterial().SetTexture("_MainTex", Texture::Find("Aircraft/Icons/" + GetPlane().prefabID));
}

void EditorPlaneLine::OnSetPlaneType(int idx) {
    const auto planes = MissionEditor::PlanesOf(Editor().GetCampaign().nation);
    if (idx < 0 || idx >= std::ssize(planes)) return;
    Editor().SetPlanePrefabID(planeIdx, planes[idx]);
    FillLoadout();
    FillIcon();
}

void EditorPlaneLine::OnSetLoadout(int idx) {
    Editor().SetPlaneLoadoutID(planeIdx, idx);
}

void EditorPlaneLine::OnLevelIncrease(int val) {
    Editor().SetPlaneLevel(planeIdx, GetPlane().level + val);
    FillLevel();
}

// Where and when.

void EditorTerrainWindow::Describe(TypeBuilder<EditorTerrainWindow>& type) {
    type.Field("title", &EditorTerrainWindow::title)
        .Field("comboLocations", &EditorTerrainWindow::comboLocations)
        .Field("comboTerrainH", &EditorTerrainWindow::comboTerrainH)
        .Field("comboCondition", &EditorTerrainWindow::comboCondition)
        .Field("comboWeather", &EditorTerrainWindow::comboWeather)
        .Field("sliderTerrainH_X", &EditorTerrainWindow::sliderTerrainH_X)
        .Field("sliderTerrainH_Y", &EditorTerrainWindow::sliderTerrainH_Y)
        .Field("sliderTerrainH_Z", &EditorTerrainWindow::sliderTerrainH_Z)
        .Method("OnSelectedLocation", &EditorTerrainWindow::OnSelectedLocation)
        .Method("OnSelectedTerrainH", &EditorTerrainWindow::OnSelectedTerrainH)
        .Method("OnSelectedCondition", &EditorTerrainWindow::OnSelectedCondition)
        .Method("OnSelectedWeather", &EditorTerrainWindow::OnSelectedWeather);
}

float EditorTerrainWindow::ScaleToSlider(int axis, float scale) {
    return (scale - TerrainHeight::kCustomMin[axis]) /
           (TerrainHeight::kCustomMax[axis] - TerrainHeight::kCustomMin[axis]);
}

float EditorTerrainWindow::SliderToScale(int axis, float value) {
    return TerrainHeight::kCustomMin[axis] +
           value * (TerrainHeight::kCustomMax[axis] - TerrainHeight::kCustomMin[axis]);
}

void EditorTerrainWindow::WhenCreated() {
    for (const Ref<MUI_Slider>& slider : {sliderTerrainH_X, sliderTerrainH_Y, sliderTerrainH_Z}) {
        if (!slider) continue;
        slider->SetValChangedCallback([this](MUI_Slider&, float) { OnChangedTerrainHCustom(); });
    }
}

void EditorTerrainWindow::WhenEnabled() {
    if (!EditorController::Instance()) return;
    const CustomMissionData& mission = Editor().GetMission();
    SetTitle(title.Get(), "tEditorMenuLocationTitleFormat", mission.missionName);
    FillCombos();
    drawing = true;
    comboLocations->SetSelected(mission.locationID - MissionEditor::locationFirstIdx);
    comboTerrainH->SetSelected(ToInt(mission.terrainHeightType));
    comboCondition->SetSelected(ToInt(mission.terrainCondition));
    comboWeather->SetSelected(ToInt(mission.weatherType));
    drawing = false;
    UpdateTerrainHSliders();
}

void EditorTerrainWindow::FillCombos() {
    if (comboLocations->GetItemsCount() > 0) return;
    for (int id = MissionEditor::locationFirstIdx; id <= MissionEditor::maxLocationAll; ++id) {
        std::vector<std::string> features;
        if (const auto has = EditorController::FeaturesOf(id)) {
            const std::pair<bool, const char*> flags[] = {{has->road, "road"},   {has->bridge, "bridge"},
                                                          {has->boats, "boats"}, {has->ships, "ships"},
                                                          {has->tanks, "tanks"}, {has->town, "town"}};
            for (const auto& [on, name] : flags) {
                if (on) features.push_back(Trl::Get(fmt::format("tEditorLocationAttrib_{}", name)));
            }
        }
        comboLocations->AddItem(
            fmt::format("{}  ({})", Trl::Get(fmt::format("tEditorLocationName_{}", id)), fmt::join(features, ", ")));
    }
    for (const Enumerator& each : TableOf<eTerrainH>().All())
        comboTerrainH->AddItem(Trl::Get(fmt::format("tEditorTerrainHeight_{}", each.name)));
    for (const Enumerator& each : TableOf<eCondition>().All()) {
        if (each.value < ToInt(eCondition::num))
            comboCondition->AddItem(Trl::Get(fmt::format("tEditorCondition_{}", each.name)));
    }
    for (const Enumerator& each : TableOf<eWeather>().All())
        comboWeather->AddItem(Trl::Get(fmt::format("tEditorWeather_{}", each.name)));
}

void EditorTerrainWindow::UpdateTerrainHSliders() {
    const CustomMissionData& mission = Editor().GetMission();
    const bool custom = mission.terrainHeightType == CustomMissionData::kCustomHeights;
    const Vec3 scales = custom ? mission.customTerrainHeight : TerrainHeight::InitHValues();
    drawing = true;
    const Ref<MUI_Slider> sliders[] = {sliderTerrainH_X, sliderTerrainH_Y, sliderTerrainH_Z};
    for (int axis = 0; axis < 3; ++axis) {
        if (!sliders[axis]) continue;
        sliders[axis]->object().SetActive(custom);
        sliders[axis]->SetCustomVal(std::clamp(ScaleToSlider(axis, scales[axis]), 0.0f, 1.0f));
    }
    drawing = false;
}

void EditorTerrainWindow::OnSelectedLocation(int idx) {
    if (drawing) return;
    const int id = idx + MissionEditor::locationFirstIdx;
    if (idx < 0 || id > MissionEditor::maxLocationAll || id == Editor().GetMission().locationID) return;
    if (Editor().RemoveTasksNotMatchingLocation(id, false) == 0) return Editor().SetLocationID(id);
    const Ref<EditorTerrainWindow> self = this;
    Editor().MessageBox(Trl::Get("tEditorSetLocationTasksRemovedMessage"), Asks::YesNo, [self, id](Result answer) {
        if (answer == Result::Yes) {
            Editor().SetLocationID(id);
        } else if (self) {
            self->drawing = true;
            self->comboLocations->SetSelected(Editor().GetMission().locationID - MissionEditor::locationFirstIdx);
            self->drawing = false;
        }
    });
}

void EditorTerrainWindow::OnSelectedTerrainH(int idx) {
    if (drawing) return;
    const int count = static_cast<int>(TableOf<eTerrainH>().All().size());
    Editor().SetTerrainHeightType(eTerrainH{idx >= 0 && idx < count ? idx : ToInt(CustomMissionData::kCustomHeights)});
    UpdateTerrainHSliders();
}

void EditorTerrainWindow::OnSelectedCondition(int idx) {
    if (drawing) return;
    Editor().SetTerrainCondition(idx >= 0 && idx < ToInt(eCondition::num) ? eCondition{idx} : eCondition::europe);
}

void EditorTerrainWindow::OnSelectedWeather(int idx) {
    if (drawing) return;
    Editor().SetWeatherType(idx >= 0 && idx <= ToInt(CustomMissionData::kNight) ? eWeather{idx}
                                                                                : CustomMissionData::kNight);
}

void EditorTerrainWindow::OnChangedTerrainHCustom() {
    if (drawing || !EditorController::Instance()) return;
    const Ref<MUI_Slider> sliders[] = {sliderTerrainH_X, sliderTerrainH_Y, sliderTerrainH_Z};
    Vec3 scales = Editor().GetMission().customTerrainHeight;
    for (int axis = 0; axis < 3; ++axis) {
        if (sliders[axis]) scales[axis] = SliderToScale(axis, sliders[axis]->GetCustomVal());
    }
    Editor().SetTerrainHeightCustom(scales);
}

// The settings and the way out.

void EditorSettingsWindow::Describe(TypeBuilder<EditorSettingsWindow>& type) {
    type.Method("OnExit", &EditorSettingsWindow::OnExit);
}

void EditorSettingsWindow::WhenDisabled() {
    MUI_data::Save();
}

void EditorSettingsWindow::OnExit() {
    if (!Editor().IsCampaignChanged()) {
        Run(ExitToMenu());
        return;
    }
    const Ref<EditorSettingsWindow> self = this;
    Editor().MessageBox(Trl::Get("tEditorSaveCampaignQuestion"), Asks::YesNoCancel, [self](Result answer) {
        if (!self || answer == Result::Cancel || answer == Result::Close) return;
        if (answer == Result::Yes) Editor().SaveCampaign();
        // Routines end with a hidden host, and the message box hid this window's view of the world; the editor runs it.
        Editor().Run(self->ExitToMenu());
    });
}

Routine EditorSettingsWindow::ExitToMenu() {
    if (std::exchange(loading, true)) co_return;
    CloudSave_Controller::ResetLastSendTime();
    CloudSave_Controller::TrySendChangedLocalSave();
    Fade::Out(1);
    co_await Seconds(1);
    Scene::Load("communityMenu");
}

// The name in each language.

void EditorTranslatorWindow::Describe(TypeBuilder<EditorTranslatorWindow>& type) {
    type.Field("windowTitle", &EditorTranslatorWindow::windowTitle)
        .Field("infoText", &EditorTranslatorWindow::infoText)
        .Field("translateLinePrefab", &EditorTranslatorWindow::translateLinePrefab)
        .Field("translateLineNext", &EditorTranslatorWindow::translateLineNext)
        .Field("inputOrgText", &EditorTranslatorWindow::inputOrgText)
        .Field("comboOrgLanguage", &EditorTranslatorWindow::comboOrgLanguage)
        .Field("returnWindows", &EditorTranslatorWindow::returnWindows)
        .Method("OnClickBack", &EditorTranslatorWindow::OnClickBack)
        .Method("OnTranslate", &EditorTranslatorWindow::OnTranslate)
        .Method("OnSelectedOrgLanguage", &EditorTranslatorWindow::OnSelectedOrgLanguage);
}

void EditorTranslatorWindow::Init(EditorController::Window fromWnd, CustomMissionTranslatedText* text) {
    fromWindow = fromWnd;
    trlText = text;
}

void EditorTranslatorWindow::WhenEnabled() {
    translating = false;
    SetText(infoText.Get(), Trl::Get("tEditorTranslateInfo"));
    if (!trlText) return;
    SetText(windowTitle.Get(),
            Trl::Get(fromWindow == EditorController::Window::Campaigns ? "tEditorLabelEditCampaignNameTitle"
                                                                       : "tEditorLabelEditMissionNameTitle"));
    if (trlText->editorLang.empty()) trlText->editorLang = CustomMissionTranslatedText::defLang;
    if (localizations.empty()) {
        for (const LocalizationInfo& language : GameConfig::GetLocalizationsInfo()) {
            if (std::ranges::find(localizations, language.languageCode) != localizations.end()) continue;
            localizations.push_back(language.languageCode);
            if (comboOrgLanguage) comboOrgLanguage->AddItem(Trl::Get("tEditorLanguageName_" + language.languageCode));
        }
    }
    FillLanguages();
}

void EditorTranslatorWindow::FillLanguages() {
    const std::string org = trlText->editorLang;
    if (comboOrgLanguage) {
        drawing = true;
        const auto own = std::ranges::find(localizations, org);
        if (own != localizations.end()) comboOrgLanguage->SetSelected(static_cast<int>(own - localizations.begin()));
        drawing = false;
    }
    lang2Input.clear();
    pending.clear();
    inputOrgText->SetText(trlText->GetText(org, false));
    lang2Input.emplace_back(org, inputOrgText);

    std::vector<std::string> others;
    for (const std::string& code : localizations) {
        if (code != org) others.push_back(code);
    }
    const auto made =
        lines.Fill(*translateLinePrefab, translateLineNext.Get(), nullptr, static_cast<int>(others.size()));
    for (int i = 0; i < std::ssize(made); ++i) {
        if (auto* label = made[i]->Find("Language"))
            SetText(label->Get<TextMesh>(), Trl::Get("tEditorLanguageName_" + others[i]));
        auto* field = made[i]->GetInChildren<MUI_InputText>();
        if (!field) continue;
        field->SetText(trlText->GetText(others[i], false));
        lang2Input.emplace_back(others[i], field);
    }
}

void EditorTranslatorWindow::OnSelectedOrgLanguage(int idx) {
    if (drawing || !trlText) return;
    if (idx < 0 || idx >= std::ssize(localizations)) {
        Log::Info("EditorTranslator: no language {} among {}", idx, localizations.size());
        return;
    }
    if (localizations[idx] == trlText->editorLang) return;
    // What was typed goes in first, under the language it was typed in.
    if (!Commit(true)) {
        FillLanguages();
        return;
    }
    trlText->editorLang = localizations[idx];
    Editor().SetChanged();
    FillLanguages();
}

bool EditorTranslatorWindow::Commit(bool forced) {
    if (!trlText || !EditorController::Instance()) return true;
    for (const auto& [lang, input] : lang2Input) {
        if (!input) continue;
        const std::string typed = input->GetText();
        const std::string stored = trlText->GetText(lang, false);
        if (typed == stored) {
            pending.erase(lang);
            continue;
        }
        auto [waiting, added] = pending.try_emplace(lang, typed, Time::Now());
        if (waiting->second.first != typed) {
            waiting->second = {typed, Time::Now()};
            if (!forced) continue;
        }
        if (!forced && Time::Now() - waiting->second.second <= kCommitAfter) continue;
        pending.erase(waiting);
        if (WordFilter::IsFlagged(typed)) {
            input->SetText(stored);
            Editor().MessageBox(Trl::Get("tCommunityInappropriateNameMessage"), Asks::Close);
            return false;
        }
        const std::string cleaned = WithoutSeparators(typed);
        input->SetText(cleaned);
        if (trlText->SetText(lang, cleaned)) Editor().SetChanged();
    }
    return true;
}

void EditorTranslatorWindow::OnClickBack() {
    if (!Commit(true)) return;
    object().SetActive(false);
    const int back = ToInt(fromWindow);
    if (back >= 0 && back < std::ssize(returnWindows) && returnWindows[back]) returnWindows[back]->SetActive(true);
}

void EditorTranslatorWindow::OnTranslate() {
    if (translating || !trlText) return;
    Run(TranslateAll());
}

Routine EditorTranslatorWindow::TranslateAll() {
    const std::string from = trlText->editorLang;
    if (lang2Input.empty() || lang2Input.front().first != from || !Commit(true)) co_return;
    translating = true;
    SetText(infoText.Get(), Trl::Get("tEditorTranslatingMessage"));
    const std::string text = lang2Input.front().second->GetText();
    errorTranslate.clear();
    for (size_t i = 1; i < lang2Input.size(); ++i) {
        if (i > 1) co_await Seconds(kCommitAfter);
        co_await TranslateText(from, lang2Input[i].first, text, lang2Input[i].second);
        if (errorTranslate.empty()) continue;
        Editor().MessageBox(fmt::format("{}\n{}", Trl::Get("tEditorTranslateError"), errorTranslate), Asks::Close);
        break;
    }
    translating = false;
    SetText(infoText.Get(), Trl::Get("tEditorTranslateInfo"));
}

Routine EditorTranslatorWindow::TranslateText(std::string fromLang, std::string toLang, std::string fromText,
                                              Ref<MUI_InputText> toInput) {
    // The service is a setting; without one, the game's own server answers.
    std::string address = GameConfig::GetConfigValue("CustomEditorTranslateAddress");
    if (address.empty()) {
        const std::string& server = Deployment::Settings().serverUrl;
        const size_t path = server.find('/', server.find("://") == std::string::npos ? 0 : server.find("://") + 3);
        if (!server.empty()) address = server.substr(0, path) + "/translate_a/single";
    }
    if (address.empty()) {
        errorTranslate = Trl::Get("tEditorTranslateNoAddress");
        co_return;
    }
    HttpFields headers;
    if (const std::string agent = Replace(GameConfig::GetConfigValue("CustomEditorTranslateUseragent"), "null", "");
        !agent.empty()) {
        headers.emplace_back("user-agent", agent);
    }
    const bool post = !GameConfig::GetConfigValue("CustomEditorTranslatePOST").empty();
    auto www = post ? WWWwrapper(address,
                                 {{"client", "gtx"},
                                  {"sl", ToLower(fromLang)},
                                  {"tl", ToLower(toLang)},
                                  {"ie", "UTF-8"},
                                  {"oe", "UTF-8"},
                                  {"dt", "t"},
                                  {"q", fromText}},
                                 headers)
                    : WWWwrapper(fmt::format("{}?client=gtx&sl={}&tl={}&ie=UTF-8&oe=UTF-8&dt=t&q={}", address, fromLang,
                                             toLang, WWWwrapper::EscapeURL(fromText)),
                                 headers);
    co_await www;
    if (!www.error().empty()) {
        Log::Info("EditorTranslator: {} {}", www.error(), www.text().substr(0, 200));
        errorTranslate = www.error();
        co_return;
    }
    // Only a string in the first place of the first segment is a translation; anything else changes nothing.
    const auto reply = nlohmann::json::parse(www.text(), nullptr, false);
    if (!reply.is_array() || reply.empty() || !reply[0].is_array() || reply[0].empty() || !reply[0][0].is_array() ||
        reply[0][0].empty() || !reply[0][0][0].is_string()) {
        co_return;
    }
    const std::string translated = WithoutSeparators(reply[0][0][0].get<std::string>());
    if (!toInput || !trlText) co_return;
    toInput->SetText(translated);
    if (trlText->SetText(toLang, translated)) Editor().SetChanged();
    pending.erase(toLang);
}

}  // namespace dovrask
