/*
 * Finds, downloads and offers the texts of the game's languages. A downloaded text and its version
 * are kept in the preferences and take precedence over the built-in text. After the configuration
 * download, CheckSystemLanguage either switches to the system's language, records an offer for the
 * menu, or just updates the current language. Downloads all end in DownloadLanguageFromServer,
 * which stores the text and hands the language to Trl.
 */
#include <utility>

#include "engine/assets/resources.h"
#include "engine/platform/preferences.h"
#include "foundation/language/trl.h"
#include "foundation/platform/www_wrapper.h"
#include "foundation/settings/game_config.h"

namespace dovrask {
namespace {

// For the code "PL" this gives "Localization/locPL", and "Localization/locPL2" with the piece "2".
std::string BuiltInPath(std::string_view code, std::string_view piece = "") {
    return fmt::format("Localization/loc{}{}", code, piece);
}

std::string MoreBuiltInPieces(std::string_view code) {
    std::string more;
    for (const std::string_view piece : {"2", "3"}) {
        // The line break keeps the last line of one piece from running into the first of the next.
        // A missing piece is skipped without ending the search.
        if (const auto text = Resources::Text(BuiltInPath(code, piece))) more += '\n' + *text;
    }
    return more;
}

}  // namespace

// Gives the preferences key, such as "locPL" for the text and "locPL_ver" for its version. Without
// a suffix it is also the file name asked of the server.
std::string GameConfig::LanguageKey(std::string_view code, std::string_view suffix) {
    return fmt::format("loc{}{}", code, suffix);
}

std::string GameConfig::GetLanguageDataVersion(std::string_view code) {
    Initialize();
    if (HasKeptLanguageData(code)) return Preferences::GetString(LanguageKey(code, "_ver"), "0");
    // Asks the built-in list, since the active one may already name a version whose text has not
    // been fetched.
    return BuiltIn().LanguageVersion(code);
}

bool GameConfig::HaveLanguageData(std::string_view code) {
    // Version "0" means no text, so a built-in file that the built-in configuration does not list
    // counts as absent.
    if (GetLanguageDataVersion(code) == "0") return false;
    return HasKeptLanguageData(code) || Resources::Find(eResource::texts, BuiltInPath(code));
}

std::string GameConfig::GetLanguageData(std::string_view code) {
    Initialize();
    auto text =
        HasKeptLanguageData(code) ? Preferences::GetString(LanguageKey(code)) : Resources::Text(BuiltInPath(code));
    // The built-in pieces are added to a kept text too, because a download replaces only the main
    // file.
    return text ? *text + MoreBuiltInPieces(code) : "";
}

std::string GameConfig::GetBuiltInLanguageData(std::string_view code) {
    const auto text = Resources::Text(BuiltInPath(code));
    return text ? *text + MoreBuiltInPieces(code) : "";
}

bool GameConfig::HasKeptLanguageData(std::string_view code) {
    return Preferences::HasKey(LanguageKey(code));
}

std::string GameConfig::StripExtFromLanguageFileName(std::string_view fileName) {
    const std::u32string characters = ToCharacters(fileName);
    // Nine characters are expected: "locEN.txt" gives "locEN". Any other length is logged and
    // falls back to "EN".
    if (characters.size() == 9) return ToUtf8(characters.substr(0, 5));
    Log::Error("StripExtFromLanguageFileName - invalid file name length: {}", fileName);
    return "EN";
}

/// A system language that is new to us is switched to; one that the player has lived without is only offered.
void GameConfig::CheckSystemLanguage() {
    const std::string system = Trl::GetSystemLanguageID();
    const std::string current = Trl::GetCurrentLanguageCode();
    // Must be read before the next line sets the same key, or every language would look familiar.
    const bool seenBefore = Preferences::HasKey(LanguageKey(system, "_syschecked"));
    Preferences::SetInt(LanguageKey(system, "_syschecked"), 1);

    const auto languages = GetLocalizationsInfo();
    const auto listed = std::ranges::find_if(
        languages, [&](const LocalizationInfo& language) { return EqualsIgnoringCase(language.languageCode, system); });
    // The "_available" mark means that this language was already adopted or offered, so neither
    // happens again in later runs.
    if (listed != languages.end() && !Preferences::HasKey(LanguageKey(system, "_available"))) {
        // Example: the system is "PL", the game runs in "EN" and "PL" is listed. On the first run
        // with that system language it is downloaded and switched to. Had an earlier run seen "PL"
        // while it was not yet listed, it would only be offered now.
        if (system != current && seenBefore) {
            offer = *listed;
            // The list is matched ignoring case, so the system's spelling is put back to keep
            // later preference keys equal to those tested here.
            offer.languageCode = system;
        } else {
            Preferences::SetInt(LanguageKey(system, "_available"), 1);
            if (system != current) {
                Run(DownloadLanguageFromServer(system, listed->version, false));
                // The current language is about to be replaced, so its update check is skipped.
                return;
            }
        }
    }
    CheckDownloadNewerLanguage(current, false);
}

std::string GameConfig::GetNewLanguageInfoMessage() {
    if (HaveNewLanguageInfo()) {
        // Taking the message marks the language, so later runs do not offer it again. Further
        // calls still return the same question.
        Preferences::SetInt(LanguageKey(offer.languageCode, "_available"), 1);
        offerShown = true;
    }
    return offer.changeLanguageQuestion;
}

void GameConfig::OnApplyNewLanguageChange() {
    // Does nothing unless the message was taken first, and a second call finds the flag already
    // cleared.
    if (!std::exchange(offerShown, false)) return;
    // Clearing the code withdraws the offer; with offerShown reset, HaveNewLanguageInfo would
    // otherwise report it again.
    const std::string code = std::exchange(offer.languageCode, "");
    if (HaveLanguageData(code)) {
        Trl::SetDownloadedLanguage(code, true);
    } else {
        Run(DownloadLanguageFromServer(code, offer.version, true));
    }
}

void GameConfig::CheckDownloadNewerLanguage(std::string_view code, bool storeChoice) {
    const std::string held = GetLanguageDataVersion(code);
    const std::string offered = Active().LanguageVersion(code);
    const int heldNumber = GetVersionNumber(held);
    const int offeredNumber = GetVersionNumber(offered);
    Log::Info("GameConfig: CheckDownloadNewerLanguage curr={} verCurr={} verCurrNum={} verNew={} verNewNum={}", code,
              held, heldNumber, offered, offeredNumber);
    // Only a strictly newer text is fetched: held "0" against offered "1.2" compares 0 with
    // 1020000 and starts a download, while equal versions do not.
    if (heldNumber < offeredNumber) Run(DownloadLanguageFromServer(std::string(code), offered, storeChoice));
}

// The strings are taken by value because the routine outlives its caller's arguments while it
// waits for the server.
Routine GameConfig::DownloadLanguageFromServer(std::string code, std::string version, bool storeChoice) {
    const std::string file = LanguageKey(code);
    const std::string address = AddressOf(file);
    Log::Info("GameConfig: Downloading localization file from: {}", address);
    const WWWwrapper request(address);
    co_await request;

    if (!request.error().empty()) {
        Log::Info("GameConfig: Download localization file failed with error: {}", request.error());
        // A failed download leaves any kept text and its version as they were.
        co_return;
    }
    Log::Info("GameConfig: Download localization file {} with version {} succeeded.", file, version);
    Preferences::SetString(file, request.text());
    // The version comes from the configuration, not from the file; storing it makes the next
    // comparison equal, which stops repeated downloads.
    Preferences::SetString(LanguageKey(code, "_ver"), version);
    Trl::SetDownloadedLanguage(code, storeChoice);
}

}  // namespace dovrask
