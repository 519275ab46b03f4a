#include "playtest/session.h"

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "app/types.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/engine.h"
#include "engine/platform/application.h"
#include "engine/platform/http.h"
#include "engine/platform/preferences.h"
#include "engine/render/graphics.h"
#include "shop/standin/stand_in_ads.h"

namespace dovrask {
namespace {

/// Appends "writing DIGEST" before each write of the store and "written DIGEST" after one that succeeded, each with
/// one call of the system, so that a killed game leaves every line that it finished. A write that goes on beside the
/// game is over after the values have changed again, so the digest is that of what was being written.
void KeepJournal(const std::filesystem::path& file) {
    const int journal = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (journal < 0) throw StepFailed("the journal cannot be written");
    Preferences::WatchWrites([journal, writing = std::string()](bool written) mutable {
        if (!written) writing = StoreDigest();
        const std::string line = fmt::format("{} {}\n", written ? "written" : "writing", writing);
        if (write(journal, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            throw StepFailed("the journal cannot be written");
    });
}

}  // namespace

std::string StoreDigest() {
    std::uint64_t sum = 14695981039346656037u;
    const auto add = [&sum](std::string_view text) {
        for (const char c : text) sum = (sum ^ static_cast<unsigned char>(c)) * 1099511628211u;
        sum = (sum ^ 0xff) * 1099511628211u;
    };
    for (const std::string& key : Preferences::Keys()) {
        add(key);
        add(Preferences::Show(key));
    }
    return fmt::format("{:016x}", sum);
}

Session::Session(const Options& options) : options(options) {
    if (options.printLog) Log::SetConsoleLevel(eLogLevel::info);
    RegisterAllTypes();
    if (!Engine::MountAssets()) throw StepFailed("the game's assets are missing");
    Engine::MountFixtures();
    if (const std::string problem = Engine::OpenDataFolder(options.dataFolder); !problem.empty())
        throw StepFailed(problem);
    if (!options.journal.empty()) KeepJournal(options.journal);

    Platform::Select(options.profile);
    host.display.resolution = options.size;
    Random::Seed(options.seed);
    Clock::Set(options.date);
}

void Session::Start(std::string_view scene) {
    if (std::exchange(started, true)) return;
    if (!askAboutAds && !Preferences::HasKey(AdConsentWindow::kAnswerKey))
        Preferences::SetInt(AdConsentWindow::kAnswerKey, 0);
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
        // A server answers in real time: while it is asked, the game's seconds are real ones, as a player has them.
        if (Http::IsWaiting()) std::this_thread::sleep_until(begun + std::chrono::duration<float>(kStep));
        ++framesDone;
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
