#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace dovrask {

/// Start-up, the frame and shut-down: the same for the game's window, for play scripts and for tests.
class Engine {
public:
    /// Indexes the baked assets that lie beside the program. False if they are missing.
    static bool MountAssets();
    /// Adds the scenes and templates that only tests use.
    static void MountFixtures();

    /// Claims the folder and opens the log and the store in it. Gives a sentence for the player if it cannot.
    [[nodiscard]] static std::string OpenDataFolder(const std::filesystem::path& folder);

    /// Loads the scene that project.yaml names, or the one given.
    static void Start(std::string_view scene = "");
    /// One frame, so many real seconds after the last. It is drawn only if `draw` is given.
    static void Step(float seconds, const std::function<void()>& draw = nullptr);
    /// Destroys every object through its hooks, and writes the store.
    static void Stop();

    /// Plays in a window until the player quits. Gives the program's exit status. `prepare` runs once the data folder
    /// and the log are open, before the window, and gives a sentence for the player if the game cannot go on; `ready`
    /// runs once the window can be drawn in, before the first scene, so that what `prepare` began goes on meanwhile,
    /// and also when the window cannot be opened.
    static int RunInWindow(const std::function<std::string()>& prepare = nullptr,
                           const std::function<void()>& ready = nullptr);
};

}  // namespace dovrask
