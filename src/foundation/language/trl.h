#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace dovrask {

/// Every text that the game shows, by key. The chosen language lies over English, and an unknown key shows itself.
class Trl {
public:
    static constexpr std::string_view defaultLang = "EN";

    static std::string Get(std::string_view key);

    /// Fills {0}, {1}, ... with texts or numbers. An argument that begins with "t" is translated first.
    template <class... Arguments>
    static std::string GetFormat(std::string_view key, const Arguments&... arguments) {
        return Format(key, {fmt::to_string(arguments)...});
    }

    static bool Has(std::string_view key);
    /// Whether the current language itself has it.
    static bool HasTranslated(std::string_view key);

    static const std::string& GetLanguage();
    /// The same without loading anything.
    static std::string GetCurrentLanguageCode();
    static std::string GetSystemLanguageID();
    /// How the current language writes a decimal point.
    static char DecimalSeparator();

    /// Stores the choice and loads the language. Labels change when they next translate.
    static void SetLanguage(std::string_view code);
    /// Loads a text that has just arrived, and translates every label again.
    static void SetDownloadedLanguage(std::string_view code, bool storeChoice);
    /// Once a run: a changed system language makes the game forget the player's choice.
    static void UpdateChangedSystemLanguageID();

    /// A sentence for the player when the English text, which every other language falls back on, is missing or gives
    /// no entry: the game cannot start without it. Empty when it reads.
    static std::string Unreadable();
    /// A sentence for the player, in English, when none of the chosen language's texts could be read and the game goes
    /// on in English. Empty when the language read, or none but English was chosen.
    static std::string Unloaded();

    static void Reload();
    /// As when the program starts: nothing read, and the choice of language asked of the store again.
    static void Forget();
    /// For translators: logs the keys in which a language and English differ.
    static void Test(std::string_view code);

private:
    static std::string Format(std::string_view key, std::vector<std::string> arguments);
};

}  // namespace dovrask
