/*
 * Chooses between the built-in configuration and a downloaded one kept in the preferences, then
 * looks for a newer one on the content server. Every lookup goes through Active or BuiltIn, which
 * initialize on first use, so no object is needed for reading. The single persistent object runs
 * DownloadConfig, which passes the text to Accept, tells the registered callbacks if it was taken,
 * and ends by checking languages.
 */
#include "foundation/settings/game_config.h"

#include <utility>

#include "engine/assets/resources.h"
#include "engine/platform/preferences.h"
#include "engine/scene/object.h"
#include "foundation/language/trl.h"
#include "foundation/platform/deployment.h"
#include "foundation/platform/platform.h"
#include "foundation/platform/www_wrapper.h"
#include "foundation/settings/mui_data.h"

namespace dovrask {
namespace {

// Serves both as the preferences key of the kept text and as the file name on the server.
constexpr std::string_view kConfigFile = "GameConfig";

// Built-in, kept and downloaded texts all pass through here, so the developer's lines override
// each of them alike. Overriding ConfigVersion therefore makes all versions equal, and the
// built-in configuration stays active.
ConfigValues ReadConfigValues(std::string_view text) {
    return ConfigValues::Parse(text, Platform::dev_mode_contents);
}

int VersionOf(const ConfigValues& values) {
    return GetVersionNumber(values.Get("ConfigVersion"));
}

// Steam is tested before macOS because a Steam build for macOS has both flags. Builds that match
// nothing, such as Amazon's, use the "Android" folder.
std::string_view PlatformFolder() {
    if (Platform::iOS()) return "iOS";
    if (Platform::steam()) return "Steam";
    if (Platform::macOsStandalone()) return "OSX";
    if (Platform::winStore()) return "WindowsStore";
    return Platform::facebook() ? "Facebook" : "Android";
}

}  // namespace

void GameConfig::Initialize() {
    // The flag is set before the work starts, since HaveConfigValue below comes back here through
    // Active and would otherwise recurse without end.
    if (std::exchange(initialized, true)) return;

    // Must precede the reads below, which take the developer's lines from Platform.
    Platform::CheckDevMode();
    Trl::UpdateChangedSystemLanguageID();
    if (const auto text = Resources::Text("Localization/GameConfig")) resourcesConfigValues = ReadConfigValues(*text);
    if (Preferences::HasKey(kConfigFile)) configValues = ReadConfigValues(Preferences::GetString(kConfigFile));
    // A tie goes to the built-in configuration: with both at version 1.4, the kept one is dropped.
    // With nothing kept, its version counts as 0 and the built-in one is used too.
    if (VersionOf(configValues) <= VersionOf(resourcesConfigValues)) {
        configValues = resourcesConfigValues;
        DropKeptFiles();
    }
    if (HaveConfigValue("DefUseNationalVoices")) {
        MUI_data::defUseNationalVoices = GetConfigValueAsBool("DefUseNationalVoices");
    }
}

// Removes the kept languages along with the configuration, so the texts that came with the game
// are used again. It goes by the built-in language list.
void GameConfig::DropKeptFiles() {
    if (Preferences::HasKey(kConfigFile)) {
        Preferences::DeleteKey(kConfigFile);
        Preferences::Flush();
        Log::Info("GameConfig: GameConfig: Deleted old downloaded GameConfig");
    }
    for (const LocalizationInfo& language : resourcesConfigValues.Languages()) {
        const std::string text = LanguageKey(language.languageCode);
        const std::string version = LanguageKey(language.languageCode, "_ver");
        if (!Preferences::HasKey(text) && !Preferences::HasKey(version)) continue;
        Preferences::DeleteKey(text);
        Preferences::DeleteKey(version);
        Log::Info("GameConfig: Deleted old downloaded localization {}", text);
    }
}

// Clears only what is held in memory; the preferences and the instance are left alone.
void GameConfig::Forget() {
    initialized = false;
    resourcesConfigValues = configValues = {};
    newerApplicationVersionAvailable.clear();
    configUpdatedEvents.clear();
    isDownloadAttemptFinished = isDownloadConnectionSucceeded = false;
    offer = {};
    offerShown = false;
}

const ConfigValues& GameConfig::Active() {
    Initialize();
    return configValues;
}

const ConfigValues& GameConfig::BuiltIn() {
    Initialize();
    return resourcesConfigValues;
}

int GameConfig::GetConfigValueAsInt(std::string_view key) {
    const std::string value = GetConfigValue(key);
    const std::optional<int> number = ParseInt(value);
    // An absent or empty value quietly gives 0; only text that is not a number is logged.
    if (!number && !value.empty()) Log::Error("GetConfigValueAsInt({}) - value is not int: {}", key, value);
    return number.value_or(0);
}

float GameConfig::GetConfigValueAsFloat(std::string_view key) {
    const std::string value = GetConfigValue(key);
    // Commas are dropped as thousands separators: "1,250.5" reads as 1250.5, so a comma cannot
    // serve as the decimal point.
    const std::optional<float> number = ParseFloat(Replace(value, ",", ""));
    if (!number && !value.empty()) Log::Error("GetConfigValueAsFloat({}) - value is not float: {}", key, value);
    return number.value_or(0);
}

std::string GameConfig::GetServerUrl() {
    const std::string& host = Deployment::Settings().contentHost;
    return host.empty() ? "" : fmt::format("{}/{}/{}", host, Deployment::gameID, PlatformFolder());
}

std::string GameConfig::AddressOf(std::string_view fileName) {
    const std::string server = GetServerUrl();
    // No host gives an empty address, and the request made with it then ends in an error like any
    // other failure.
    if (server.empty()) return "";
    const std::string address = fmt::format("{}/{}.txt", server, WWWwrapper::EscapeURL(fileName));
    return WWWwrapper::WithSecureProtocol(address);
}

void GameConfig::WhenStarted() {
    if (instance) {
        Log::Error("GameConfig - duplicated object");
        // The first object keeps the role; a second one removes itself before it can start another
        // download.
        return object().Destroy();
    }
    instance = this;
    object().Persist();
    Initialize();
    if (!Platform::nintendoSwitch()) Run(DownloadConfig());
}

Routine GameConfig::DownloadConfig() {
    const std::string address = AddressOf(kConfigFile);
    Log::Info("GameConfig: Downloading GameConfig from: {}", address);
    const WWWwrapper request(address);
    co_await request;

    const std::string& error = request.error();
    // A missing file still proves that the server answered, so it counts as a successful
    // connection but brings no configuration.
    const bool missing = Contains(error, "404") || Contains(error, "java.io.FileNotFoundException");
    bool newer = false;
    if (error.empty()) {
        Log::Info("GameConfig: Download GameConfig succeeded.");
        newer = Accept(request.text());
    } else if (missing) {
        Log::Info("GameConfig: Download GameConfig connection succeeded but there is no file on server.");
    } else {
        Log::Info("GameConfig: Download GameConfig failed with error: {}", error);
    }
    // Both results are set before the callbacks run, so a callback can already query them.
    isDownloadConnectionSucceeded = error.empty() || missing;
    isDownloadAttemptFinished = true;

    if (newer) {
        // A callback may register or unregister others.
        for (const Callback callback : std::vector(configUpdatedEvents)) {
            if (callback && std::ranges::count(configUpdatedEvents, callback)) callback();
        }
    }
    // Runs whether or not the download worked, and after Accept, so that it sees the newest
    // language list.
    CheckSystemLanguage();
}

bool GameConfig::Accept(const std::string& downloaded) {
    ConfigValues values = ReadConfigValues(downloaded);
    if (const std::string id = values.Get("GameID"); id != Deployment::gameID) {
        if (!id.empty()) Log::Error("GameConfig: !!! invalid gameID={} on server !!!!", id);
        return false;
    }
    const std::string latest = values.Get("ApplicationVersion");
    // Noted before the configuration's own version is compared, so a newer game is announced even
    // when the configuration is not newer.
    if (GetVersionNumber(latest) > GetVersionNumber(GetApplicationVersion())) newerApplicationVersionAvailable = latest;
    if (VersionOf(values) <= VersionOf(configValues)) return false;

    Log::Info("GameConfig: Downloaded newer GameConfig with version={}", values.Get("ConfigVersion"));
    // Stores the text as downloaded, without the developer's lines, which are applied afresh at
    // each read.
    Preferences::SetString(kConfigFile, downloaded);
    Preferences::Flush();
    configValues = std::move(values);
    return true;
}

}  // namespace dovrask
