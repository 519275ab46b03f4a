#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "input/action.h"

namespace dovrask {

struct Data;

NAMED_ENUM(eDevice, keyboard, mouse, gamepad, num);
NAMED_ENUM(eElement, key, mouse, pointer, button, axis);
/// The part of an action or of a stick's travel that is meant. A button's action has only its positive half.
NAMED_ENUM(eHalf, positive, negative, whole);

/// One thing on a device that can be pressed or moved. Written as "key Space", "button south" or "axis leftX negative".
struct Element {
    eElement kind = eElement::key;
    int number = 0;
    eHalf half = eHalf::whole;

    static std::optional<Element> Parse(std::string_view text);
    std::string ToText() const;

    eDevice Device() const;
    /// In English, as in "Left Shift".
    std::string DisplayName() const;
    bool operator==(const Element&) const = default;
};

struct Binding {
    eAction action = eAction::none;
    eHalf half = eHalf::positive;
    Element element;

    bool operator==(const Binding&) const = default;
};

bool IsAxis(eAction action);
/// Flight and the menus are never live together, so each may use the elements of the other.
bool IsMenuAction(eAction action);

/// Which elements drive which actions. The keyboard's come first, then the mouse's, then the gamepad's.
class Bindings {
public:
    /// One binding a line, as in "FlyHorizontal negative = key A". Lines that make no sense are left out.
    static Bindings Parse(std::string_view text);
    std::string ToText() const;

    const std::vector<Binding>& All() const { return all; }
    const Binding* Find(eAction action, eDevice device) const;
    std::vector<Binding> Of(eAction action, eHalf half, eDevice device) const;

    /// Replaces what drove that half of the action on the same device, and takes the element from any rival action.
    void Bind(const Binding& binding);
    void Unbind(eAction action, eHalf half, eDevice device);
    /// Takes over all of one device's bindings from another set.
    void Restore(eDevice device, const Bindings& from);

private:
    void Sort();

    std::vector<Binding> all;
};

}  // namespace dovrask
