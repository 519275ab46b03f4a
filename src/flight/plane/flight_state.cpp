/*
 * Turns the stick and throttle into attitude and speed, one time step at a time, without moving
 * anything itself. The caller runs Rotate or FallDown first and then Propel, which needs the climb
 * of the new attitude and lets turnMul and newTrottle drift back to normal.
 */
#include "flight/plane/flight_state.h"

namespace dovrask {
namespace {

constexpr float kPitchAuthority = 1.6f;
/// Stick beyond this counts double, and costs speed.
constexpr float kHardTurn = 0.65f;
constexpr float kLeastSpeed = 20;

}  // namespace

void FlightState::Rotate(float height, float dt) {
    Vec2 stick = std::exchange(joystick, {});
    const auto agility = static_cast<float>(turnSpeed);
    if (height > maxH) {
        stick.y = std::max(stick.y, 0.0f);
        pitch += 2 * (pitch / -45) * dt * agility;
    }

    const float rate = turnMul * agility;
    const float excess = stick.x - Clamp(stick.x, -kHardTurn, kHardTurn);
    changeDir = {rate * stick.y * kPitchAuthority, -rate * stick.x};
    pitch += changeDir.x * dt;
    heading += (changeDir.y - rate * excess) * dt;
    roll -= 0.2f * rollSpeed * dt * (roll - 5 * rollSpeed * stick.x);
    if (excess != 0 && newTrottle > 0.7f) newTrottle -= 2 * dt;
}

void FlightState::FallDown(float dt) {
    const auto agility = static_cast<float>(turnSpeed);
    if (pitch < 70 || pitch > 90) pitch += dt * agility;
    roll += dt * agility * 20;
}

void FlightState::Propel(float climb, float dt) {
    turnMul = Lerp(turnMul, kFullTurn, dt);

    const float cruise = trottle * static_cast<float>(std::max(maxSpeed, 1));
    // Speed settles where thrust equals drag, at cruise * sqrt(1 - climb): with a cruise of 100
    // that is 100 in level flight and about 71 at a climb of 0.5.
    speed = std::max(speed + dt * (cruise * (1 - climb) - speed * speed / cruise), kLeastSpeed);
    trottle += dt * (newTrottle - trottle);
    newTrottle += 2 * dt * (1 - newTrottle);
}

}  // namespace dovrask
