/*
 * Decides which rows of the settings window are shown and carries out its buttons. Enabling the
 * window works out the visible rows and copies the test switches from TestingHelper into the
 * checkboxes; a click copies them back. Rows that depend on the device ask instead through the
 * registered conditions, each a plain yes-or-no function wrapped by one template. Opening the
 * remapping screen hides the window's contents until a callback brings them back, and disabling
 * the window saves the settings.
 */
#include "menus/window_settings.h"

#include <algorithm>

#include "career/shop/iap_manager.h"
#include "cloud/cloud_save_checkbox.h"
#include "engine/core/strings.h"
#include "engine/scene/type_builder.h"
#include "flight/player/plane_steering.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/game_config.h"
#include "input/controller_input.h"
#include "menus/testing_helper.h"
#include "missions/generation/mission_generator.h"
#include "missions/tutorial/tutorial.h"
#include "records/player.h"
#include "shop/ads/ads_manager.h"
#include "ui/controls/input_text.h"
#include "ui/effects/conditions.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr float kQuickTap = 0.4f;
// Counts the quick follow-up taps, not the first one, so it takes four taps to reveal the code.
constexpr int kQuickTapsForCode = 3;

bool HasTouchControls() {
    return Platform::mobile() && !Platform::desktopLike();
}

// A touch device can remap in the editor or once a joystick is attached; everything else can at
// once.
bool CanRemap() {
    return !HasTouchControls() || Platform::editor() || ControllerInput::HaveAttachedJoystick();
}

bool CanRumble() {
    return ControllerInput::HaveAttachedJoystickSupportingVibration();
}

// Excludes rumble so that the two variants of the controller setup button, with and without
// vibration, are never both shown.
bool CanRemapWithoutRumble() {
    return CanRemap() && !CanRumble();
}

// Turns a plain function into a method that can answer a show-when condition. With wanted set to
// false the answer is reversed: when CanRemap gives false, false == false makes the result true,
// and the row for devices that can't remap appears.
template <bool (*holds)(), bool wanted = true>
void Condition(ShowWhenScriptConditionResult& result) {
    result.ret = holds() == wanted;
}

void KillAllEnemies() {
    TestingHelper::KillEnemies(true, true, true);
}

// Objectives yes, other enemies no, and all of them rather than the first one found.
void KillTaskEnemies() {
    TestingHelper::KillEnemies(true, false, true);
}

// Takes effect at once through the helper; where there is none, the switch does nothing.
void ForceNightMission(bool on) {
    if (TestingHelper::instance) TestingHelper::instance->forceNightMission = on;
}

// The dot matters: "0.9" passes while "1.0" and "10.2" don't. The configuration flag has to be on
// as well.
bool IsCodeOpenToAll() {
    return GameConfig::GetApplicationVersion().starts_with("0.") &&
           GameConfig::GetConfigValueAsBool("ShowMissionTestCode");
}

}  // namespace

void WindowSettings::Describe(TypeBuilder<WindowSettings>& type) {
    using Self = WindowSettings;
    // The three checkboxes are marked as needed and are used without a null check. The mission
    // number's input field is not, so TestNumber checks it before reading.
    type.Field("restorePurchasesButton", &Self::restorePurchasesButton)
        .Field("buttonSkipTutorial", &Self::buttonSkipTutorial)
        .Field("buttonHideIfSkipTutorial", &Self::buttonHideIfSkipTutorial)
        .Field("hardcoreModeText", &Self::hardcoreModeText)
        .Field("missionTestCode", &Self::missionTestCode)
        .Field("testButtons", &Self::testButtons)
        .Field("testCheckboxImmortal", &Self::testCheckboxImmortal)
        .Needed()
        .Field("testCheckboxFPS", &Self::testCheckboxFPS)
        .Needed()
        .Field("testCheckboxDisableColorSetup", &Self::testCheckboxDisableColorSetup)
        .Needed()
        .Field("testInputSetMissionNum", &Self::testInputSetMissionNum)
        .Method("OnShowControlsSetup", &Self::OnShowControlsSetup)
        .Method("OnClickMissionCode", &Self::OnClickMissionCode)
        .Method("OnClickRestorePurchases", &Self::OnClickRestorePurchases)
        .Method("OnEditAdsConsent", &AdsManager::EditAdsConsentWindow)
        .Method("Condition_CanShowAdsConsentButton", &Condition<AdsManager::IsEditAdsConsentWindowAvailable>)
        .Method("OnSwitchTestOption", &Self::OnSwitchTestOption)
        .Method("OnSwitchTestForceNightMission", &ForceNightMission)
        .Method("OnClickTestSetMissionNum", &Self::OnClickTestSetMissionNum)
        .Method("OnClickTestSetFinishedMissions", &Self::OnClickTestSetFinishedMissions)
        .Method("OnClickTestKillAllEnemies", &KillAllEnemies)
        .Method("OnClickTestKillTaskEnemies", &KillTaskEnemies)
        .Method("Condition_CanShowMobileSettings", &Condition<HasTouchControls>)
        .Method("Condition_CanShowPCSettings", &Condition<Platform::desktopLike>)
        .Method("Condition_CanShowControllerSetupButton", &Condition<CanRemap>)
        .Method("Condition_CanShowControlsHelpersCheckbox", &Condition<CanRemap>)
        .Method("Condition_CanShowControllerSetupButtonWithVibration", &Condition<CanRumble>)
        .Method("Condition_CanShowControllerSetupButtonWithoutVibration", &Condition<CanRemapWithoutRumble>)
        .Method("Condition_CanNotShowControllerSetupButton", &Condition<CanRemap, false>)
        .Method("Condition_CanShowVibrationCheckbox", &Condition<CanRumble>)
        .Method("Condition_CanNotShowVibrationCheckbox", &Condition<CanRumble, false>);
}

void WindowSettings::WhenEnabled() {
    SetActive(restorePurchasesButton, IAPManager::instance && IAPManager::CanShowManualRestoreButton());
    // Must come before the search below, which reads the active state that this line sets.
    SetActive(buttonSkipTutorial, !Tutorial::IsFinished());
    // What shares the skip's place gives way while a skip is offered; a scene without one offers none.
    const bool skipOffered = std::ranges::any_of(buttonSkipTutorial, [](const Ref<Object>& skip) {
        // A skip button without children counts as not offered, even while it is active.
        return skip && skip->IsActiveSelf() && !skip->Children().empty();
    });
    if (skipOffered) SetActive(buttonHideIfSkipTutorial, false);
    SetText(hardcoreModeText, Player::basicMode
                                  ? Trl::GetFormat("tHardcoreMode_basicMode",
                                                   MissionGenerator::GetHardcoreMode_basicModeGoldReward(false))
                                  : Trl::Get("tHardcoreModeInfo"));

    const bool tester = TestingHelper::IsTesterAccountLoggedIn();
    // Once shown, the code stays shown each time this window is opened again, whether a tester's
    // account, the configuration or quick taps revealed it. The test buttons below follow the
    // account's current answer instead.
    showMissionCode |= tester || IsCodeOpenToAll();
    SetActive(missionTestCode, showMissionCode);
    SetActive(testButtons, tester);
    ShowTestOptions();
}

void WindowSettings::OnClickRestorePurchases() const {
    if (!IAPManager::instance) return;
    IAPManager::OnManualRestore();
    // Hidden straight away so that the restore isn't started twice; the next time the window is
    // enabled, IAPManager decides again whether to show it.
    SetActive(restorePurchasesButton, false);
}

void WindowSettings::WhenDisabled() {
    MUI_data::Save();
}

void WindowSettings::OnShowControlsSetup() {
    // The remapping screen may outlive this window, so the callback holds a reference that it
    // tests before use, not a bare pointer.
    const auto afterwards = [self = Ref(this)] {
        if (self) self->CallbackAfterControlsSetupClosed();
    };
    // The window stays open behind the remapping screen, so that whatever it pauses or hides stays that way.
    if (ControllerInput::OpenControlsSetup(afterwards)) SetActive(object().Find("Window"), false);
}

// Undoes the hiding done by OnShowControlsSetup, then lets the plane's steering react to the new
// controls if there is one.
void WindowSettings::CallbackAfterControlsSetupClosed() const {
    SetActive(object().Find("Window"), true);
    if (PlaneSteering::instance) PlaneSteering::instance->AfterControlsSetupClosed();
}

void WindowSettings::OnClickMissionCode() {
    // The first tap is compared with minus infinity and so counts 0. Taps at 10.0, 10.3, 10.6 and
    // 10.9 seconds count 0, 1, 2 and 3, and the last reveals the code; a gap of 0.4 seconds or
    // more starts again from 0. Unscaled time keeps this working while the game is paused.
    clickCodeCnt = Time::UnscaledNow() - prevClickCodeTime < kQuickTap ? clickCodeCnt + 1 : 0;
    prevClickCodeTime = Time::UnscaledNow();
    showMissionCode |= clickCodeCnt >= kQuickTapsForCode;
    SetActive(missionTestCode, showMissionCode);
}

void WindowSettings::ShowTestOptions() const {
    const TestingHelper* tools = TestingHelper::instance;
    if (!tools) return;
    testCheckboxImmortal->SetChecked(tools->immortal);
    testCheckboxFPS->SetChecked(tools->showFPS);
    testCheckboxDisableColorSetup->SetChecked(tools->dontUseColorSetup);
}

// One handler serves all three checkboxes and copies each of them, whichever was clicked. That is
// why ShowTestOptions has to fill them first: a box that didn't match its switch would overwrite
// it.
void WindowSettings::OnSwitchTestOption() const {
    TestingHelper* tools = TestingHelper::instance;
    if (!tools) return;
    tools->immortal = testCheckboxImmortal->IsChecked();
    tools->showFPS = testCheckboxFPS->IsChecked();
    tools->dontUseColorSetup = testCheckboxDisableColorSetup->IsChecked();
}

// Gives nothing without a helper or an input field. Callers rely on this: a number in hand means
// that TestingHelper::instance exists.
std::optional<int> WindowSettings::TestNumber() const {
    if (!TestingHelper::instance || !testInputSetMissionNum) return std::nullopt;
    return ParseInt(testInputSetMissionNum->GetText());
}

void WindowSettings::OnClickTestSetMissionNum() const {
    // Tests whether there is a number, not its value, so 0 is accepted. Entering -1 puts back the
    // value that ResetAll sets.
    if (const auto number = TestNumber()) TestingHelper::instance->forceMission = *number;
}

void WindowSettings::OnClickTestSetFinishedMissions() const {
    // Changes the player's career itself, not a test switch, so ResetAll doesn't undo it. It still
    // needs a helper, since TestNumber gives nothing without one.
    if (const auto number = TestNumber()) Player::Career().finishedMissions = *number;
}

}  // namespace dovrask
