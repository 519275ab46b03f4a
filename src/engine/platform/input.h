#pragma once

#include <array>
#include <bitset>
#include <span>
#include <string>

#include "engine/core/math.h"
#include "engine/core/named_enum.h"

namespace dovrask {

/// Keys by their place on the keyboard, named as on an American one.
NAMED_ENUM(eKey, None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Digit1, Digit2,
           Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0, Return, Escape, Backspace, Tab, Space, Minus,
           Equals, LeftBracket, RightBracket, Backslash, Hash, Semicolon, Quote, Backquote, Comma, Period, Slash,
           CapsLock, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, PrintScreen, ScrollLock, Pause, Insert, Home,
           PageUp, Delete, End, PageDown, Right, Left, Down, Up, NumLock, KeypadDivide, KeypadMultiply, KeypadMinus,
           KeypadPlus, KeypadEnter, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
           Keypad0, KeypadPeriod, LeftControl, LeftShift, LeftAlt, LeftSystem, RightControl, RightShift, RightAlt,
           RightSystem, num);
NAMED_ENUM(eMouseButton, left, right, middle, back, forward, num);
NAMED_ENUM(ePadButton, south, east, west, north, back, guide, start, leftStick, rightStick, leftShoulder, rightShoulder,
           up, down, left, right, num);
/// Sticks run from -1 to 1 with up positive, and have no dead zone; triggers run from 0 to 1.
NAMED_ENUM(ePadAxis, leftX, leftY, rightX, rightY, leftTrigger, rightTrigger, num);
NAMED_ENUM(ePadFamily, generic, xbox, playStation, nintendo);
NAMED_ENUM(eTouchPhase, began, moved, stationary, ended, canceled);

/// The state of a set of buttons in this frame. A press and its release never fall in the same frame.
template <class Button>
class Buttons {
public:
    bool Held(Button button) const { return now[ToInt(button)]; }
    bool Pressed(Button button) const { return Held(button) && !before[ToInt(button)]; }
    bool Released(Button button) const { return !Held(button) && before[ToInt(button)]; }

private:
    friend class InputQueue;
    std::bitset<ToInt(Button::num) + 1> now, before;
};

struct Touch {
    int id = 0;
    eTouchPhase phase = eTouchPhase::began;
    Vec2 position;
    Vec2 delta;  // since the last frame
};

struct Gamepad {
    int id = 0;
    std::string name;
    ePadFamily family = ePadFamily::generic;
    int motors = 0;  // 0 is the heavy one, 1 the light one
    Buttons<ePadButton> buttons;
    std::array<float, ToInt(ePadAxis::num)> axes{};
};

/// The raw input of this frame. Positions are drawable pixels from the bottom left.
class Input {
public:
    static const Buttons<eKey>& Keys();
    /// What the keyboard's layout prints on a key.
    static std::string KeyLabel(eKey key);
    /// What was typed, with key repeat, and with "\b" for backspace and "\r" for return.
    static const std::string& TypedText();

    static const Buttons<eMouseButton>& Mouse();
    /// It follows the first touch too, which presses no mouse button.
    static Vec2 MousePosition();
    /// 0.12 a notch, up positive.
    static float Wheel();

    /// A touch that has ended stays for one frame.
    static std::span<const Touch> Touches();
    /// In g; x right, y up and z out of the screen. Zero without a sensor.
    static Vec3 Acceleration();

    static std::span<const Gamepad> Gamepads();
    /// Runs one motor, from 0 to 1, for real seconds. The other goes on as it was.
    static void Rumble(int padId, int motor, float strength, float seconds);
    static float RumbleStrength(int padId, int motor);

    static bool HasFocus();
};

}  // namespace dovrask
