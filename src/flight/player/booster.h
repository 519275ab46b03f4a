#pragma once

#include <utility>

#include "engine/core/math.h"

namespace dovrask {

/// The heat of the engine's emergency power. Held to the end it locks until it has cooled.
class Booster {
public:
    enum class eAnswer { ignored, spent, boosting };

    /// Counts once for each moment of game time. `endurance` is the plane's `overdrive`.
    eAnswer Press(float now, float dt, int endurance, float throttle);
    void Cool(float dt, int endurance);
    bool WasPressedSince(float time) const { return lastAccTime >= time; }

    float accTime = 0;  // the heat, from 0 to 1

private:
    float lastAccTime = -kInfinity;
    bool autoStopAccelerate = false;
};

}  // namespace dovrask
