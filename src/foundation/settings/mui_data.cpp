/*
 * Holds the settings in two arrays indexed by the enumerators, and reads and writes them as one
 * text under one preference key. The first Get or Set fills the arrays through Init: the defaults
 * first, then whatever the stored record holds. The level functions don't trigger this, and
 * changes touch memory alone until Save.
 */
#include "foundation/settings/mui_data.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/strings.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/scene/type_builder.h"
#include "foundation/platform/platform.h"

namespace dovrask {
namespace {

constexpr std::string_view kRecordKey = "MUI_data8";  // the digit is the record's version

std::array<bool, ToInt(eCheck::num)> options{};
std::array<float, ToInt(eSlider::num)> levels{};

template <class E>
bool Exists(E entry) {
    return ToInt(entry) >= 0 && entry < E::num;
}

template <class E>
bool Checked(E entry) {
    if (!Exists(entry)) Log::ErrorOnce("MUI_data: there is no {} {}", TypeName<E>(), ToInt(entry));
    return Exists(entry);
}

bool PrefersHighFrameRate() {
    if (Platform::mobile()) return Platform::google_4_PC() || Platform::google_ChromeOS();
    return Screen::RefreshRate() >= 1 && Screen::RefreshRate() <= 60;
}

}  // namespace

void MUI_data::Describe(TypeBuilder<MUI_data>& type) {
    type.Method("Click", &MUI_data::Save);
}

void MUI_data::Init() {
    // Raised here because Load returns early when nothing is stored, and the defaults alone must
    // then count as loaded.
    ready = true;
    InitDefaults();
    Load();
}

void MUI_data::Forget() {
    ready = false;
    options = {};
    levels = {};
    defUseNationalVoices = true;
    scale = 1;
    lineBreakCH = false;
}

void MUI_data::InitDefaults() {
    using enum eCheck;
    options = {};
    for (const eCheck option : {friendsOnRadar, useJoystickVibration, showControlsHelpers, showSubtitles,
                                showSelectMode, translateCommunityTexts}) {
        options[ToInt(option)] = true;
    }
    // The language's preference has to be in place before the settings load, since it is copied
    // only here.
    options[ToInt(useNationalVoices)] = defUseNationalVoices;
    options[ToInt(detectControllers)] = !Platform::mobile();
    options[ToInt(highFPS)] = PrefersHighFrameRate();
    levels = {0.8f, 1, 0.3f, 0.5f, 0.5f, 0.9f, 0.3f, 0.5f};
}

bool MUI_data::CanLoad() {
    return Preferences::HasKey(kRecordKey);
}

void MUI_data::Load() {
    if (!CanLoad()) return;
    // A record may be shorter than the arrays, and what it lacks must keep its default: one with
    // 17 switches leaves highFPS untouched.
    InitDefaults();
    const std::string record = Preferences::GetString(kRecordKey);
    const auto halves = Split(record, '|');
    for (size_t i = 0; i < std::min(halves[0].size(), options.size()); ++i) options[i] = halves[0][i] == '1';

    const auto fields = Split(halves.size() > 1 ? halves[1] : "", 'x');
    for (size_t i = 0; i < std::min(fields.size(), levels.size()); ++i) {
        // A decimal comma is accepted, so "0,8" reads as 0.8; a field that is no number becomes 0.
        const float level = ParseFloat(Replace(fields[i], ",", ".")).value_or(0);
        levels[i] = std::isfinite(level) ? Clamp01(level) : 0;
    }
    ready = true;
}

void MUI_data::Save() {
    std::string switches;
    for (const bool on : options) switches += on ? '1' : '0';
    Preferences::SetString(kRecordKey, fmt::format("{}|{}", switches, fmt::join(levels, "x")));
    Preferences::Flush();
}

bool MUI_data::Get(eCheck option) {
    if (!ready) Init();
    return Checked(option) && options[ToInt(option)];
}

void MUI_data::Set(eCheck option, bool on) {
    // Loading first matters: otherwise the first Get afterwards would load the record over this
    // change.
    if (!ready) Init();
    if (Exists(option)) options[ToInt(option)] = on;
}

float MUI_data::GetFloat(eSlider level) {
    return Checked(level) ? levels[ToInt(level)] : 0;
}

void MUI_data::SetFloat(eSlider level, float value) {
    if (Checked(level)) levels[ToInt(level)] = Clamp01(value);
}

}  // namespace dovrask
