#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

class CloudSave_Checkbox;
class MUI_InputText;
struct ShowWhenScriptConditionResult;

/// The settings window. Most of its controls are bound straight to the settings; this adds the remapping screen, the
/// rows that depend on the device, and the testers' page. However it is closed, it saves.
class WindowSettings final : public Component {
public:
    static void Describe(TypeBuilder<WindowSettings>& type);

private:
    void WhenEnabled() override;
    void WhenDisabled() override;

    void OnShowControlsSetup();
    void CallbackAfterControlsSetupClosed() const;
    void OnClickMissionCode();
    void OnClickRestorePurchases() const;
    void OnSwitchTestOption() const;
    void ShowTestOptions() const;
    void OnClickTestSetMissionNum() const;
    void OnClickTestSetFinishedMissions() const;
    std::optional<int> TestNumber() const;

    Ref<Object> restorePurchasesButton;
    std::vector<Ref<Object>> buttonSkipTutorial;
    std::vector<Ref<Object>> buttonHideIfSkipTutorial;
    Ref<TextMesh> hardcoreModeText;
    Ref<Object> missionTestCode;
    std::vector<Ref<Object>> testButtons;
    Ref<CloudSave_Checkbox> testCheckboxImmortal;
    Ref<CloudSave_Checkbox> testCheckboxFPS;
    Ref<CloudSave_Checkbox> testCheckboxDisableColorSetup;
    Ref<MUI_InputText> testInputSetMissionNum;

    float prevClickCodeTime = -kInfinity;
    int clickCodeCnt = 0;
    bool showMissionCode = false;
};

}  // namespace dovrask
