#pragma once

#include <functional>

namespace dovrask {

/// Services outside the game (an ad network, a store, a consent form) may answer from threads of their own and at any
/// moment. They post what happened here, and the game acts on it at the beginning of the next frame, on the main
/// thread, before any update.
class ServiceEvents {
public:
    /// From any thread.
    static void Post(std::function<void()> event);
    /// Runs what was posted before this call, in the order posted; what those post waits for the next frame.
    static void RunPosted();
    /// Drops whatever waits.
    static void Forget();
};

}  // namespace dovrask
