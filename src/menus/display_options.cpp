/*
 * Edits a copy of the display settings and applies it on request. ReadScreen fills the copy from
 * the running screen when the page is enabled, the switch and step handlers alter it, and Fill
 * redraws the controls from it. Store sets the quality level, applies the screen settings and
 * flushes the preferences; it is reached from the Apply handler and from RestartOn, which then
 * quits. Fill also rebuilds the list of sizes, so a resolution index holds only for the latest
 * list.
 */
#include "menus/display_options.h"

#include "cloud/cloud_save_checkbox.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "menus/main_menu.h"
#include "ui/buttons/buttons.h"
#include "ui/text/set_text.h"
#include "world/location/graphic_quality.h"

namespace dovrask {
namespace {

/// The window takes a few frames to settle at its new size.
constexpr int kFramesToResize = 4;

bool IsSmaller(const Resolution& size, const Resolution& than) {
    return size.width < than.width && size.height < than.height;
}

}  // namespace

std::vector<Resolution> OfferedResolutions(std::vector<Resolution> modes, const DisplaySettings& chosen) {
    // The last mode counts as the monitor's full size, and a window must be smaller both ways:
    // beside 1920 x 1080, 1280 x 720 stays and 1920 x 800 goes. The lambda keeps its own copy of
    // that mode because erase_if moves the elements.
    if (!chosen.fullScreen && !modes.empty())
        std::erase_if(modes, [largest = modes.back()](const Resolution& mode) { return !IsSmaller(mode, largest); });
    // Fill and OnStepResolution both index into the result, so it must hold at least one entry.
    if (modes.empty()) modes.push_back(chosen.resolution);
    return modes;
}

void Stepper::Describe(TypeBuilder<Stepper>& type) {
    type.Field("value", &Stepper::value)
        .Field("previous", &Stepper::previous)
        .Needed()
        .Field("next", &Stepper::next)
        .Needed();
}

void Stepper::Show(std::string text, int index, int count) const {
    SetText(value, std::move(text));
    // With a single choice, index 0 of 1, both arrows are off.
    previous->Get<MUI_click_Effect>()->SetEnabled(index > 0);
    next->Get<MUI_click_Effect>()->SetEnabled(index < count - 1);
}

void DisplayOptions::Describe(TypeBuilder<DisplayOptions>& type) {
    using Self = DisplayOptions;
    type.Field("checkboxFullScreen", &Self::checkboxFullScreen)
        .Field("resolution", &Self::resolution)
        .Field("monitor", &Self::monitor)
        .Field("quality", &Self::quality)
        .Field("buttonApplyResolution", &Self::buttonApplyResolution)
        .Method("OnSwitchFullscreen", &Self::OnSwitchFullscreen)
        .Method("OnStepResolution", &Self::OnStepResolution)
        .Method("OnStepQuality", &Self::OnStepQuality)
        .Method("OnStepMonitor", &Self::OnStepMonitor)
        .Method("OnApplyResolutionChanges", &Self::OnApplyResolutionChanges);
}

void DisplayOptions::ReadScreen() {
    if (!Platform::desktopLike()) return object().SetActive(false);
    chosen = Screen::Settings();
    currentQualityIndex = GraphicQuality::Level();
    resolutionChanged = false;
    Fill();
}

// Gives the size of the list when the chosen resolution is not in it; Fill tests for exactly that
// value.
int DisplayOptions::ResolutionIndex() const {
    return static_cast<int>(std::ranges::find(currentResolutions, chosen.resolution) - currentResolutions.begin());
}

void DisplayOptions::Fill() {
    if (!checkboxFullScreen || !resolution || !monitor || !quality)
        return Log::ErrorOnce("DisplayOptions: a control of the display settings is not set in the scene");
    // The offer depends on the monitor and on full screen, so a switch to a window can drop the
    // chosen size. The last size still offered then takes its place, before any control shows it.
    currentResolutions = OfferedResolutions(Screen::Resolutions(chosen.monitor), chosen);
    if (ResolutionIndex() == std::ssize(currentResolutions)) chosen.resolution = currentResolutions.back();

    checkboxFullScreen->SetChecked(chosen.fullScreen);
    resolution->Show(fmt::format("{} x {}", chosen.resolution.width, chosen.resolution.height), ResolutionIndex(),
                     static_cast<int>(currentResolutions.size()));
    monitor->Show(Trl::GetFormat("tSettingsMonitorNameFormat", chosen.monitor + 1), chosen.monitor,
                  Screen::MonitorCount());
    SetActive(monitor, Platform::winStandalone() && !Platform::winStore());
    SetActive(checkboxFullScreen, !Platform::winStore());
    SetActive(resolution, !Platform::winStore());
    const auto& levels = GraphicQuality::kLevelNames;
    quality->Show(Trl::Get(fmt::format("tSettingsQuality_{}", levels[currentQualityIndex])), currentQualityIndex,
                  static_cast<int>(levels.size()));
    SetActive(buttonApplyResolution, resolutionChanged);
}

void DisplayOptions::OnSwitchFullscreen(bool on) {
    chosen.fullScreen = on;
    resolutionChanged = true;
    Fill();
}

void DisplayOptions::OnStepResolution(int step) {
    // Steps past either end stay on the end. The upper bound relies on Fill having left a list
    // that is not empty.
    chosen.resolution =
        currentResolutions[std::clamp(ResolutionIndex() + step, 0, static_cast<int>(currentResolutions.size()) - 1)];
    resolutionChanged = true;
    Fill();
}

void DisplayOptions::OnStepQuality(int step) {
    currentQualityIndex =
        std::clamp(currentQualityIndex + step, 0, static_cast<int>(GraphicQuality::kLevelNames.size()) - 1);
    // That store's build leaves the window to the system, so there is nothing else to apply.
    resolutionChanged = !Platform::winStore();
    if (!resolutionChanged) GraphicQuality::SetLevel(currentQualityIndex);
    Fill();
}

void DisplayOptions::OnStepMonitor(int step) {
    const int wanted = chosen.monitor + step;
    if (wanted < 0 || wanted >= Screen::MonitorCount()) return;
    // Nothing in the copy changes until the answer is yes. The page may be gone by then, hence the
    // test of self.
    MainMenu::ShowMessageBox(Trl::Get("tSettingsRestartMonitorChange"), [self = Ref(this), wanted](bool yes) {
        if (yes && self) self->RestartOn(wanted);
    });
}

void DisplayOptions::RestartOn(int newMonitor) {
    chosen.monitor = newMonitor;
    const std::vector<Resolution> modes = Screen::Resolutions(newMonitor);
    // Say the new monitor's last mode is 1920 x 1080. A size smaller both ways is kept, and so is
    // full screen at 1920 x 1080 itself; full screen at 2560 x 1440, or a window of 1920 x 1080,
    // becomes full screen at 1920 x 1080.
    if (!modes.empty() && !IsSmaller(chosen.resolution, modes.back())) {
        const bool fits =
            chosen.resolution.width <= modes.back().width && chosen.resolution.height <= modes.back().height;
        if (!chosen.fullScreen || !fits) chosen = {modes.back(), true, newMonitor};
    }
    // Set ahead of Store, whose flush then writes this flag too before the program quits.
    Preferences::SetInt("OpenSettingsOnStart", 1);
    Store();
    Application::Quit();
}

void DisplayOptions::Store() const {
    GraphicQuality::SetLevel(currentQualityIndex);
    Screen::Apply(chosen);
    Preferences::Flush();
}

Routine DisplayOptions::OnApplyResolutionChanges() {
    if (!resolutionChanged) co_return;
    Store();
    co_await Frames(kFramesToResize);
    // Reads back what the screen really took, and clears the change mark so that the Apply button
    // hides.
    ReadScreen();
}

}  // namespace dovrask
