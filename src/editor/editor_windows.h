#pragma once

#include <map>
#include <optional>

#include "editor/editor_controller.h"

namespace dovrask {

class CloudSave_Checkbox;
class MUI_ComboBox;
class MUI_InputText;
class MUI_Slider;

/// Makes a window's frame end a little below its lowest part, keeping its top, so that it blocks no more of the
/// preview than it needs.
class WindowFit {
public:
    void To(const Object& lowest, float gap);

private:
    std::optional<float> frameTop;
};

/// Rows copied from a template, one under the other, and what follows them (an add button, a window's buttons)
/// below the last. The window grows or shrinks with them, and scrolls where it runs off the screen.
class EditorList {
public:
    /// Copies the template once for each element, names the copies after it with their index, and tells each its
    /// index. A refill of the list being worked on keeps its scroll; a window that is shown anew starts at the top.
    std::vector<Object*> Fill(Object& pattern, Object* next, Object* below, int count, bool resetScroll);

    /// Between the lowest of what follows the rows and the window's lower edge.
    float gapBelow = 1;

private:
    std::vector<Ref<Object>> made;
    std::optional<float> belowDy;
    WindowFit fit;
};

/// The player's campaigns: open, add, store, delete and publish one, its name, nation and difficulty, and what the
/// community made of it.
class EditorCampaignWindow final : public Component {
public:
    static void Describe(TypeBuilder<EditorCampaignWindow>& type);

private:
    void WhenCreated() override;
    void WhenEnabled() override { FillCampaigns(); }
    void Update() override;

    void FillCampaigns();
    void UpdateControlsVisibility() const;
    void UpdateCurrentCampaign();
    void AskToStore(std::function<void()> then, std::function<void()> cancelled);
    void OnSelectedCampaign(int idx);
    void OnAddCampaign();
    void OnDeleteCampaign();
    void OnSaveCampaign();
    void OnSetActive(bool on);
    void OnEditCampaignName();
    void OnSelectedNation(int idx);
    void OnSelectedDifficulty(int idx);

    std::vector<Ref<Object>> allCampaignObjects;
    std::vector<Ref<Object>> showObjectsWhenNoCampaigns;
    std::vector<Ref<Object>> showObjectsWhenNoCampaignSelected;
    Ref<MUI_ComboBox> comboCampaigns;
    Ref<MUI_ComboBox> comboNation;
    Ref<MUI_ComboBox> comboDifficulty;
    Ref<TextMesh> textCampaignName;
    Ref<TextMesh> saveCampaignButtonText;
    Ref<Object> deleteCampaignBlocker;
    Ref<CloudSave_Checkbox> activeCheckbox;
    Ref<TextMesh> textStatsValueRating;
    Ref<TextMesh> textStatsValueDifficulty;
    Ref<TextMesh> textStatsValueCompletedCampaignsCnt;
    Ref<TextMesh> textStatsValueCompletedMissionsCnt;
    Ref<Object> translatorWindow;
    Color newSelectInfoTextColor;

    std::string saveCampaignTextOrg;
    std::optional<bool> lastCampaignChanged;
    bool newCampaignName = false;
    bool newNationSelect = false;
    bool newDifficultySelect = false;
    Color textCampaignNameNormalColor;
    Color comboNationNormalColor;
    Color comboDifficultyNormalColor;
};

/// The campaign's missions in order; the one that is ticked is edited.
class EditorMissionWindow final : public Component {
public:
    static void Describe(TypeBuilder<EditorMissionWindow>& type);

private:
    void WhenEnabled() override { FillMissions(true); }
    void FillMissions(bool resetScroll);
    void UpdateSelectedMission();
    void OnAddMission();
    void OnSelectMission(int idx);
    void OnMissionDelete(int idx);
    void OnMissionUp(int idx);
    void OnMissionDown(int idx);
    void OnEditMissionName(int idx);

    Ref<TextMesh> title;
    Ref<Object> missionLinePrefab;
    Ref<Object> missionLineNext;
    Ref<Object> buttonAddMission;
    Ref<Object> translatorWindow;
    EditorList lines;
    std::vector<Object*> shown;
};

/// The objectives of the mission, one line each.
class EditorTasksWindow final : public Component {
public:
    static void Describe(TypeBuilder<EditorTasksWindow>& type);
    void FillTasks(bool resetScroll);

private:
    void WhenEnabled() override { FillTasks(true); }
    void OnAddTask();
    void OnTaskDelete(int idx);
    void OnTaskUp(int idx);
    void OnTaskDown(int idx);

    Ref<TextMesh> title;
    Ref<Object> taskLinePrefab;
    Ref<Object> taskLineNext;
    Ref<Object> buttonAddTask;
    EditorList lines;
};

class EditorTaskLine final : public Component {
public:
    static void Describe(TypeBuilder<EditorTaskLine>& type);
    void FillTask(EditorTasksWindow& window, int idx);

    static constexpr eTask tasksOrder[] = {eTask::destroyEnemy, eTask::protectFriend, eTask::ignoreEnemy,
                                           eTask::ignoreFriend};

private:
    void FillTaskEqType();
    void FillTaskCount() const;
    const CustomMissionTask& GetTask() const;
    void OnSetType(int idx);
    void OnSetEqType(int idx);
    void OnTaskCountIncrease(int val);
    void OnTaskWavesIncrease(int val);

    Ref<MUI_ComboBox> comboTaskType;
    Ref<MUI_ComboBox> comboEqType;
    Ref<Object> objectsCount;
    Ref<Object> objectsWaves;
    Ref<TextMesh> textCount;
    Ref<TextMesh> textWaves;
    Ref<EditorTasksWindow> parent;
    int taskIdx = -1;
    std::vector<eqType> currAvailableTasks;
};

/// The player's planes in the mission, and the nation they fight.
class EditorPlanesWindow final : public Component {
public:
    static void Describe(TypeBuilder<EditorPlanesWindow>& type);

private:
    void WhenEnabled() override;
    void FillPlanes(bool resetScroll);
    void FillEnemies();
    void OnAddPlane();
    void OnPlaneDelete(int idx);
    void OnPlaneUp(int idx);
    void OnPlaneDown(int idx);
    void OnSetEnemy(int idx);

    Ref<TextMesh> title;
    Ref<MUI_ComboBox> comboEnemy;
    Ref<Object> planeLinePrefab;
    Ref<Object> planeLineNext;
    Ref<Object> buttonAddPlane;
    EditorList lines;
};

class EditorPlaneLine final : public Component {
public:
    static void Describe(TypeBuilder<EditorPlaneLine>& type);
    void FillPlane(int idx);

private:
    void FillLoadout();
    void FillLevel() const;
    void FillIcon() const;
    const CustomMissionPlane& GetPlane() const;
    void OnSetPlaneType(int idx);
    void OnSetLoadout(int idx);
    void OnLevelIncrease(int val);

    Ref<MUI_ComboBox> comboPlaneType;
    Ref<MUI_ComboBox> comboLoadout;
    Ref<TextMesh> planeLevel;
    Ref<Renderer> planeIcon;
    int planeIdx = -1;
};

/// Where and when the mission is flown: the location, the lie of the land, the climate and the weather.
class EditorTerrainWindow final : public Component {
public:
    static void Describe(TypeBuilder<EditorTerrainWindow>& type);

    /// A slider's place for a height scale, and back, on each channel's own range.
    static float ScaleToSlider(int axis, float scale);
    static float SliderToScale(int axis, float value);

private:
    void WhenCreated() override;
    void WhenEnabled() override;
    void FillCombos();
    void UpdateTerrainHSliders();
    void OnSelectedLocation(int idx);
    void OnSelectedTerrainH(int idx);
    void OnSelectedCondition(int idx);
    void OnSelectedWeather(int idx);
    void OnChangedTerrainHCustom();

    Ref<TextMesh> title;
    Ref<MUI_ComboBox> comboLocations;
    Ref<MUI_ComboBox> comboTerrainH;
    Ref<MUI_ComboBox> comboCondition;
    Ref<MUI_ComboBox> comboWeather;
    Ref<MUI_Slider> sliderTerrainH_X;
    Ref<MUI_Slider> sliderTerrainH_Y;
    Ref<MUI_Slider> sliderTerrainH_Z;
    bool drawing = false;
    WindowFit fit;
};

/// The editor's options, and the way out to the community.
class EditorSettingsWindow final : public Component {
public:
    static void Describe(TypeBuilder<EditorSettingsWindow>& type);

private:
    void WhenDisabled() override;
    void OnExit();
    Routine ExitToMenu();

    bool loading = false;
};

/// A name in the author's language and in the others that the game speaks.
class EditorTranslatorWindow final : public Component {
public:
    static void Describe(TypeBuilder<EditorTranslatorWindow>& type);

    void Init(EditorController::Window fromWnd, CustomMissionTranslatedText* text);
    /// The translation in the service's reply, without the separators that the campaign's text keeps for itself;
    /// none for a reply that holds none.
    static std::optional<std::string> ReadTranslation(std::string_view reply);

private:
    void WhenEnabled() override;
    void Update() override { Commit(false); }
    /// False when a text was refused, which then goes back to what was stored.
    bool Commit(bool forced);
    void OnClickBack();
    void OnTranslate();
    void OnSelectedOrgLanguage(int idx);
    /// The author's language on top and a row for each other one, each showing what the name holds in it.
    void FillLanguages(bool resetScroll);
    Routine TranslateAll();
    /// Into one language; an error of the connection is kept in `errorTranslate`.
    Routine TranslateText(std::string fromLang, std::string toLang, std::string fromText, Ref<MUI_InputText> toInput);

    Ref<TextMesh> windowTitle;
    Ref<TextMesh> infoText;
    Ref<Object> translateLinePrefab;
    Ref<Object> translateLineNext;
    Ref<MUI_InputText> inputOrgText;
    Ref<MUI_ComboBox> comboOrgLanguage;
    Ref<Object> buttons;  // Back and Translate, which go down with the rows

    EditorController::Window fromWindow = EditorController::Window::Campaigns;
    CustomMissionTranslatedText* trlText = nullptr;
    EditorList lines;
    std::vector<std::pair<std::string, Ref<MUI_InputText>>> lang2Input;
    std::map<std::string, std::pair<std::string, float>> pending;
    std::vector<std::string> localizations;
    std::string errorTranslate;
    bool translating = false;
    bool drawing = false;
};

}  // namespace dovrask
