#pragma once

#include <vector>

#include "engine/core/geometry.h"

namespace dovrask {

enum class eOrientation { unknown, portrait, portraitUpsideDown, landscapeLeft, landscapeRight };

struct Resolution {
    int width = 0;
    int height = 0;

    auto operator<=>(const Resolution&) const = default;
};

/// How the game is shown. It is stored, and holds at the next start.
struct DisplaySettings {
    Resolution resolution;
    bool fullScreen = false;
    int monitor = 0;

    bool operator==(const DisplaySettings&) const = default;
};

/// The game's window and the monitors. Sizes are drawable pixels.
class Screen {
public:
    static int Width();
    static int Height();
    static Vec2 Size() { return {Width(), Height()}; }
    static Rect SafeArea() { return {{}, Size()}; }
    /// 0 on the desktop, so that layouts are the same on every monitor.
    static float Dpi();
    /// 0 when the monitor does not tell.
    static int RefreshRate();

    static DisplaySettings Settings();
    static void Apply(const DisplaySettings& settings);
    static int MonitorCount();
    /// Smallest first, each size once.
    static std::vector<Resolution> Resolutions(int monitor);

    static void SetCursorVisible(bool visible);
    static void ConfineCursor(bool confined);
    static void KeepAwake(bool awake);

    /// How the device is held, and how the picture is turned.
    static eOrientation DeviceOrientation();
    static eOrientation Orientation();
    static void SetOrientation(eOrientation orientation);
};

}  // namespace dovrask
