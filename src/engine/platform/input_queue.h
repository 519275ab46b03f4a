#pragma once

#include "engine/platform/input.h"

namespace dovrask {

/// Where raw input comes in, from the window and from play scripts alike. Events keep their order; one that would
/// hide an earlier one of the same frame, like a release after its press, waits for the next frame.
class InputQueue {
public:
    static void Key(eKey key, bool down);
    static void Type(std::string text);

    static void MouseButton(eMouseButton button, bool down);
    static void MouseMove(const Vec2& position);
    static void Wheel(float notches);

    static void Finger(int id, eTouchPhase phase, const Vec2& position);
    static void Tilt(const Vec3& acceleration);

    static void AttachPad(Gamepad pad);
    static void DetachPad(int id);
    static void PadButton(int id, ePadButton button, bool down);
    static void PadAxis(int id, ePadAxis axis, float value);

    static void Focus(bool focused);

    /// Makes what has come in the state of a new frame.
    static void BeginFrame();
    /// As when the program starts: nothing held, attached or waiting.
    static void Forget();

private:
    template <class Button>
    static bool Change(Buttons<Button>& buttons, Button button, bool down);
};

}  // namespace dovrask
