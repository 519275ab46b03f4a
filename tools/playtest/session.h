#pragma once

#include <atomic>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/host.h"
#include "engine/platform/offscreen.h"
#include "engine/render/texture.h"
#include "foundation/platform/platform.h"
#include "playtest/script.h"

namespace dovrask {

struct Options {
    std::filesystem::path dataFolder;
    eProfile profile = eProfile::desktop;
    Resolution size{1280, 720};
    int seed = 1;
    DateTime date{2025, 6, 2, 12};
    bool printLog = false;
    std::filesystem::path journal;  // of the store's writes
};

/// Sums up every key and value in the store.
std::string StoreDigest();

/// One run of the game, from its start to its quit, off screen and at a fixed step.
class Session {
public:
    static constexpr float kStep = 1.0f / 60;

    explicit Session(const Options& options);

    /// Starts the game if it has not started. Until then a script can prepare the store and the machine.
    void Start(std::string_view scene = "");
    bool HasStarted() const { return started; }
    void Quit();
    /// Leaves the consent to ads unanswered when the game starts, for the game to ask.
    bool askAboutAds = false;

    /// Fails on an error in the log that the script has not announced.
    void Step(int frames = 1);
    void Wait(float seconds) { Step(RoundToInt(seconds / kStep)); }
    /// False if it did not come true in time.
    bool WaitUntil(const std::function<bool()>& condition, float seconds);

    Image TakePicture();
    /// May be read from any thread.
    long FramesDone() const { return framesDone; }
    /// From now on `watch` hears how long each frame took in all, in milliseconds, and with `draw` each is drawn too.
    void WatchFrames(std::function<void(double milliseconds)> watch, bool draw);

    void AllowError(std::string part) { allowedErrors.push_back(std::move(part)); }
    bool HasLogged(std::string_view part) const;

    const Options options;
    Host host;

private:
    void Hear(eLogLevel level, std::string_view line);
    void CheckLog() const;

    std::vector<std::string> log;
    std::vector<std::string> allowedErrors;
    std::optional<std::string> firstError;
    Log::Subscription listening{[this](eLogLevel level, std::string_view line) { Hear(level, line); }};
    std::optional<Offscreen> canvas;
    std::function<void(double)> frameWatch;
    bool drawEachFrame = false;
    bool started = false;
    std::atomic<long> framesDone = 0;
};

}  // namespace dovrask
