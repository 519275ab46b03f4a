/*
 * Checks the game's texts for duplicate keys, stray braces, and keys or placeholders that differ
 * between languages. Each language file is read into a map from key to source place and
 * placeholders, with faults inside the file logged on the way. The default language is read once,
 * then every other listed language is compared with it in both directions. Faults are logged and
 * the check goes on, so one run can report many.
 */
#include <map>
#include <set>

#include "content-check/rules.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "foundation/language/language_file.h"
#include "foundation/language/trl.h"
#include "foundation/settings/game_config.h"

namespace dovrask {
namespace {

struct Text {
    std::string place;  // the source file and line
    std::set<char> placeholders;
};

using Language = std::map<std::string, Text>;

/// The bake heads each area's lines with its file name.
std::string PlaceOf(std::string_view code, const std::vector<std::string_view>& lines, int line) {
    constexpr std::string_view kHeading = "// ==> ";
    int heading = line;
    while (heading > 0 && !lines[heading].starts_with(kHeading)) --heading;
    return fmt::format("assets/languages/{}/{}:{}", code, lines[heading].substr(kHeading.size()), line - heading);
}

std::set<char> PlaceholdersIn(std::string_view text) {
    std::set<char> found;
    for (char digit = '0'; digit <= '8'; ++digit) {
        // The doubled braces are literal, so the digit 3 searches for "{3}". Order and repeats
        // within a text make no difference.
        if (Contains(text, fmt::format("{{{}}}", digit))) found.insert(digit);
    }
    return found;
}

Language Read(std::string_view code) {
    if (!GameConfig::HaveLanguageData(code)) Log::Error("The language {} is listed, but has no texts", code);
    const std::string file = GameConfig::GetLanguageData(code);
    const auto lines = Split(file, '\n');
    // Nine empty arguments, one for each placeholder from {0} to {8}; only the success of the
    // filling matters, not its result.
    const std::vector<std::string> arguments(9);

    Language language;
    for (const LanguageEntry& entry : ReadLanguageFile(file)) {
        const std::string place = PlaceOf(code, lines, entry.line);
        // A repeated key keeps its first entry, so later duplicates are reported here but never
        // compared with other languages.
        const auto [first, isNew] = language.emplace(entry.key, Text{place, PlaceholdersIn(entry.text)});
        if (!isNew) Log::Error("{}: '{}' is already at {}", place, entry.key, first->second.place);
        if (!FillPlaceholders(entry.text, arguments)) Log::Error("{}: '{}' has a stray brace", place, entry.key);
    }
    return language;
}

void Compare(const Language& language, const Language& other, std::string_view otherCode) {
    for (const auto& [key, text] : language) {
        const auto counterpart = other.find(key);
        if (counterpart == other.end()) {
            // Finds only what `other` lacks; extra keys there come to light when the caller swaps
            // the two.
            Log::Error("{}: '{}' is missing in {}", text.place, key, otherCode);
        } else if (!std::ranges::includes(counterpart->second.placeholders, text.placeholders)) {
            // With {0} and {1} here but only {0} there, this logs an error; the swapped call
            // accepts the same pair. The subset test needs sorted ranges, which std::set provides.
            Log::Error("{}: '{}' has a placeholder that it lacks in {}", text.place, key, otherCode);
        }
    }
}

}  // namespace

void CheckLanguages() {
    const Language english = Read(Trl::defaultLang);
    for (const LocalizationInfo& listed : GameConfig::GetLocalizationsInfo()) {
        if (listed.languageCode == Trl::defaultLang) continue;
        const Language translation = Read(listed.languageCode);
        Compare(english, translation, listed.languageCode);
        Compare(translation, english, Trl::defaultLang);
    }
}

}  // namespace dovrask
