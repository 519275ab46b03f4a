// The figures of the whole game: the real scenes, reached as a player reaches them, drawn at 1280 x 720.

#include <chrono>
#include <fstream>
#include <numeric>

#include <sys/wait.h>
#include <unistd.h>

#include "bench/figures.h"
#include "engine/core/strings.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "flight/effects/fx_manager.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_steering.h"
#include "flight/sound/radio.h"
#include "missions/generation/mission_generator.h"
#include "playtest/bot.h"
#include "playtest/commands.h"
#include "ui/fade.h"

namespace dovrask {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

double MillisecondsSince(SteadyClock::time_point begun) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - begun).count();
}

/// The processor time that this thread has spent so far, which the machine's load moves far less than the wall time.
double ProcessorMilliseconds() {
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return static_cast<double>(spent.tv_sec) * 1e3 + static_cast<double>(spent.tv_nsec) / 1e6;
}

fs::path MakeDataFolder() {
    std::string folder = fs::temp_directory_path() / "dovrask-bench-XXXXXX";
    if (!mkdtemp(folder.data())) throw StepFailed("no temporary data folder can be made");
    return folder;
}

/// A figure's value from the status file of this process, in MiB.
double ResidentMiB(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return static_cast<double>(Words(line.substr(field.size() + 1)).Number()) / 1024;
    }
    return 0;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(values.size() - 1));
    std::ranges::nth_element(values, at);
    return *at;
}

/// A run of the game with a data folder of its own, driven by play scripts.
class Game {
public:
    Game() : folder(MakeDataFolder()), session(Options{.dataFolder = folder}) { Draw(true); }
    ~Game() {
        session.Quit();
        fs::remove_all(folder);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// One line of a play script. A failing step ends the figure.
    void Do(const std::string& line) {
        if (!Run(BENCH_SCRIPTS, line)) std::exit(EXIT_FAILURE);
    }
    /// A script of the bench's folder.
    void Play(const fs::path& script) {
        if (!TryToPlay(script)) std::exit(EXIT_FAILURE);
    }
    /// False if a step failed.
    bool TryToPlay(const fs::path& script) {
        return ReadScript(fs::path(BENCH_SCRIPTS) / script,
                          [this](const std::string& place, const std::string& line) { return Run(place, line); });
    }

    /// Whether frames are drawn, as they are from the start. Either way their times are kept, from now on.
    void Draw(bool drawing) {
        Clear();
        session.WatchFrames(
            [this](double milliseconds) {
                frames.push_back(milliseconds);
                const double spent = ProcessorMilliseconds();
                processor.push_back(spent - std::exchange(processorSoFar, spent));
            },
            drawing);
    }
    /// Forgets the frames so far.
    void Clear() {
        frames.clear();
        processor.clear();
        processorSoFar = ProcessorMilliseconds();
    }

    /// From the click in the briefing to the flight, with the fades over.
    void TakeOff() {
        Do("click Briefing/Page/Start");
        if (!session.WaitUntil([] { return Scene::Is("mission") && PlaneSteering::GetPlane() && !Fade::IsFadingIn(); },
                               60))
            std::exit(EXIT_FAILURE);
    }

    /// The time of each frame drawn, in milliseconds. Every frame is drawn, as in the window.
    std::vector<double> frames;
    /// The main thread's processor time of each, with whatever ran between it and the one before.
    std::vector<double> processor;

private:
    bool Run(const std::string& place, const std::string& line) {
        try {
            Words words(line);
            RunCommand(session, words);
            return true;
        } catch (const StepFailed& failure) {
            fmt::print(stderr, "{}: {}: {}\nOn the screen:\n", place, line, failure.what());
            Words texts("print texts");
            RunCommand(session, texts);
            return false;
        }
    }

    fs::path folder;
    double processorSoFar = 0;

public:
    Session session;
};

/// The longest frame of the second after `cause`, and the most processor time that the main thread spent on one of
/// them, in milliseconds. In the game the cause is called in a frame's logic, so what it takes outside the frames that
/// it steps itself counts in the first frame after it.
void WorstFrameAfter(benchmark::State& state, Game& game, const std::string& name, const std::function<void()>& cause) {
    game.Clear();
    const auto begun = SteadyClock::now();
    cause();
    const double outside = MillisecondsSince(begun) - std::accumulate(game.frames.begin(), game.frames.end(), 0.0);
    const size_t first = game.frames.size();
    game.session.Wait(1);
    game.frames.at(first) += outside;
    state.counters[name + "_worst_ms"] = std::ranges::max(game.frames);
    state.counters[name + "_worst_cpu_ms"] = std::ranges::max(game.processor);
}

/// Half a minute of fighting, from the end of the fade.
void MissionFrames(benchmark::State& state, const char* briefing, const std::string& name) {
    for (auto _ : state) {
        Game game;
        game.Play(briefing);
        game.TakeOff();
        game.frames.clear();
        Fly(game.session, 30);
        state.counters[name + "_ms"] = Percentile(game.frames, 0.5);
        state.counters[name + "_p99_ms"] = Percentile(game.frames, 0.99);
        state.counters[name + "_draw_calls"] = Graphics::LastFrame().drawCalls;
    }
}

GAME_FIGURE(mission_frame_ms) {
    MissionFrames(state, "briefing.play", "mission_frame");
}

GAME_FIGURE(mission_frame_low_ms) {
    MissionFrames(state, "briefing_low.play", "mission_frame_low");
}

int PlanesInTheAir() {
    return static_cast<int>(Scene::FindAll<PlaneBody>().size());
}

/// The mission of mission_frame_ms with three more squadrons of enemy fighters sent in: more planes in the air than any
/// mission has. Its logic is measured undrawn, then its frames drawn.
GAME_FIGURE(battle_frame_p99_ms) {
    for (auto _ : state) {
        Game game;
        game.Play("briefing.play");
        game.TakeOff();
        for (int squadron = 0; squadron < 3; ++squadron) MissionGenerator::SpawnSecondaryFighters(8);
        Fly(game.session, 20);
        state.counters["battle_planes"] = PlanesInTheAir();

        game.frames.clear();
        Fly(game.session, 20);
        state.counters["battle_frame_ms"] = Percentile(game.frames, 0.5);
        state.counters["battle_frame_p99_ms"] = Percentile(game.frames, 0.99);
        state.counters["battle_draw_calls"] = Graphics::LastFrame().drawCalls;
        state.counters["battle_triangles"] = Graphics::LastFrame().triangles;

        game.Draw(false);
        Fly(game.session, 20);
        state.counters["battle_logic_ms"] = Percentile(game.frames, 0.5);
        state.counters["battle_logic_p99_ms"] = Percentile(game.frames, 0.99);
        state.counters["battle_logic_frames"] = static_cast<double>(game.frames.size());
        state.counters["battle_planes_at_end"] = PlanesInTheAir();
    }
}

/// The frames from the click to the flight, but for those in which a fade darkens or clears the screen. The frames
/// held black between them count, for the world is built behind them. Beside it, the main thread's processor time in
/// the same frames.
GAME_FIGURE(mission_load_ms) {
    for (auto _ : state) {
        Game game;
        game.Play("briefing.play");
        double loading = 0, fading = 0, processor = 0, processorSoFar = ProcessorMilliseconds();
        game.session.WatchFrames(
            [&](double milliseconds) {
                const bool fades = Fade::IsFadingOut() || (Fade::IsFadingIn() && Fade::GetVal() < 1);
                (fades ? fading : loading) += milliseconds;
                const double spent = ProcessorMilliseconds();
                if (!fades) processor += spent - processorSoFar;
                processorSoFar = spent;
            },
            true);
        game.TakeOff();
        state.counters["mission_load_ms"] = loading;
        state.counters["mission_load_fading_ms"] = fading;
        state.counters["mission_load_cpu_ms"] = processor;
    }
}

/// The worst frame after the first of each, and the median of the frames before them.
GAME_FIGURE(first_explosion_worst_ms) {
    for (auto _ : state) {
        Game game;
        game.Play("briefing.play");
        game.TakeOff();
        game.Clear();
        Fly(game.session, 5);
        state.counters["stall_flight_median_ms"] = Percentile(game.frames, 0.5);
        state.counters["stall_flight_median_cpu_ms"] = Percentile(game.processor, 0.5);
        WorstFrameAfter(state, game, "first_explosion", [] {
            const Transform& plane = PlaneSteering::GetPlane()->transform();
            FX_Manager::Get(eFX::planeExplosion, plane.Position() + plane.Forward() * 120.0f);
        });
        // The plane flies through the explosion's smoke in the seconds after it, whose frames the radio's would be.
        game.session.Wait(3);
        WorstFrameAfter(state, game, "first_radio", [] { Radio::Message(eRadio::enemyFightersApproaching); });
        WorstFrameAfter(state, game, "first_window", [&] { game.Do("key Escape"); });
    }
}

/// The worst frame of the menu's first second, after the one that shows it, which the launch counts, and the median
/// frame of the two seconds after it. The menu opens behind a fade held black, in which the world's reflections are
/// taken; `first_menu_black_ms` is the time from that first frame until the black begins to clear, and
/// `first_menu_held_worst_ms` the worst frame held black but the last, which draws all that the menu first shows.
GAME_FIGURE(first_menu_worst_ms) {
    for (auto _ : state) {
        Game game;
        game.session.Start();
        while (!Scene::Is("menu")) game.session.Step();
        game.session.Step();
        game.Clear();
        while (Fade::GetVal() >= 1 && game.frames.size() < 60) game.session.Step();
        // The last frame stepped is the first that clears.
        const auto black = game.frames.end() - 1;
        state.counters["first_menu_black_ms"] = std::accumulate(game.frames.begin(), black, 0.0);
        state.counters["first_menu_held_worst_ms"] = *std::max_element(game.frames.begin(), black - 1);
        state.counters["first_menu_held_worst_cpu_ms"] =
            *std::max_element(game.processor.begin(), game.processor.begin() + (black - 1 - game.frames.begin()));
        game.session.Step(60 - static_cast<int>(game.frames.size()));
        state.counters["first_menu_worst_ms"] = std::ranges::max(game.frames);
        state.counters["first_menu_worst_cpu_ms"] = std::ranges::max(game.processor);
        game.Clear();
        game.session.Wait(2);
        state.counters["stall_menu_median_ms"] = Percentile(game.frames, 0.5);
        state.counters["stall_menu_median_cpu_ms"] = Percentile(game.processor, 0.5);
    }
}

/// Memory from the first mission's return to the base to the last's. The base, the take-off and the first seconds of
/// each flight are drawn; the rest of the flight, which would take long to draw, is played undrawn.
GAME_FIGURE(rss_growth_mib) {
    for (auto _ : state) {
        Game game;
        game.Play("base.play");
        double first = 0;
        int flown = 0;
        for (; flown < 30; ++flown) {
            if (!game.TryToPlay("next_mission.play")) break;
            game.Draw(false);
            game.Play("abort.play");
            game.Draw(true);
            game.Play("home.play");
            if (flown == 0) first = ResidentMiB("VmRSS");
        }
        state.counters["rss_growth_mib"] = ResidentMiB("VmRSS") - first;
        state.counters["rss_growth_missions"] = flown;
        state.counters["peak_rss_mib"] = ResidentMiB("VmHWM");
    }
}

}  // namespace

int SignalMenuShown(int pipe) {
    Game game;
    game.session.Start();
    while (!Scene::Is("menu")) game.session.Step();
    game.session.Step();
    return write(pipe, "+", 1) == 1 ? EXIT_SUCCESS : EXIT_FAILURE;
}

namespace {

/// A new process of the game, from its start to the first frame of the menu.
GAME_FIGURE(launch_ms) {
    for (auto _ : state) {
        int shown[2];
        if (pipe(shown) != 0) std::exit(EXIT_FAILURE);
        const auto begun = SteadyClock::now();
        if (fork() == 0) {
            close(shown[0]);
            const std::string pipe = std::to_string(shown[1]);
            execl("/proc/self/exe", "bench", "--launch", pipe.c_str(), nullptr);
            std::exit(EXIT_FAILURE);
        }
        close(shown[1]);
        char signal = 0;
        const bool reached = read(shown[0], &signal, 1) == 1;
        state.counters["launch_ms"] = reached ? MillisecondsSince(begun) : -1;
        close(shown[0]);
        int status = 0;
        wait(&status);
    }
}

}  // namespace
}  // namespace dovrask
