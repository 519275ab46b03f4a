#pragma once

#include "engine/core/math.h"

namespace dovrask {

/// Turns keys, mouse, pad, touch joystick or tilt into the player's stick.
class StickInput {
public:
    enum class eWait { nothing, mouseInCenter, booster };

    void Start();
    /// Settles on a way of steering, and says what the player must do before it takes effect.
    eWait ChooseDevice();
    Vec2 Read();
    bool IsFromController() const { return inputFromController; }

    /// Takes the way the device is held now as level, for the rest of the run.
    static void CallibrateAccelerometer();
    static bool CanTilt();
    static bool IsMouseInCenter();

private:
    Vec2 ReadTilt();

    static inline bool changedAccZero = false;
    static inline float accZero = -0.7f;

    bool inputFromController = false;
    float lastControllerFlyTime = 0;
    Vec3 inputAcceleration;
};

}  // namespace dovrask
