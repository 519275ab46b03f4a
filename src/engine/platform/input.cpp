/*
 * Turns raw device events into a picture of input that holds still for a frame. The `InputQueue`
 * methods queue closures, and `BeginFrame` runs them in order against the shared `state`, which
 * the getters of `Input` read. A closure that returns false cannot take effect yet: it and all
 * behind it stay for the next frame. Rumble goes the other way, from `Rumble` straight to the
 * host, and `BeginFrame` stops it when its time is up.
 */
#include "engine/platform/input.h"

#include <functional>
#include <map>

#include "engine/core/time.h"
#include "engine/platform/host.h"
#include "engine/platform/input_queue.h"

namespace dovrask {
namespace {

constexpr float kWheelNotch = 0.12f;

struct Motors {
    Vec2 strength;
    Vec2 until;
};

struct State {
    Buttons<eKey> keys;
    std::string typed;
    Buttons<eMouseButton> mouse;
    Vec2 mousePosition;
    // Set once a button event has been tried in this frame. Later pointer moves then wait, so the
    // position stays that of the click.
    bool mouseButtonChanged = false;
    float wheel = 0;
    std::vector<Touch> touches;
    Vec3 acceleration;
    std::vector<Gamepad> pads;
    std::map<int, Motors> motors;
    bool focused = true;
} state;

// Each takes effect and says so, or must wait for the next frame.
std::vector<std::function<bool()>> events;

// For effects that can happen at once: the comma operator makes the result true, so they never
// hold up the queue.
template <class Effect>
void Post(Effect effect) {
    events.emplace_back([effect] { return effect(), true; });
}

Gamepad* FindPad(int id) {
    const auto found = std::ranges::find(state.pads, id, &Gamepad::id);
    return found == state.pads.end() ? nullptr : &*found;
}

bool IsOver(const Touch& touch) {
    return touch.phase == eTouchPhase::ended || touch.phase == eTouchPhase::canceled;
}

// False while this frame still has to show the finger's start or end: a move right after a start
// waits a frame. An unknown finger is ignored unless it begins.
bool MoveFinger(int id, eTouchPhase phase, const Vec2& position) {
    const auto touch = std::ranges::find(state.touches, id, &Touch::id);
    if (touch == state.touches.end()) {
        if (phase == eTouchPhase::began) state.touches.push_back({id, phase, position});
        return true;
    }
    if (touch->phase == eTouchPhase::began || IsOver(*touch)) return false;
    touch->phase = phase == eTouchPhase::began ? eTouchPhase::moved : phase;
    // Moves within a frame add up: x going from 10 to 14 to 20 gives a delta of 4 + 6 = 10.
    touch->delta += position - touch->position;
    touch->position = position;
    return true;
}

void StopSpentMotors() {
    for (auto& [pad, motors] : state.motors) {
        // The comparison gives 1 for a motor with time left, else 0: strengths (0.5, 1) ending at
        // 2 and 5 become (0, 1) at time 3.
        const Vec2 running = motors.strength * Vec2(glm::greaterThan(motors.until, Vec2(Time::UnscaledNow())));
        if (running != motors.strength) Host::Current().DriveMotors(pad, motors.strength = running);
    }
}

}  // namespace

const Buttons<eKey>& Input::Keys() {
    return state.keys;
}
std::string Input::KeyLabel(eKey key) {
    return Host::Current().KeyLabel(key);
}
const std::string& Input::TypedText() {
    return state.typed;
}
const Buttons<eMouseButton>& Input::Mouse() {
    return state.mouse;
}
Vec2 Input::MousePosition() {
    return state.mousePosition;
}
float Input::Wheel() {
    return state.wheel;
}
std::span<const Touch> Input::Touches() {
    return state.touches;
}
Vec3 Input::Acceleration() {
    return state.acceleration;
}
std::span<const Gamepad> Input::Gamepads() {
    return state.pads;
}
bool Input::HasFocus() {
    return state.focused;
}

void Input::Rumble(int padId, int motor, float strength, float seconds) {
    const Gamepad* pad = FindPad(padId);
    // At most two motors, as `Motors` keeps them in a `Vec2`.
    if (!pad || motor < 0 || motor >= std::min(pad->motors, 2)) return;
    Motors& motors = state.motors[padId];
    motors.strength[motor] = Clamp01(strength);
    motors.until[motor] = Time::UnscaledNow() + seconds;
    Host::Current().DriveMotors(padId, motors.strength);
}

float Input::RumbleStrength(int padId, int motor) {
    const auto found = state.motors.find(padId);
    return found != state.motors.end() && (motor == 0 || motor == 1) ? found->second.strength[motor] : 0;
}

// A button changes once a frame at most. After a press, `now` is 1 and `before` 0, so the release
// returns false; the next frame copies `now` to `before`, and the release goes through. Repeating
// the current state does nothing and counts as done.
template <class Button>
bool InputQueue::Change(Buttons<Button>& buttons, Button button, bool down) {
    const size_t bit = ToInt(button);
    if (buttons.now[bit] == down) return true;
    if (buttons.now[bit] != buttons.before[bit]) return false;
    buttons.now[bit] = down;
    return true;
}

void InputQueue::Key(eKey key, bool down) {
    if (key != eKey::None) events.emplace_back([=] { return Change(state.keys, key, down); });
}

void InputQueue::Type(std::string text) {
    Post([text = std::move(text)] { state.typed += text; });
}

void InputQueue::MouseButton(eMouseButton button, bool down) {
    events.emplace_back([=] {
        state.mouseButtonChanged = true;
        return Change(state.mouse, button, down);
    });
}

// A press is seen where it happened, however fast the pointer moves on.
void InputQueue::MouseMove(const Vec2& position) {
    events.emplace_back([=] {
        if (!state.mouseButtonChanged) state.mousePosition = position;
        return !state.mouseButtonChanged;
    });
}

void InputQueue::Wheel(float notches) {
    Post([=] { state.wheel += notches * kWheelNotch; });
}

void InputQueue::Finger(int id, eTouchPhase phase, const Vec2& position) {
    events.emplace_back([=] { return MoveFinger(id, phase, position); });
}

void InputQueue::Tilt(const Vec3& acceleration) {
    Post([=] { state.acceleration = acceleration; });
}

void InputQueue::AttachPad(Gamepad pad) {
    Post([pad = std::move(pad)] {
        if (!FindPad(pad.id)) state.pads.push_back(pad);
    });
}

void InputQueue::DetachPad(int id) {
    Post([=] {
        std::erase_if(state.pads, [id](const Gamepad& pad) { return pad.id == id; });
        state.motors.erase(id);
    });
}

void InputQueue::PadButton(int id, ePadButton button, bool down) {
    // An event for a pad that is gone counts as done; returning false would block the queue.
    events.emplace_back([=] { return !FindPad(id) || Change(FindPad(id)->buttons, button, down); });
}

void InputQueue::PadAxis(int id, ePadAxis axis, float value) {
    Post([=] {
        if (Gamepad* pad = FindPad(id)) pad->axes[ToInt(axis)] = value;
    });
}

void InputQueue::Focus(bool focused) {
    Post([=] { state.focused = focused; });
}

void InputQueue::Forget() {
    state = {};
    events.clear();
}

void InputQueue::BeginFrame() {
    // The old state must be saved before the events run, or no press or release would show.
    state.keys.before = state.keys.now;
    state.mouse.before = state.mouse.now;
    for (Gamepad& pad : state.pads) pad.buttons.before = pad.buttons.now;
    state.typed.clear();
    state.mouseButtonChanged = false;
    state.wheel = 0;
    std::erase_if(state.touches, IsOver);
    // Leaving out the delta resets it to zero.
    for (Touch& touch : state.touches) touch = {touch.id, eTouchPhase::stationary, touch.position};

    auto next = events.begin();
    while (next != events.end() && (*next)()) ++next;
    events.erase(events.begin(), next);

    // Comes after the events, so that the first touch wins over pointer moves.
    if (!state.touches.empty()) state.mousePosition = state.touches.front().position;
    StopSpentMotors();
}

}  // namespace dovrask
