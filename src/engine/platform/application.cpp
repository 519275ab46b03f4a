/*
 * Holds the program's quit flag, frame rate and data folder as plain state of the process, and
 * passes questions about locale, browser and clipboard to the current Host. Folders of the program
 * are worked out anew at each call from the link that Linux keeps to the running executable.
 */
#include "engine/platform/application.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/platform/host.h"

namespace dovrask {
namespace {

bool quitting = false;
int targetFrameRate = 0;
std::filesystem::path dataFolder;

}  // namespace

void Application::Quit() {
    // This only raises a flag; the caller carries on, and whoever runs the frames has to ask
    // IsQuitting.
    quitting = true;
}
bool Application::IsQuitting() {
    return quitting;
}
void Application::Forget() {
    // The data folder is left as it was set.
    quitting = false;
    targetFrameRate = 0;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    // A negative rate counts as no limit of its own: -5 is stored as 0.
    targetFrameRate = std::max(framesPerSecond, 0);
}
int Application::TargetFrameRate() {
    return targetFrameRate;
}

const std::filesystem::path& Application::DataFolder() {
    return dataFolder;
}
void Application::SetDataFolder(const std::filesystem::path& folder) {
    dataFolder = folder;
}

std::filesystem::path Application::ProgramFolder() {
    std::error_code error;
    // With an error code given, a link that cannot be read yields an empty path instead of an
    // exception.
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

// Both places are found from the program itself, so that an installed game can be moved to any prefix.
std::filesystem::path Application::ContentFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without assets beside it, /opt/bin/game looks in /opt/share/game.
    if (std::filesystem::is_directory(program.parent_path() / "assets", error)) return program.parent_path();
    return program.parent_path().parent_path() / "share" / program.filename();
}

std::string Application::SystemLocale() {
    return Host::Current().locale;
}

// Addresses come from downloaded files; the opener must never take one for an option or a local file.
void Application::OpenUrl(std::string_view url) {
    const std::string lower = ToLower(url);
    // Taken as unsigned, the bytes of UTF-8 letters are 0x80 and up; as negative chars they would
    // count as control characters.
    const bool control = std::ranges::any_of(url, [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if ((!lower.starts_with("https://") && !lower.starts_with("http://")) || control) {
        return Log::Warning("Refusing to open '{}', which is not a web address", url);
    }
    Log::Info("Opening {}", url);
    Host::Current().OpenUrl(std::string(url));
}

std::string Application::Clipboard() {
    return Host::Current().Clipboard();
}
void Application::SetClipboard(std::string_view text) {
    Host::Current().SetClipboard(std::string(text));
}

}  // namespace dovrask
