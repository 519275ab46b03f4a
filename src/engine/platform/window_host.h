#pragma once

#include <memory>

#include "engine/platform/host.h"

namespace dovrask {

/// A real window with an OpenGL ES 3 context, and the input devices round it.
class WindowHost : public Host {
public:
    /// Reaches the display. If there is none, gives none and a sentence for the player.
    static std::unique_ptr<WindowHost> Connect(std::string& problem);

    /// The user's folder for a program's data, by the XDG rules. Empty if it cannot be made.
    static std::string UserDataFolder(const std::string& program);
    /// A message window of its own, which needs no renderer. Does nothing where there is no display.
    static void ShowError(const std::string& title, const std::string& text);

    /// Opens the window with its drawing context as the stored display settings say: empty, or a sentence for the
    /// player.
    virtual std::string Open(const std::string& title) = 0;
    /// Hands what has happened to `InputQueue`. Closing the window, SIGINT and SIGTERM quit the application.
    virtual void PumpEvents() = 0;
    virtual void Present() = 0;
};

}  // namespace dovrask
