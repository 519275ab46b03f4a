#pragma once

#include "engine/scene/component.h"
#include "foundation/settings/config_values.h"

namespace dovrask {

/// The game's configuration: the built-in one, or a newer one from the content server, under the developer's
/// overrides. Lookups work from anywhere; the one persistent object fetches newer configurations and languages.
class GameConfig final : public Component {
public:
    using Callback = void (*)();

    static void Initialize();
    /// As when the program starts: nothing read, fetched or offered.
    static void Forget();

    /// An absent key reads as "", 0 or false. Flags are written 0 or 1.
    static bool HaveConfigValue(std::string_view key) { return Active().Has(key); }
    static std::string GetConfigValue(std::string_view key) { return Active().Get(key); }
    static int GetConfigValueAsInt(std::string_view key);
    static bool GetConfigValueAsBool(std::string_view key) { return GetConfigValueAsInt(key) != 0; }
    static float GetConfigValueAsFloat(std::string_view key);
    static std::vector<std::pair<std::string, std::string>> GetConfigKeysAndValuesStartingWith(
        std::string_view prefix) {
        return Active().StartingWith(prefix);
    }
    /// Every value of a key that may come more than once.
    static std::vector<std::string> GetConfigValues(std::string_view key) { return Active().GetAll(key); }

    static std::string GetApplicationVersion() { return BuiltIn().Get("ApplicationVersion"); }
    /// Empty unless the server knows a newer version of the game.
    static const std::string& GetNewerApplicationVersionAvailable() { return newerApplicationVersionAvailable; }
    static bool IsConfigDownloadAttemptFinished() { return isDownloadAttemptFinished; }
    static bool IsCurrentConfigDownloadConnectionSucceeded() { return isDownloadConnectionSucceeded; }

    /// Called when a newer configuration becomes active, which happens at most once a run.
    static void RegisterConfigValuesDownloadedCallback(Callback callback) { configUpdatedEvents.push_back(callback); }
    static void UnregisterConfigValuesDownloadedCallback(Callback callback) {
        std::erase(configUpdatedEvents, callback);
    }

    static std::vector<LocalizationInfo> GetLocalizationsInfo() { return Active().Languages(); }
    /// Of the text that the game holds for a language, kept or built in; "0" for none.
    static std::string GetLanguageDataVersion(std::string_view code);
    static bool HaveLanguageData(std::string_view code);
    static std::string GetLanguageData(std::string_view code);
    /// The text that came with the game, whether or not a newer download is kept.
    static std::string GetBuiltInLanguageData(std::string_view code);
    static bool HasKeptLanguageData(std::string_view code);
    static std::string StripExtFromLanguageFileName(std::string_view fileName);

    /// Whether the menu should offer the system's language. Taking the message counts as having offered it.
    static bool HaveNewLanguageInfo() { return !offer.languageCode.empty() && !offerShown; }
    static std::string GetNewLanguageInfoMessage();
    /// The player has accepted that offer.
    void OnApplyNewLanguageChange();
    /// The player has picked a language: fetches it if the server has a newer text.
    void CheckUpdateChangedLanguage(std::string_view code) { CheckDownloadNewerLanguage(code, true); }

    static std::string GetServerUrl();

    static inline Ref<GameConfig> instance;

private:
    static const ConfigValues& Active();
    static const ConfigValues& BuiltIn();
    static std::string LanguageKey(std::string_view code, std::string_view suffix = "");
    static std::string AddressOf(std::string_view fileName);
    static void DropKeptFiles();
    static bool Accept(const std::string& downloaded);

    void WhenStarted() override;
    Routine DownloadConfig();
    void CheckSystemLanguage();
    void CheckDownloadNewerLanguage(std::string_view code, bool storeChoice);
    Routine DownloadLanguageFromServer(std::string code, std::string version, bool storeChoice);

    static inline bool initialized = false;
    static inline ConfigValues resourcesConfigValues;
    static inline ConfigValues configValues;
    static inline std::string newerApplicationVersionAvailable;
    static inline std::vector<Callback> configUpdatedEvents;
    static inline bool isDownloadAttemptFinished = false;
    static inline bool isDownloadConnectionSucceeded = false;
    static inline LocalizationInfo offer;
    static inline bool offerShown = false;
};

}  // namespace dovrask
