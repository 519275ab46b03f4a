/*
 * Fills and edits the mission editor's three list windows: the missions of the campaign, and the
 * tasks and planes of the current mission. The editor behind Editor() holds the data; the windows
 * draw rows from it, and a row of tasks or planes keeps only its index into that data. A handler
 * passes its change to the editor first and then redraws what depends on it, mostly by refilling
 * the whole list. Combo boxes report positions, so the list behind a combo must have the same
 * order when it is filled and when a choice is read back.
 */
#include "campaigns/campaign_store.h"
#include "campaigns/templates.h"
#include "campaigns/word_filter.h"
#include "career/hangar/plane_sheet.h"
#include "cloud/cloud_save_checkbox.h"
#include "cloud/cloud_save_controller.h"
#include "cloud/cloud_save_user_session.h"
#include "community/window_community.h"
#include "editor/editor_window_parts.h"
#include "editor/editor_windows.h"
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

using namespace editing;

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

// Leaves at once while no editor exists, because the lines below reach through Editor(). The rows
// made here stay in shown, which lets UpdateSelectedMission move the tick later without building
// the list again.
void EditorMissionWindow::FillMissions(bool resetScroll) {
    if (!EditorController::Instance()) return;
    const CustomCampaignData& campaign = Editor().GetCampaign();
    SetTitle(title.Get(), "tEditorMenuMissionTitleFormat", campaign.campaignName);
    shown = lines.Fill(*missionLinePrefab, missionLineNext.Get(), buttonAddMission.Get(),
                       static_cast<int>(campaign.missions.size()), resetScroll);
    // Row i shows mission i without a check on missions, so this relies on Fill returning no more
    // rows than the count it was given.
    for (int i = 0; i < std::ssize(shown); ++i) {
        if (auto* name = shown[i]->Find("Name/Label"))
            SetText(name->Get<TextMesh>(), campaign.missions[i]->missionName.GetEditorText());
    }
    UpdateSelectedMission();
}

// The rows date from the last fill while the missions are read now, so the loop stops at the
// shorter of the two.
void EditorMissionWindow::UpdateSelectedMission() {
    const CustomCampaignData& campaign = Editor().GetCampaign();
    for (int i = 0; i < std::ssize(shown) && i < std::ssize(campaign.missions); ++i) {
        Object* tick = shown[i]->Find("Tick");
        // The rows come from one prefab, so if one has no tick the rest will not have one either
        // and the loop can end.
        if (!tick) break;
        // Missions are compared by address and not by name, so two missions with the same name
        // cannot both be ticked.
        tick->SetActive(campaign.missions[i].get() == &Editor().GetMission());
    }
}

void EditorMissionWindow::OnAddMission() {
    if (std::ssize(Editor().GetCampaign().missions) >= MissionEditor::maxMissionsInCampaign)
        return Editor().MessageBox(Trl::Get("tEditorMaxMissionsReached"), Asks::Close);
    Editor().AddNewMission();
    // Selects the last mission, counting on the new one standing at the end: with 4 missions
    // before, the size is now 5 and index 4 is chosen. This comes before the refill so that the
    // tick lands on the new row.
    Editor().SetCurrentMission(static_cast<int>(Editor().GetCampaign().missions.size()) - 1);
    FillMissions(false);
}

// An index out of range, or the mission that is already current, leaves the selection alone. The
// ticks are redrawn in either case.
void EditorMissionWindow::OnSelectMission(int idx) {
    const auto& missions = Editor().GetCampaign().missions;
    if (idx >= 0 && idx < std::ssize(missions) && missions[idx].get() != &Editor().GetMission())
        Editor().SetCurrentMission(idx);
    UpdateSelectedMission();
}

void EditorMissionWindow::OnMissionDelete(int idx) {
    // The answer arrives after this method has returned, and the window may be gone by then. The
    // Ref lets the callback notice that, and nothing is deleted in that case. The index is the one
    // the row had when the question was asked.
    const Ref<EditorMissionWindow> self = this;
    Editor().MessageBox(Trl::Get("tEditorDeleteMissionQuestion"), Asks::YesNo, [self, idx](Result answer) {
        if (!self || answer != Result::Yes) return;
        Editor().DeleteMission(idx);
        self->FillMissions(false);
    });
}

// Names are written to rows by position, so after a move the refill is what makes the name and the
// tick follow the mission.
void EditorMissionWindow::OnMissionUp(int idx) {
    Editor().MoveMissionUp(idx);
    FillMissions(false);
}

void EditorMissionWindow::OnMissionDown(int idx) {
    Editor().MoveMissionDown(idx);
    FillMissions(false);
}

// Hands the translator a pointer to the mission's own name, so edits there go straight into the
// campaign and nothing is copied back. A bad index or an absent translator leaves this window
// open.
void EditorMissionWindow::OnEditMissionName(int idx) {
    const auto& missions = Editor().GetCampaign().missions;
    auto* translator = translatorWindow ? translatorWindow->Get<EditorTranslatorWindow>() : nullptr;
    if (idx < 0 || idx >= std::ssize(missions) || !translator) return;
    // Init has to run before the translator is activated, since that window reads the text and its
    // origin when it is enabled. The origin is also where its back button returns to.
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

void EditorTasksWindow::FillTasks(bool resetScroll) {
    if (!EditorController::Instance()) return;
    SetTitle(title.Get(), "tEditorMenuTasksTitleFormat", Editor().GetMission().missionName);
    const auto made = lines.Fill(*taskLinePrefab, taskLineNext.Get(), buttonAddTask.Get(),
                                 static_cast<int>(Editor().GetMission().tasks.size()), resetScroll);
    // Each row learns its window and its index. The index holds only while the order stays the
    // same, which is why adding, deleting and moving all end in FillTasks.
    for (int i = 0; i < std::ssize(made); ++i) made[i]->Get<EditorTaskLine>()->FillTask(*this, i);
}

void EditorTasksWindow::OnAddTask() {
    if (std::ssize(Editor().GetMission().tasks) >= MissionEditor::maxTasks)
        return Editor().MessageBox(Trl::Get("tEditorMaxTasksReached"), Asks::Close);
    // A new task starts as one wave of one fighter to destroy; the row's controls change it from
    // there.
    Editor().AddTask({eTask::destroyEnemy, eqType::fighter, 1, 1});
    FillTasks(false);
}

void EditorTasksWindow::OnTaskDelete(int idx) {
    Editor().DeleteTask(idx);
    FillTasks(false);
}

void EditorTasksWindow::OnTaskUp(int idx) {
    Editor().MoveTaskUp(idx);
    FillTasks(false);
}

void EditorTasksWindow::OnTaskDown(int idx) {
    Editor().MoveTaskDown(idx);
    FillTasks(false);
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

// Looks the task up anew on each call, so the row keeps no reference into a list that may be
// reordered. An index past the end throws from at() and does not read foreign memory.
const CustomMissionTask& EditorTaskLine::GetTask() const {
    return Editor().GetMission().tasks.at(taskIdx);
}

void EditorTaskLine::FillTask(EditorTasksWindow& window, int idx) {
    parent = &window;
    // Has to be set before the calls below, which all find their task through this index.
    taskIdx = idx;
    comboTaskType->ClearItems();
    for (const eTask type : tasksOrder)
        comboTaskType->AddItem(Trl::Get(fmt::format("tEditorTaskType_{}", NameOf(type))));
    // Items were added in the order of tasksOrder, so the place of the type there is also its
    // item: a type in third place selects item 2. OnSetType reads the choice back through the same
    // array.
    comboTaskType->SetSelected(
        static_cast<int>(std::ranges::find(tasksOrder, GetTask().type) - std::begin(tasksOrder)));
    FillTaskEqType();
    FillTaskCount();
}

// Rebuilds the targets this row may choose. currAvailableTasks gains one entry for each combo
// item, so item i is always currAvailableTasks[i], and OnSetEqType depends on that.
void EditorTaskLine::FillTaskEqType() {
    comboEqType->ClearItems();
    currAvailableTasks.clear();
    const CustomMissionData& mission = Editor().GetMission();
    const CustomMissionTask& task = GetTask();
    const LocationFeatures features = EditorController::FeaturesOf(mission.locationID).value_or(LocationFeatures{});
    // Gives the index of the first task whose target passes the test, or -1 if there is none.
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
        // Town targets are offered to destroy and protect tasks only, and just one row may hold
        // them. With a fighter in task 0, a town in task 1 and tanks in task 2, townTask is 1: row
        // 1 still sees the town targets, rows 0 and 2 do not. Bridges follow the same rule on
        // their own.
        if (MissionEditor::IsTownEqType(target) && (!objective || (townTask >= 0 && townTask != taskIdx))) continue;
        if (target == eqType::bridge && (!objective || (bridgeTask >= 0 && bridgeTask != taskIdx))) continue;
        // Two enumerators with the same value would otherwise appear as two items for one target.
        if (std::ranges::find(currAvailableTasks, target) != currAvailableTasks.end()) continue;
        currAvailableTasks.push_back(target);
        comboEqType->AddItem(TaskTemplate::GetEqTypeText(target));
        // If the stored target is not on offer, no item is selected here; OnSetType deals with
        // that case after a change of type.
        if (target == task.eqType) comboEqType->SetSelected(static_cast<int>(currAvailableTasks.size()) - 1);
    }
}

// Also hides the count or the waves where the target makes no use of them, so it must run again
// when the target changes.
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
    // The new type may rule out the old target. A destroy task aimed at a town loses it when
    // switched to a type other than destroy or protect, and the first target on offer takes its
    // place. With nothing on offer the old target stays.
    if (std::ranges::find(currAvailableTasks, GetTask().eqType) == currAvailableTasks.end() &&
        !currAvailableTasks.empty()) {
        Editor().SetTaskEqType(taskIdx, currAvailableTasks.front());
    }
    // The whole list is refilled, not just this row, because taking or giving up a town or bridge
    // changes what the other rows may offer.
    if (parent) parent->FillTasks(false);
}

void EditorTaskLine::OnSetEqType(int idx) {
    if (idx < 0 || idx >= std::ssize(currAvailableTasks)) return;
    Editor().SetTaskEqType(taskIdx, currAvailableTasks[idx]);
    if (parent) parent->FillTasks(false);
}

void EditorTaskLine::OnTaskCountIncrease(int val) {
    // A negative step lowers the count. No range is applied here; the label is then filled from
    // the stored task, so it shows what the editor kept.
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
    FillPlanes(true);
}

void EditorPlanesWindow::FillEnemies() {
    comboEnemy->ClearItems();
    // OnSetEnemy asks for this list again and indexes it with the chosen item, so both calls must
    // give the same order.
    const auto enemies = Editor().GetCampaign().GetPossibleEnemies();
    for (int i = 0; i < std::ssize(enemies); ++i) {
        comboEnemy->AddItem(NationName(enemies[i]));
        if (enemies[i] == Editor().GetMission().enemyNation) comboEnemy->SetSelected(i);
    }
}

void EditorPlanesWindow::FillPlanes(bool resetScroll) {
    const auto made = lines.Fill(*planeLinePrefab, planeLineNext.Get(), buttonAddPlane.Get(),
                                 static_cast<int>(Editor().GetMission().planes.size()), resetScroll);
    for (int i = 0; i < std::ssize(made); ++i) made[i]->Get<EditorPlaneLine>()->FillPlane(i);
}

void EditorPlanesWindow::OnAddPlane() {
    if (std::ssize(Editor().GetMission().planes) >= MissionEditor::maxPlanes)
        return Editor().MessageBox(Trl::Get("tEditorMaxPlanesReached"), Asks::Close);
    const auto planes = MissionEditor::PlanesOf(Editor().GetCampaign().nation);
    // A nation without planes has nothing to add, and front() on an empty list would be undefined.
    if (planes.empty()) return;
    Editor().AddPlane({std::string(planes.front()), 0, 1});
    FillPlanes(false);
}

void EditorPlanesWindow::OnPlaneDelete(int idx) {
    Editor().DeletePlane(idx);
    FillPlanes(false);
}

void EditorPlanesWindow::OnPlaneUp(int idx) {
    Editor().MovePlaneUp(idx);
    FillPlanes(false);
}

void EditorPlanesWindow::OnPlaneDown(int idx) {
    Editor().MovePlaneDown(idx);
    FillPlanes(false);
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

// Sets the index first, as GetPlane depends on it. If the plane is not in the list of the
// campaign's nation, no type is selected by the loop.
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
    // A plane without a bay or loadouts gets a single "none" item and its combo is hidden. The
    // combo is shown again further down, since the same row may later switch to a plane that has
    // loadouts.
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
        // The space goes in only after bombs: 4 bombs and 2 rockets read "4x", the bomb name, then
        // "2x" and the rocket word, while rockets alone start without a gap. A loadout with
        // neither still adds an empty item, which keeps items and loadout indices in step.
        if (load.rockets > 0)
            item += fmt::format("{}{}x {}", item.empty() ? "" : " ", load.rockets, Trl::Get("tRocket"));
        comboLoadout->AddItem(item);
    }
    const int chosen = GetPlane().loadoutID;
    // A stored index outside the list, such as 3 with three loadouts, shows the first one. The
    // mission itself is not altered by this.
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
    // The new type must be stored before the two fills, because both read the plane back through
    // GetPlane.
    Editor().SetPlanePrefabID(planeIdx, planes[idx]);
    FillLoadout();
    FillIcon();
}

void EditorPlaneLine::OnSetLoadout(int idx) {
    // The item index serves directly as the loadout index, as FillLoadout adds exactly one item
    // per loadout.
    Editor().SetPlaneLoadoutID(planeIdx, idx);
}

void EditorPlaneLine::OnLevelIncrease(int val) {
    Editor().SetPlaneLevel(planeIdx, GetPlane().level + val);
    FillLevel();
}

}  // namespace dovrask
