/*
 * Keeps one piece of text in step with the state of the preferences store. The late update polls
 * the store's last fault and the text about an unloaded language, turns changes into deadlines,
 * then picks one message, wraps it and places it by the camera. The first instance to start holds
 * the static reference that Text() reads, and later ones destroy themselves.
 */
#include "ui/save_notice.h"

#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"
#include "foundation/language/trl.h"
#include "ui/mui_input.h"
#include "ui/text/text_fitting.h"

namespace dovrask {
namespace {

constexpr float kSavedAgainSeconds = 6;
constexpr float kUnloadedSeconds = 20;
constexpr float kMargin = 0.2f;
// A corner of the screen, clear of the titles in the middle and the subtitles at the foot.
constexpr float kShareOfWidth = 0.3f;

std::string_view ReasonKey(Preferences::Fault fault) {
    switch (fault) {
        case Preferences::Fault::readOnly: return "tSaveFailedReadOnly";
        case Preferences::Fault::diskFull: return "tSaveFailedDiskFull";
        case Preferences::Fault::cannotOpen: return "tSaveFailedCannotOpen";
        default: return "tSaveFailedOther";
    }
}

}  // namespace

void SaveNotice::Describe(TypeBuilder<SaveNotice>& type) {
    type.Field("textUI", &SaveNotice::textUI)
        .Needed()
        .Field("failingColor", &SaveNotice::failingColor)
        .Field("savedColor", &SaveNotice::savedColor);
}

std::string SaveNotice::Text() {
    return instance && instance->IsLive() ? instance->textUI->text : "";
}

void SaveNotice::WhenStarted() {
    if (instance) return object().Destroy();
    instance = this;
    object().Persist();
}

void SaveNotice::LateUpdate() {
    const Preferences::Fault fault = Preferences::LastFault();
    // The exchange stores the new state and returns the old one, so the deadline is set only in
    // the update where a fault ends: a recovery at 100 s is shown until 106 s.
    const bool wasFailing = std::exchange(failing, fault != Preferences::Fault::none);
    if (wasFailing && !failing) savedAgainUntil = Time::UnscaledNow() + kSavedAgainSeconds;
    if (std::string now = Trl::Unloaded(); now != unloaded) {
        unloaded = std::move(now);
        unloadedUntil = Time::UnscaledNow() + kUnloadedSeconds;
    }

    // A present fault outranks the recovery message, which outranks the language text. The 20
    // seconds of the latter run on meanwhile and can pass unseen.
    std::string line;
    if (failing) {
        line = Trl::GetFormat("tSaveFailed", Trl::Get(ReasonKey(fault)), Preferences::Folder().string());
    } else if (Time::UnscaledNow() < savedAgainUntil) {
        line = Trl::Get("tSaveWorksAgain");
    } else if (Time::UnscaledNow() < unloadedUntil) {
        line = unloaded;
    }

    const Rect view = MUI_Input::View();
    // A view 20 units wide wraps the text at 6 units.
    const float width = view.Size().x * kShareOfWidth;
    line = WrapText(line, {.width = width}, WidthsOf(*textUI, 1));
    if (line != textUI->text) textUI->text = line;
    textUI->color = failing || !unloaded.empty() ? failingColor : savedColor;
    if (const Camera* camera = MUI_Input::GetCamera())
        transform().SetPosition({view.min.x + kMargin, view.max.y - kMargin, camera->transform().Position().z + 0.5f});
}

}  // namespace dovrask
