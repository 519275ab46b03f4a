#include "engine/platform/window_host.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/platform/application.h"
#include "engine/platform/input_queue.h"
#include "engine/platform/preferences.h"
#include "engine/platform/sdl_events.h"

namespace dovrask {
namespace {

constexpr Resolution kSmallestWindow{640, 480};

std::string TakeSdlString(char* text) {
    std::string taken = text ? text : "";
    SDL_free(text);
    return taken;
}

std::string PreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string name;
    if (locales && locales->language) {
        name = locales->language;
        if (locales->country) name += fmt::format("_{}", locales->country);
    }
    SDL_free(locales);
    return name;
}

DisplaySettings StoredDisplay(const DisplaySettings& fallback) {
    return {{Preferences::GetInt("Screen_Width", fallback.resolution.width),
             Preferences::GetInt("Screen_Height", fallback.resolution.height)},
            Preferences::GetInt("Screen_Full", fallback.fullScreen) != 0,
            Preferences::GetInt("Screen_Monitor", fallback.monitor)};
}

void StoreDisplay(const DisplaySettings& display) {
    Preferences::SetInt("Screen_Width", display.resolution.width);
    Preferences::SetInt("Screen_Height", display.resolution.height);
    Preferences::SetInt("Screen_Full", display.fullScreen);
    Preferences::SetInt("Screen_Monitor", display.monitor);
}

void OpenAccelerometer() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && SDL_SensorOpen(i)) return;
    }
}

// Every process that this one started and that still runs, found by its parent in /proc.
void EndChildren() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream file(entry.path() / "stat");
        std::string stat;
        std::getline(file, stat);
        // The name in brackets may hold blanks; the state and then the parent follow the last bracket.
        const size_t named = stat.rfind(')');
        if (named == std::string::npos) continue;
        std::istringstream rest(stat.substr(named + 1));
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent && parent == getpid()) {
            if (const auto child = ParseInt<pid_t>(entry.path().filename().string())) kill(*child, SIGKILL);
        }
    }
}

class SdlHost final : public WindowHost {
public:
    ~SdlHost() override {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    /// Empty on success.
    std::string Connect() {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
        // With no display SDL falls back on drivers that show nothing.
        if (SDL_Init(SDL_INIT_VIDEO) != 0 ||
            std::set<std::string>{"offscreen", "dummy"}.contains(SDL_GetCurrentVideoDriver())) {
            return "There is no display to open a window on.";
        }
        return "";
    }

    std::string Open(const std::string& title) override {
        if (!CreateWindow(title)) return fmt::format("OpenGL ES 3 is needed, but is not available: {}", SDL_GetError());

        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        OpenAccelerometer();
        locale = PreferredLocale();
        Apply(StoredDisplay(display));
        SDL_ShowWindow(window);
        return "";
    }

    void PumpEvents() override {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT) Application::Quit();
            if (event.type == SDL_WINDOWEVENT) Notice(event.window);
            TranslateInputEvent(event, window);
        }
        MeasureDrawable();
    }

    void Present() override { SDL_GL_SwapWindow(window); }

    Resolution DrawableSize() const override { return drawable; }

    int RefreshRate() const override {
        SDL_DisplayMode mode{};
        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode);
        return mode.refresh_rate == 59 ? 60 : mode.refresh_rate;  // 59.94 Hz, rounded down by some drivers
    }

    void Apply(const DisplaySettings& settings) override {
        display = settings;
        if (display.monitor < 0 || display.monitor >= MonitorCount()) display.monitor = 0;
        SDL_DisplayMode desktop{.w = display.resolution.width, .h = display.resolution.height};
        SDL_GetDesktopDisplayMode(display.monitor, &desktop);
        Resolution& size = display.resolution;
        size = {std::min(std::max(size.width, kSmallestWindow.width), desktop.w),
                std::min(std::max(size.height, kSmallestWindow.height), desktop.h)};

        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, size.width, size.height);
        const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display.monitor));
        SDL_SetWindowPosition(window, centred, centred);
        if (display.fullScreen) {
            const bool native = size == Resolution{desktop.w, desktop.h};
            SDL_SetWindowFullscreen(window, native ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_FULLSCREEN);
        }
        MeasureDrawable();
        StoreDisplay(display);
    }

    int MonitorCount() const override { return SDL_GetNumVideoDisplays(); }

    std::vector<Resolution> Resolutions(int monitor) const override {
        std::set<Resolution> sizes;
        for (int i = 0; i < SDL_GetNumDisplayModes(monitor); ++i) {
            SDL_DisplayMode mode;
            if (SDL_GetDisplayMode(monitor, i, &mode) == 0) sizes.insert({mode.w, mode.h});
        }
        return {sizes.begin(), sizes.end()};
    }

    void SetCursorVisible(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }
    void ConfineCursor(bool confined) override { SDL_SetWindowMouseGrab(window, confined ? SDL_TRUE : SDL_FALSE); }
    void KeepAwake(bool awake) override { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

    // Only the keys that type something change their names with the layout.
    std::string KeyLabel(eKey key) const override {
        const std::string printed = key == eKey::None ? "" : SDL_GetKeyName(SDL_GetKeyFromScancode(ToScancode(key)));
        return CharacterCount(printed) == 1 ? printed : Host::KeyLabel(key);
    }

    void DriveMotors(int pad, const Vec2& strength) override {
        constexpr Uint32 kLongestRumbleMs = 5000;
        const glm::u16vec2 level = strength * 65535.0f;
        SDL_GameControllerRumble(SDL_GameControllerFromInstanceID(pad), level[0], level[1], kLongestRumbleMs);
    }

    // The desktop's opener gets the address as its one argument, and no shell ever reads it.
    void OpenUrl(const std::string& url) override {
        std::string program = "xdg-open";
        std::array<char*, 3> arguments{program.data(), const_cast<char*>(url.c_str()), nullptr};
        // It starts with no signal blocked, whatever the game holds back just now.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        pid_t child = 0;
        const int failed = posix_spawnp(&child, program.c_str(), nullptr, &attributes, arguments.data(), environ);
        posix_spawnattr_destroy(&attributes);
        if (failed) return Log::Warning("No browser could be started: {}", std::strerror(failed));
        // The opener hands the address on and ends; it is reaped aside, so that the frame never waits for it.
        std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    }

    std::string Clipboard() const override { return TakeSdlString(SDL_GetClipboardText()); }
    void SetClipboard(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }

private:
    bool CreateWindow(const std::string& title) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

        constexpr Uint32 flags =
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
        window = SDL_CreateWindow(title.c_str(), 0, 0, display.resolution.width, display.resolution.height, flags);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) return false;

        SDL_SetWindowMinimumSize(window, kSmallestWindow.width, kSmallestWindow.height);
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
        return true;
    }

    void MeasureDrawable() {
        SDL_GL_GetDrawableSize(window, &drawable.width, &drawable.height);
        drawable = {std::max(drawable.width, 1), std::max(drawable.height, 1)};
    }

    void Notice(const SDL_WindowEvent& event) {
        if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) InputQueue::Focus(true);
        if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) InputQueue::Focus(false);
        if (event.event == SDL_WINDOWEVENT_RESIZED && !display.fullScreen) {
            display.resolution = {event.data1, event.data2};
            StoreDisplay(display);
        }
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Resolution drawable;
};

}  // namespace

std::unique_ptr<WindowHost> WindowHost::Connect(std::string& problem) {
    auto host = std::make_unique<SdlHost>();
    problem = host->Connect();
    if (!problem.empty()) return nullptr;
    return host;
}

// An empty or relative XDG_DATA_HOME counts as unset, as the rules ask; taken as it is, it would put the data at the
// root of the file system or below the working folder.
std::string WindowHost::UserDataFolder(const std::string& program) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    if (dataHome && std::filesystem::path(dataHome).is_absolute()) {
        base = dataHome;
    } else if (home && std::filesystem::path(home).is_absolute()) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return "";
    }
    std::error_code error;
    std::filesystem::create_directories(base / program, error);
    return std::filesystem::is_directory(base / program, error) ? (base / program).string() : "";
}

// SDL shows the window from a copy of the process, and waits for it. A signal that ends the game must end that copy
// too, or its window would stay up on its own, holding the game's lock; so the signals wait for a thread of their own.
void WindowHost::ShowError(const std::string& title, const std::string& text) {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, signal);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &ending, &before);

    std::atomic<bool> closed = false;
    std::thread watcher([&ending, &closed] {
        int signal = 0;
        sigwait(&ending, &signal);
        if (closed) return;
        EndChildren();
        std::_Exit(128 + signal);
    });
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
    closed = true;
    // The watcher waits in sigwait() for this signal alone, so it wakes and returns rather than ending the process.
    pthread_kill(watcher.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
    watcher.join();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace dovrask
