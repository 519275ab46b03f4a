/*
 * Poll rebuilds the state of the actions from the bindings: it clears the values, adds up what
 * each bound element reads, then clamps the sums and derives held and pressed from them. Elements
 * of a disabled device count as zero. The bindings come from the preference store, or from a
 * resource if none were saved.
 */
#include "input/action_map.h"

#include <utility>

#include "engine/assets/resources.h"
#include "engine/platform/preferences.h"

namespace dovrask {
namespace {

constexpr std::string_view kStoreKey = "InputBindings";
constexpr float kHeldAbove = 0.5f;

float ReadPad(const Gamepad& pad, const Element& element) {
    if (element.kind == eElement::button) return pad.buttons.Held(static_cast<ePadButton>(element.number)) ? 1 : 0;
    const float raw = pad.axes[element.number];
    // The range beyond the dead zone is stretched to start at 0, so there is no jump at its edge:
    // 0.575 reads as (0.575 - 0.15) / 0.85 = 0.5, and -0.575 as -0.5.
    const float value = std::copysign(InverseLerp(ActionMap::kDeadZone, 1, std::abs(raw)), raw);
    if (element.half == eHalf::whole) return value;
    // Half an axis acts like a button: at -0.5 the negative half reads 0.5 and the positive half
    // 0.
    return std::max(element.half == eHalf::positive ? value : -value, 0.0f);
}

}  // namespace

float ActionMap::Read(const Element& element) {
    switch (element.kind) {
        case eElement::key: return Input::Keys().Held(static_cast<eKey>(element.number)) ? 1 : 0;
        case eElement::mouse: return Input::Mouse().Held(static_cast<eMouseButton>(element.number)) ? 1 : 0;
        // Binding the pointer only allows steering by its position, which is no movement of an axis.
        case eElement::pointer: return 0;
        default: break;
    }
    float furthest = 0;
    for (const Gamepad& pad : Input::Gamepads()) {
        const float value = ReadPad(pad, element);
        if (std::abs(value) > std::abs(furthest)) furthest = value;
    }
    return furthest;
}

Bindings ActionMap::Defaults() {
    return Bindings::Parse(Resources::Text("Input/Bindings").value_or(""));
}

void ActionMap::Load() {
    // A saved text replaces the defaults entirely; the two are not merged.
    bindings = Preferences::HasKey(kStoreKey) ? Bindings::Parse(Preferences::GetString(kStoreKey)) : Defaults();
}

void ActionMap::Save() const {
    Preferences::SetString(kStoreKey, bindings.ToText());
    Preferences::Flush();
}

void ActionMap::Poll() {
    for (State& state : states) state.value = 0;
    for (const auto& [action, half, element] : bindings.All()) {
        const float value = IsEnabled(element.Device()) ? Read(element) : 0;
        // An element at rest must not touch fromGamepad, or an idle pad could claim an action
        // driven by a key. The flag thus names the device that last moved the action.
        if (value == 0) continue;
        State& state = states[ToInt(action)];
        // Opposite halves cancel out, and two elements on the same half add up to 2, which the
        // clamp below brings back to 1.
        state.value += half == eHalf::negative ? -value : value;
        state.fromGamepad = element.Device() == eDevice::gamepad;
    }
    for (State& state : states) {
        state.value = Clamp(state.value, -1, 1);
        // Pressed is true only in the Poll where the value first rises above the threshold, so a
        // second Poll in the same frame would lose it. Negative values never count as held.
        const bool wasHeld = std::exchange(state.held, state.value > kHeldAbove);
        state.pressed = state.held && !wasHeld;
    }
}

}  // namespace dovrask
