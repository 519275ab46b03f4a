#pragma once

#include <functional>
#include <memory>

#include "campaigns/custom_campaign_data.h"
#include "campaigns/mission_editor.h"
#include "editor/editor_camera.h"
#include "engine/platform/input.h"
#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

class ControllerSelectionWindow;

/// The mission editor: the player's own campaigns, the one being edited with its missions, and the preview of the
/// mission's world. Its windows only ask it for changes and draw what it holds.
class EditorController final : public Component {
public:
    static void Describe(TypeBuilder<EditorController>& type);

    NESTED_ENUM(Window, Campaigns, Missions, Terrain, Tasks, Planes, TestMission, Settings);
    NESTED_ENUM(MessageBoxButtons, Close, OkCancel, YesNo, YesNoCancel);
    NESTED_ENUM(MessageBoxResult, Ok, Yes, Cancel, No, Close);

    static EditorController* Instance() { return instance.Get(); }

    const std::vector<std::shared_ptr<CustomCampaignData>>& GetCampaigns() const { return campaigns; }
    CustomCampaignData& GetCampaign() const { return *campaign; }
    CustomMissionData& GetMission() const { return *mission; }
    bool IsCampaignChanged() const { return campaign->changed; }
    void SetChanged() const { campaign->changed = true; }

    void SetCurrentCampaign(int idx, int selMissionIdx);
    void AddNewCampaign(bool reloadTerrain, int uid);
    void SaveCampaign();
    void DeleteCampaign();
    void SetCampaignActive(bool on);
    void SetCampaignNation(eNation nation);
    void SetCampaignDifficulty(CustomCampaignData::eDifficulty difficulty);

    void AddNewMission();
    void DeleteMission(int idx);
    void MoveMissionUp(int idx) { Move(campaign->missions, idx, -1); }
    void MoveMissionDown(int idx) { Move(campaign->missions, idx, 1); }
    void SetCurrentMission(int idx);

    void SetLocationID(int id);
    int RemoveTasksNotMatchingLocation(int locationID, bool remove);
    void SetTerrainHeightType(eTerrainH type);
    void SetTerrainHeightCustom(const Vec3& scales);
    void SetTerrainCondition(eCondition condition);
    void SetWeatherType(eWeather weather);

    void AddTask(const CustomMissionTask& task);
    void SetTaskType(int idx, eTask type);
    void SetTaskEqType(int idx, eqType target);
    void SetTaskCount(int idx, int count);
    void SetTaskWavesCount(int idx, int waves);
    void DeleteTask(int idx);
    void MoveTaskUp(int idx) { Move(mission->tasks, idx, -1); }
    void MoveTaskDown(int idx) { Move(mission->tasks, idx, 1); }

    void SetEnemyNation(eNation nation);
    void AddPlane(const CustomMissionPlane& plane);
    void SetPlanePrefabID(int idx, std::string_view prefabID);
    void SetPlaneLoadoutID(int idx, int loadoutID);
    void SetPlaneLevel(int idx, int level);
    void DeletePlane(int idx);
    void MovePlaneUp(int idx) { Move(mission->planes, idx, -1); }
    void MovePlaneDown(int idx) { Move(mission->planes, idx, 1); }

    using Answer = std::function<void(MessageBoxResult)>;
    void MessageBox(std::string text, MessageBoxButtons buttons, Answer answer = {});
    /// The message that says which mission offers too little, and what.
    static std::string InvalidMessage(const MissionEditor::InvalidMission& invalid);

    /// The features of a location, from its template; none for one that there is not.
    static std::optional<LocationFeatures> FeaturesOf(int locationID);

    static void Forget();

    Object* MenuButton(Window window) const;
    /// Opens a window from its button of the menu bar, where the pad's selection then is too.
    void ReturnToWindow(Window window);

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;
    void Update() override;

    void ReloadTerrain();
    void OnTestMission();
    Routine OnTestMissionYielded();
    Routine CheckNotLoggedToCloudAtStart();
    Routine WaitForAnswer(Answer answer);
    void OnMessageOk() { SetResult(MessageBoxResult::Ok); }
    void OnMessageCancel() { SetResult(MessageBoxResult::Cancel); }
    void OnMessageYes() { SetResult(MessageBoxResult::Yes); }
    void OnMessageNo() { SetResult(MessageBoxResult::No); }
    void OnMessageClose() { SetResult(MessageBoxResult::Close); }
    void SetResult(MessageBoxResult result);
    void OnShowHelp(int wndIdx);
    void OnCloseHelp();
    void Unpublish() const { campaign->active = false; }
    bool IsValidTask(int idx) const { return idx >= 0 && idx < std::ssize(mission->tasks); }
    bool IsValidPlane(int idx) const { return idx >= 0 && idx < std::ssize(mission->planes); }

    template <class List>
    void Move(List& list, int idx, int by) {
        const int to = idx + by;
        if (idx < 0 || idx >= std::ssize(list) || to < 0 || to >= std::ssize(list)) return;
        std::swap(list[idx], list[to]);
        campaign->changed = true;
    }

    /// A pad steps along the menu bar with its shoulders, and has shortcuts for the test flight and the settings.
    void UpdateMenuBar();
    void OnMenuButtonPrev() { OnSwitchMenuButton(-1); }
    void OnMenuButtonNext() { OnSwitchMenuButton(1); }
    void OnSwitchMenuButton(int dir);
    bool IsAnyWindowOpen() const;
    static bool TakesShortcut(const Object& button);
    void FollowOpenWindow() const;
    void FrameSelectedButton();
    /// While a pad is in use, the menu bar shows the pad's buttons for its shortcuts.
    void ShowPadGlyphs(bool pad);

    std::vector<Ref<Object>> menuButtons;
    std::vector<Ref<Object>> windows;  // by `Window`; none for the test flight
    std::vector<Ref<Object>> windowCloseButtons;
    Ref<Object> messageWindow;
    Ref<TextMesh> messageText;
    Ref<Object> messageButtonsOkCancel;
    Ref<Object> messageButtonsYesNo;
    Ref<Object> messageButtonsYesNoCancel;
    Ref<Object> messagageButtonClose;
    Ref<TextMesh> helpText;
    Ref<Object> translatorWindow;
    Ref<Object> menuButtonsSelector;
    Ref<ControllerSelectionWindow> controllerWindowMenuButtons;
    Ref<Object> controllerButtonPrevWnd;
    Ref<Object> controllerButtonNextWnd;
    Ref<Object> prevGlyph, nextGlyph, testGlyph, settingsGlyph;
    bool padGlyphsShown = false;
    Ref<Object> framed;

    std::vector<std::shared_ptr<CustomCampaignData>> campaigns;
    std::shared_ptr<CustomCampaignData> campaign;
    std::shared_ptr<CustomMissionData> mission;
    float customTerrainHeightChanged = 0;
    MessageBoxResult messageResult = MessageBoxResult::Close;
    bool testMission = false;
    bool changedCampaigns = false;
    int currHelpWindowIdx = -1;

    static inline Ref<EditorController> instance;
    static inline int campaignBeforeTestUID = -1;
    static inline int missionBeforeTestIdx = -1;
    static inline bool shownNotLoggedToCloudMessage = false;
};

}  // namespace dovrask
