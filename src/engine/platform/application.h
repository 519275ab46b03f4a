#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace dovrask {

/// The running program, and what it asks of the system round it.
class Application {
public:
    /// Ends the program after this frame, through the disabled and destroyed hooks and a write of the store.
    static void Quit();
    static bool IsQuitting();
    /// For tests: as the program started, not quitting and with no frame rate set.
    static void Forget();

    /// The most frames a second; 0 for as many as the monitor shows.
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();

    /// The user's folder for the store, the log and whatever else the game keeps.
    static const std::filesystem::path& DataFolder();
    static void SetDataFolder(const std::filesystem::path& folder);
    /// Where the program's own file is.
    static std::filesystem::path ProgramFolder();
    /// Where its assets and deployment settings are: beside it in a build, in ../share/<program> once installed.
    static std::filesystem::path ContentFolder();

    /// The user's language and country, such as "de_AT" or "en"; empty if unknown.
    static std::string SystemLocale();

    /// Shows a web address in the browser. Anything else is refused and logged.
    static void OpenUrl(std::string_view url);
    static std::string Clipboard();
    static void SetClipboard(std::string_view text);
};

}  // namespace dovrask
