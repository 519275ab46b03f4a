/*
 * Derives a limited and a high frame rate from the display and applies the one the player has
 * stored. Init computes the shared pair, which UpdateFramerate and the settings window then read,
 * so it has to run before either for the numbers to suit the display.
 */
#include "menus/fps_setup.h"

#include "cloud/cloud_save_checkbox.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/mui_data.h"

namespace dovrask {

FrameRates FrameRates::For(int refreshRate, bool handheld) {
    // On a desktop, 60 Hz gives 30 and 60, 144 Hz gives 72 and 144, and 240 Hz gives 60 and 240. A
    // handheld at 90 Hz gets 30 and 90, but at 120 Hz it gets 30 and 60.
    const bool multipleOf60 = refreshRate % 60 == 0;
    if (handheld) return {30, refreshRate > 0 && !multipleOf60 ? refreshRate : 60};
    if (refreshRate <= 0) return {60, 120};
    if (refreshRate <= 60) return {30, refreshRate};
    return {multipleOf60 ? 60 : refreshRate / 2, refreshRate};
}

FrameRates FPSSetup::rates;

void FPSSetup::Describe(TypeBuilder<FPSSetup>& type) {
    type.Field("checkboxLimited", &FPSSetup::checkboxLimited)
        .Field("checkboxHigh", &FPSSetup::checkboxHigh)
        .Needed()
        .Field("textLimited", &FPSSetup::textLimited)
        .Needed()
        .Field("textHigh", &FPSSetup::textHigh)
        .Needed()
        .Method("OnClickLimited", &FPSSetup::OnClickLimited)
        .Method("OnClickHigh", &FPSSetup::OnClickHigh);
}

void FPSSetup::Init() {
    const bool handheld = Platform::mobile() && !Platform::google_4_PC() && !Platform::google_ChromeOS();
    rates = FrameRates::For(Screen::RefreshRate(), handheld);
    Log::Info("FPSSetup Init currentResolution.refreshRate={} valLimited={} valHigh={}", Screen::RefreshRate(),
              rates.limited, rates.high);
    UpdateFramerate();
}

void FPSSetup::UpdateFramerate() {
    const int rate = MUI_data::Get(eCheck::highFPS) ? rates.high : rates.limited;
    Application::SetTargetFrameRate(rate);
    Screen::KeepAwake(true);
    Log::Info("FPSSetup UpdateFramerate {}", rate);
}

void FPSSetup::WhenEnabled() {
    textLimited->text = std::to_string(rates.limited);
    textHigh->text = std::to_string(rates.high);
    Show(MUI_data::Get(eCheck::highFPS));
}

void FPSSetup::OnClickLimited() {
    // Inverted because the two boxes show opposite states.
    Choose(!checkboxLimited->IsChecked());
}

void FPSSetup::OnClickHigh() {
    Choose(checkboxHigh->IsChecked());
}

void FPSSetup::Show(bool high) {
    checkboxLimited->SetChecked(!high);
    checkboxHigh->SetChecked(high);
}

void FPSSetup::Choose(bool high) {
    Show(high);
    // Stored before UpdateFramerate, which reads the choice back from MUI_data rather than taking
    // it as an argument.
    MUI_data::Set(eCheck::highFPS, high);
    MUI_data::Save();
    UpdateFramerate();
}

}  // namespace dovrask
