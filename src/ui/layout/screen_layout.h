#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/object.h"

namespace dovrask {

/// Shrinks its object on a screen taller than a phone's, and publishes the factor as `MUI_data::scale`.
class MUI_setup_Scaler final : public Component {
public:
    /// A device that the tester tools can pretend to be.
    struct TestResolutionConfig {
        std::string_view screenshotName;
        int width;
        int height;
        int dpi;
        bool PC;
    };

    static constexpr std::array<TestResolutionConfig, 9> testResolutions{{
        {"iOS_5.5-Inch", 2208, 1242, 401, false},
        {"iOS_6.5-Inch", 2688, 1242, 458, false},
        {"iOS_12.9-Inch", 2732, 2048, 264, false},
        {"Android_GalaxyS7", 2560, 1440, 577, false},
        {"Android_Nexus7tablet", 1920, 1200, 323, false},
        {"Android_Nexus10tablet", 2560, 1600, 300, false},
        {"Amazon_KindleFire", 1920, 1200, 234, false},
        {"PC_FullHD", 1920, 1080, 0, true},
        {"OSX", 2560, 1600, 0, true},
    }};
    static inline int currTestResolutionsIndex = -1;

    static void Describe(TypeBuilder<MUI_setup_Scaler>& type);

    static float ScaleFor(const Vec2& screenSize, float dpi);
    void UpdateScale();

private:
    void WhenCreated() override;
    void Update() override;

    bool updateOnAwake = true;
    std::optional<Vec3> myScale;
    Vec2 scaledFor;
};

/// Spreads its object's x, authored for a 4:3 screen, with the real one. At an edge it also keeps to the safe area.
class MUI_setup_Anchor final : public Component {
public:
    static void Describe(TypeBuilder<MUI_setup_Anchor>& type);

    /// Moves it to the opposite side of the screen for good.
    void Mirror();

    bool hideOnStart = true;  // its own renderer, which is only a marker

private:
    void WhenCreated() override;
    void Update() override;
    void Place();

    Vec3 localPos;
    int anchorX = 0;
    Vec2 placedFor;
    Rect currSafeArea;
};

/// Shrinks a window that is too large for the screen, so that it can be laid out for the desktop and still fit a phone.
class FitToScreen final : public Component {
public:
    static void Describe(TypeBuilder<FitToScreen>& type);

private:
    void WhenEnabled() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();

    Vec2 size{1};
    float factor = 1;
};

/// Holds windows that outlive scenes, and keeps them just in front of the interface camera of whichever scene is
/// loaded, so that they cover every other window and take the clicks behind them. Only the fade is nearer.
class InFrontOfInterface final : public Component {
public:
    static void Describe(TypeBuilder<InFrontOfInterface>& type);

private:
    void WhenCreated() override { object().Persist(); }
    void WhenEnabled() override { Place(); }
    void LateUpdate() override { Place(); }
    void Place();

    float distance = 12;  // from the camera: nearer than the message box, and room for windows stacked before it
};

/// Mirrors groups of the flight interface for a player who holds the device the other way.
class SwitchInterfaceSides final : public Component {
public:
    static void Describe(TypeBuilder<SwitchInterfaceSides>& type);

    static bool IsCheckSwitchSides();

private:
    void WhenStarted() override { Run(Mirror()); }
    Routine Mirror();

    std::vector<Ref<Object>> tran;
};

}  // namespace dovrask
