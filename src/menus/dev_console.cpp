/*
 * Keeps a text log in one text mesh, pinned to the top left corner of the current interface view.
 * Text logged before a console has started collects in a shared string, which the first console
 * takes over; later text must pass the prefix filter and then goes to the debug log, the screen or
 * both. Append wraps the text to the width of the view and drops the oldest lines.
 */
#include "menus/dev_console.h"

#include <cmath>

#include "engine/core/strings.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"
#include "ui/mui_input.h"
#include "ui/text/text_fitting.h"

namespace dovrask {
namespace {

constexpr float kFontSizeMM = 2.5f;

std::string AsLine(std::string_view text) {
    return fmt::format("{}{}", text, text.empty() || text.ends_with('\n') ? "" : "\n");
}

}  // namespace

void DevConsole::Describe(TypeBuilder<DevConsole>& type) {
    using Self = DevConsole;
    type.Field("textUI", &Self::textUI)
        .Field("outputToGUI", &Self::outputToGUI)
        .Field("outputToDebugLog", &Self::outputToDebugLog)
        .Field("filterLogPrefixes", &Self::filterLogPrefixes)
        .Method("Log", &Self::Log)
        .Method("Clear", &Self::Clear);
}

void DevConsole::WhenStarted() {
    // The first console stays the shared instance; a later one removes itself.
    if (instance) return object().Destroy();
    instance = this;
    object().Persist();
    // At 96 dpi, 2.5 mm is 9.45 pixels, so 9, which is then scaled from screen pixels to interface
    // units. A dpi of 0 leaves the size as it was.
    if (Screen::Dpi() > 0) {
        // Font sizes are whole pixels; a half goes to the even one.
        const float pixels = std::nearbyint(Screen::Dpi() * kFontSizeMM / 25.4f);
        textUI->characterSize = pixels * MUI_Input::View().Size().y / Screen::Size().y;
    }
    Append(std::exchange(startText, {}));
}

void DevConsole::LateUpdate() {
    const Rect view = MUI_Input::View();
    if (const Camera* camera = MUI_Input::GetCamera())
        transform().SetPosition({view.min.x, view.max.y, camera->transform().Position().z + 1});
}

void DevConsole::Log(std::string_view text) {
    if (!instance) {
        startText += AsLine(text);
        return;
    }
    const auto& prefixes = instance->filterLogPrefixes;
    const auto begins = [&](const std::string& prefix) {
        return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
    };
    // An empty prefix list lets all text through.
    if (!instance->IsLive() || (!prefixes.empty() && std::ranges::none_of(prefixes, begins))) return;
    if (instance->outputToDebugLog) dovrask::Log::Info("{}", text);
    if (instance->outputToGUI) instance->Append(text);
}

void DevConsole::Clear() {
    startText.clear();
    if (instance && instance->IsLive()) instance->textUI->text.clear();
}

void DevConsole::Append(std::string_view text) const {
    const Vec2 room = MUI_Input::View().Size();
    // Trimming stops once no newline is left, so it also ends when the text has become empty.
    std::string& shown = textUI->text;
    shown += AsLine(WrapText(text, {.width = room.x}, WidthsOf(*textUI, 1)));
    while (Contains(shown, "\n") && textUI->Measure(shown).y > room.y) shown.erase(0, shown.find('\n') + 1);
}

}  // namespace dovrask
