#include "engine/engine.h"

#include <chrono>
#include <future>
#include <random>
#include <thread>

#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>

#include "engine/assets/resources.h"
#include "engine/audio/mixer.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/http.h"
#include "engine/platform/input_queue.h"
#include "engine/platform/preferences.h"
#include "engine/platform/service_events.h"
#include "engine/platform/window_host.h"
#include "engine/render/graphics.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/scene.h"

namespace dovrask {
namespace {

using SteadyClock = std::chrono::steady_clock;

/// Measures the time between frames, and sleeps to keep to the target frame rate.
class Pacer {
public:
    float WaitForNextFrame() {
        if (const int rate = Application::TargetFrameRate(); rate > 0) {
            // Aiming at fixed instants lets a late frame be made up for, but never more than one.
            const auto period = SteadyClock::duration(std::chrono::seconds(1)) / rate;
            due = std::max(due + period, SteadyClock::now() - period);
            std::this_thread::sleep_until(due);
        }
        const auto previous = std::exchange(last, SteadyClock::now());
        return std::chrono::duration<float>(last - previous).count();
    }

private:
    SteadyClock::time_point last = SteadyClock::now();
    SteadyClock::time_point due = last;
};

/// Large buffers (pictures, meshes, the driver's copies of them) take pages of their own, which go back to the system
/// when they are let go. Left to itself the heap raises this threshold as soon as one of them is freed, and then keeps
/// the pages of every later one for the rest of the run.
[[maybe_unused]] const bool largeBuffersHaveTheirOwnPages = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;

// A player who started the game from the desktop sees no terminal, so the reason also comes in a window.
int Refuse(std::string_view problem) {
    Log::Error("{}", problem);
    WindowHost::ShowError(Resources::Project()["title"].text, std::string(problem));
    return EXIT_FAILURE;
}

}  // namespace

bool Engine::MountAssets() {
    return Resources::Mount(Application::ContentFolder() / "assets", "assets") && Resources::Project().IsMap();
}

void Engine::MountFixtures() {
    Resources::Mount(Application::ProgramFolder() / "test-assets", "tests/assets");
}

std::string Engine::OpenDataFolder(const std::filesystem::path& folder) {
    std::string unwritable = fmt::format("The data folder {} cannot be written.", folder.string());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const char* file : {"lock", "log.txt"}) {
        if (std::filesystem::is_directory(folder / file, error)) {
            return fmt::format("{} is a folder, where the game keeps a file of that name. Move it aside.",
                               (folder / file).string());
        }
    }

    // The lock is held until the process ends, however it ends.
    const int lock = open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) return unwritable;
    if (flock(lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return "The game is already running.";

    Application::SetDataFolder(folder);
    return Log::OpenFile(folder / "log.txt") && Preferences::Open(folder) ? "" : unwritable;
}

void Engine::Start(std::string_view scene) {
    Scene::Load(scene.empty() ? Resources::Project()["firstScene"].text : scene);
    Scene::LoadIfRequested();
}

void Engine::Step(float seconds, const std::function<void()>& draw) {
    Time::Advance(seconds);
    const bool hadFocus = Input::HasFocus();
    InputQueue::BeginFrame();
    if (Input::HasFocus() != hadFocus) LifeCycle::AnnounceFocus(!hadFocus);
    Http::Poll();
    ServiceEvents::RunPosted();

    LifeCycle::RunStarts();
    LifeCycle::RunUpdates();
    Routines::ResumeDue();
    LifeCycle::RunLateUpdates();
    Mixer::Update();
    if (draw) draw();
    Routines::ResumeAtEndOfFrame();
    LifeCycle::DestroyDoomed();
    // What was written behind the frames of a change of scene is on the disk before the next scene begins.
    Preferences::Settle(Scene::IsLoadRequested());
    Scene::LoadIfRequested();
}

void Engine::Stop() {
    Application::Quit();
    LifeCycle::DestroyEverything();
    Http::AbandonAll();
    ServiceEvents::Forget();
    Preferences::Close();
}

int Engine::RunInWindow(const std::function<std::string()>& prepare, const std::function<void()>& ready) {
    // Reaching the display, and then opening the window with its drawing context, take longer than anything else at
    // the start, and need none of the rest: the assets and the data folder are opened beside the first, and the sound
    // device beside the second. `prepare` runs between them, on this thread, for a process that it starts is told to
    // end when the thread that started it ends.
    std::string folder;
    auto settled = std::async(std::launch::async, [&folder] {
        if (!MountAssets())
            return std::string("The game's assets are missing. Start it with ./play, which bakes them.");
        folder = WindowHost::UserDataFolder(ToLower(Resources::Project()["title"].text));
        return folder.empty() ? "No data folder can be made under XDG_DATA_HOME or HOME." : OpenDataFolder(folder);
    });
    std::string problem;
    auto window = WindowHost::Connect(problem);
    if (std::string unsettled = settled.get(); !unsettled.empty()) {
        window.reset();
        return Refuse(unsettled);
    }
    if (prepare) {
        if (std::string unprepared = prepare(); !unprepared.empty()) {
            window.reset();
            return Refuse(unprepared);
        }
    }

    // The first frame would wait for the largest picture of the first scene to be decoded; it is decoded while the
    // window opens instead.
    std::vector<const ResourceFile*> named;
    if (const ResourceFile* first = Resources::Find(eResource::scenes, Resources::Project()["firstScene"].text))
        Resources::Named(Resources::Parsed(*first), eResource::textures, named);
    std::vector<TexturePtr> firstPictures;
    firstPictures.reserve(named.size());
    for (const ResourceFile* file : named) firstPictures.push_back(Texture::Find(file->key));
    const std::string& title = Resources::Project()["title"].text;
    auto sound = std::async(std::launch::async, Mixer::OpenDevice);
    Graphics::DecodeSoon(firstPictures);
    if (window) problem = window->Open(title);
    sound.get();
    if (!problem.empty()) {
        // What `prepare` began is seen through all the same, as it was when it ran to its end before the window.
        window.reset();
        if (ready) ready();
        Mixer::CloseDevice();
        return Refuse(problem);
    }

    Random::Seed(std::random_device()());
    Graphics::Start();
    if (ready) ready();
    Start();
    for (Pacer pacer; !Application::IsQuitting();) {
        const float seconds = pacer.WaitForNextFrame();
        window->PumpEvents();
        Step(seconds, Graphics::DrawFrame);
        window->Present();
    }
    Stop();
    Mixer::CloseDevice();
    Graphics::Stop();
    // A last message waits for the player, and must not leave the game's window up behind it, deaf to being closed
    // and to the signals that end the game.
    window.reset();
    if (!Scene::Refusal().empty()) return Refuse(Scene::Refusal());
    // The game has said so on screen, but the window has closed now.
    if (Preferences::LastFault() != Preferences::Fault::none) {
        WindowHost::ShowError(title, fmt::format("The last changes to your career could not be saved in {}. They are "
                                                 "lost; what was saved before is kept.",
                                                 folder));
    }
    return EXIT_SUCCESS;
}

}  // namespace dovrask
