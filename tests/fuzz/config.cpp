// A configuration, built in or downloaded, and the developer's lines over it.

#include "foundation/settings/config_values.h"
#include "fuzz.h"

using namespace dovrask;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareGame();
    const std::string_view text = TextOf(data, size);
    // The first zero byte parts the configuration from the developer's lines: "a\0b" gives "a" and
    // "b". Without one, half is npos, so the first part is the whole text and the second is empty.
    const size_t half = text.find('\0');
    const ConfigValues values =
        ConfigValues::Parse(text.substr(0, half), half == text.npos ? "" : text.substr(half + 1));
    GetVersionNumber(values.Get("ConfigVersion"));
    GetVersionNumberShort(values.Get("ApplicationVersion"));
    for (const LocalizationInfo& language : values.Languages()) values.LanguageVersion(language.languageCode);
    return 0;
}
