#include "playtest/session.h"

#include <chrono>

#include "app/types.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/engine.h"
#include "engine/platform/application.h"
#include "engine/render/graphics.h"

namespace dovrask {

Session::Session(const Options& options) : options(options) {
    if (options.printLog) Log::SetConsoleLevel(eLogLevel::info);
    RegisterAllTypes();
    if (!Engine::MountAssets()) throw StepFailed("the game's assets are missing");
    Engine::MountFixtures();
    if (const std::string problem = Engine::OpenDataFolder(options.dataFolder); !problem.empty())
        throw StepFailed(problem);

    Platform::Select(options.profile);
    host.display.resolution = options.size;
    Random::Seed(options.seed);
    Clock::Set(options.date);
}

void Session::Start(std::string_view scene) {
    if (std::exchange(started, true)) return;
    Engine::Start(scene);
    CheckLog();
}

void Session::Quit() {
    Engine::Stop();
    CheckLog();
}

void Session::Step(int frames) {
    Start();
    for (int i = 0; i < frames && !Application::IsQuitting(); ++i) {
        const auto begun = std::chrono::steady_clock::now();
        if (drawEachFrame) {
            Engine::Step(kStep, [this] {
                canvas->DrawFrame();
                Graphics::Finish();
            });
        } else {
            Engine::Step(kStep);
        }
        if (frameWatch)
            frameWatch(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count());
        CheckLog();
    }
}

bool Session::WaitUntil(const std::function<bool()>& condition, float seconds) {
    for (int frames = RoundToInt(seconds / kStep); !condition(); --frames) {
        if (frames <= 0) return false;
        Step();
    }
    return true;
}

// Drawing takes no game time, so that a script runs the same with and without its pictures.
Image Session::TakePicture() {
    if (!canvas) canvas.emplace();
    canvas->DrawFrame();
    CheckLog();
    return Graphics::ReadScreen();
}

void Session::WatchFrames(std::function<void(double)> watch, bool draw) {
    if (draw && !canvas) canvas.emplace();
    frameWatch = std::move(watch);
    drawEachFrame = draw;
}

bool Session::HasLogged(std::string_view part) const {
    return std::ranges::any_of(log, [part](const std::string& line) { return Contains(line, part); });
}

void Session::Hear(eLogLevel level, std::string_view line) {
    log.emplace_back(line);
    const auto announces = [line](const std::string& part) { return Contains(line, part); };
    if (level == eLogLevel::error && !firstError && std::ranges::none_of(allowedErrors, announces)) firstError = line;
}

void Session::CheckLog() const {
    if (firstError) throw StepFailed("the game logged an error: " + *firstError);
}

}  // namespace dovrask
