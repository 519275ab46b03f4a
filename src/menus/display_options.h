#pragma once

#include "engine/platform/screen.h"
#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

class CloudSave_Checkbox;

/// The sizes that can be chosen: for a window, only those smaller than the monitor. Never none.
std::vector<Resolution> OfferedResolutions(std::vector<Resolution> modes, const DisplaySettings& chosen);

/// A value between two arrows, which are greyed where there is no further step.
class Stepper final : public Component {
public:
    static void Describe(TypeBuilder<Stepper>& type);

    void Show(std::string text, int index, int count) const;

private:
    Ref<TextMesh> value;
    Ref<Object> previous;
    Ref<Object> next;
};

/// The settings' display page. Its changes wait for Apply; another monitor needs a restart.
class DisplayOptions final : public Component {
public:
    static void Describe(TypeBuilder<DisplayOptions>& type);

private:
    void WhenEnabled() override { ReadScreen(); }

    void ReadScreen();
    void Fill();
    int ResolutionIndex() const;
    void OnSwitchFullscreen(bool on);
    void OnStepResolution(int step);
    void OnStepQuality(int step);
    void OnStepMonitor(int step);
    void RestartOn(int monitor);
    Routine OnApplyResolutionChanges();
    void Store() const;

    Ref<CloudSave_Checkbox> checkboxFullScreen;
    Ref<Stepper> resolution;
    Ref<Stepper> monitor;
    Ref<Stepper> quality;
    Ref<Object> buttonApplyResolution;

    DisplaySettings chosen;
    std::vector<Resolution> currentResolutions;
    int currentQualityIndex = 0;
    bool resolutionChanged = false;
};

}  // namespace dovrask
