// A language file, built in or downloaded, and the placeholders in its texts.

#include "foundation/language/language_file.h"
#include "fuzz.h"

using namespace dovrask;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareGame();
    const std::string_view text = TextOf(data, size);
    const std::string arguments[] = {"one", "{1}", "}"};
    for (const LanguageEntry& entry : ReadLanguageFile(text)) FillPlaceholders(entry.text, arguments);
    FillPlaceholders(text, arguments);
    LanguageCodeOfLocale(text);
    return 0;
}
