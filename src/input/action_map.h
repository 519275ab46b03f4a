#pragma once

#include <array>

#include "input/bindings.h"

namespace dovrask {

/// Turns the raw input of a frame into the state of every action, by the player's bindings.
class ActionMap {
public:
    struct State {
        float value = 0;
        bool held = false;
        bool pressed = false;
        bool fromGamepad = false;
    };

    /// How far a pad's stick may stray from the middle and still read as nothing.
    static constexpr float kDeadZone = 0.15f;

    /// What an element reads now, from -1 to 1. Of several gamepads the one moved furthest counts.
    static float Read(const Element& element);
    static Bindings Defaults();

    void Load();
    void Save() const;
    /// Once a frame.
    void Poll();

    const State& operator[](eAction action) const { return states[ToInt(action)]; }
    bool IsEnabled(eDevice device) const { return enabled[ToInt(device)]; }
    void SetEnabled(eDevice device, bool on) { enabled[ToInt(device)] = on; }
    /// Whether the device is enabled and has something bound to the action.
    bool IsBound(eAction action, eDevice device) const { return IsEnabled(device) && bindings.Find(action, device); }

    Bindings bindings;

private:
    std::array<State, ToInt(eAction::num)> states;
    std::array<bool, ToInt(eDevice::num)> enabled{true, true, true};
};

}  // namespace dovrask
