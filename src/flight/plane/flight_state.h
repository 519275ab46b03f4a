#pragma once

#include <utility>

#include "engine/core/math.h"

namespace dovrask {

/// The arcade flight model: a stick and a throttle turned into attitude and speed, with no lift and no stall. Stick x
/// turns left and stick y pushes the nose down; pitch is positive nose down.
struct FlightState {
    static constexpr float maxH = 900;
    static constexpr float kFullTurn = 5;

    /// Uses up the stick.
    void Rotate(float height, float dt);
    /// The spin of a plane that has been shot down.
    void FallDown(float dt);
    /// Settles speed, throttle and agility; `climb` is the height gained over a unit of flight.
    void Propel(float climb, float dt);
    /// The bank that is shown, positive with the right wing up.
    float Bank() const { return Clamp(roll * rollSpeed * 1.3f / 12, -90, 90); }

    /// 1 is cruise. Like `SlowTurn`, it wears off unless it is renewed every frame.
    void SetTrottle(float wanted) { newTrottle = Clamp(wanted, 0.4f, 2); }
    void SetMinTrottle(float cap) { SetTrottle(std::min(newTrottle, cap)); }
    float GetTrottle() const { return trottle; }
    void SlowTurn(float share) { turnMul = kFullTurn * share; }
    /// The stick that brings the nose back to the horizon; a higher `ease` does it more gently.
    float LevellingStick(float ease = 25) const { return pitch / -ease; }

    int maxSpeed = 100;
    int turnSpeed = 2;
    float rollSpeed = 8;

    float speed = 0;
    float pitch = 0;
    float heading = 0;
    float roll = 0;
    Vec2 changeDir;  // degrees a second of pitch and of heading

    Vec2 joystick;
    float trottle = 1;
    float newTrottle = 1;
    float turnMul = kFullTurn;
};

}  // namespace dovrask
