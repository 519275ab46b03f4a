// The switches, sliders and controls that the player has set.

#include "engine/platform/preferences.h"
#include "foundation/settings/mui_data.h"
#include "fuzz.h"
#include "input/bindings.h"

using namespace dovrask;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareGame();
    const std::string_view text = TextOf(data, size);
    Preferences::SetString("MUI_data8", text);
    MUI_data::Load();
    for (int i = 0; i < ToInt(eCheck::num); ++i) MUI_data::Get(eCheck{i});
    for (int i = 0; i < ToInt(eSlider::num); ++i) {
        const float level = MUI_data::GetFloat(eSlider{i});
        // Holds for whatever number was stored; a NaN would fail as well, since both comparisons
        // are false for it.
        Require(level >= 0 && level <= 1, "a level stays on its slider");
        MUI_data::SetFloat(eSlider{i}, level);
    }
    MUI_data::Save();

    // The first writing is the yardstick and not the input, which may hold lines that the parser
    // drops or writes differently.
    const std::string written = Bindings::Parse(text).ToText();
    Require(Bindings::Parse(written).ToText() == written, "controls read back as they were written");
    return 0;
}
