/*
 * Hides a list of windows while this one is enabled and shows them again when it is disabled, with
 * a timed hint on opening and taps that pause a mission or close the window.
 */
#include "menus/hidden_ui_window.h"

#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/settings/pause_manager.h"
#include "input/controller_input.h"
#include "missions/sortie/mission.h"
#include "records/player.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr float kHintTime = 3;
constexpr float kDoubleTapTime = 0.6f;

}  // namespace

void HiddenUIWindow::Describe(TypeBuilder<HiddenUIWindow>& type) {
    using Self = HiddenUIWindow;
    type.Field("infoBox", &Self::infoBox)
        .Field("infoText", &Self::infoText)
        .Field("hideWindows", &Self::hideWindows)
        .Method("OnClickCollider", &Self::OnClickCollider)
        .Method("OnClickHideInfoBox", &Self::OnClickHideInfoBox);
}

void HiddenUIWindow::WhenEnabled() {
    instance = this;
    SetActive(hideWindows, false);
    Run(ShowHint());
}

void HiddenUIWindow::WhenDisabled() {
    SetActive(hideWindows, true);
    if (Time::Scale() == 0) PauseManager::UnPause();
}

Routine HiddenUIWindow::ShowHint() {
    SetActive(infoBox, true);
    SetText(infoText, Trl::Get(fmt::format("tSettingsHideUIInfo{}{}", Player::IsInBase() ? "Base" : "Mission",
                                           ControllerInput::HaveUIInputFromJoystick() ? "_Pad" : "")));
    // Real time, so that the hint also goes away while the mission is paused.
    co_await RealSeconds(kHintTime);
    SetActive(infoBox, false);
}

void HiddenUIWindow::OnClickCollider() {
    // Unscaled time keeps running through the pause of the first tap. Taps at 10.0 and 10.4 s are
    // 0.4 apart, under 0.6: the first pauses the mission, the second closes the window, and
    // WhenDisabled lifts the pause.
    if (Time::UnscaledNow() - clickTime < kDoubleTapTime) return object().SetActive(false);
    clickTime = Time::UnscaledNow();
    if (Mission::on) PauseManager::SetTimeScale(Time::Scale() == 0 ? 1 : 0);
}

}  // namespace dovrask
