/*
 * Translates bindings between text and a list, and edits that list while keeping its rules. Each
 * line of text reads "action half = element", and lines that make no sense are dropped. The list
 * stays ordered by device: parsing, binding and restoring each end with a sort, and removal cannot
 * disturb the order. Binding also clears whatever would clash with the new entry.
 */
#include "input/bindings.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/strings.h"

namespace dovrask {
namespace {

// An element's number has a meaning only together with its kind, which picks the table of names.
// The pointer falls to the mouse buttons' table, so DisplayName may look up a name for it before
// discarding it.
const EnumTable& NamesOf(eElement kind) {
    switch (kind) {
        case eElement::key: return TableOf<eKey>();
        case eElement::button: return TableOf<ePadButton>();
        case eElement::axis: return TableOf<ePadAxis>();
        default: return TableOf<eMouseButton>();
    }
}

/// "leftShoulder" becomes "Left Shoulder".
std::string InWords(std::string_view name) {
    std::string words = ToUpper(name.substr(0, 1));
    for (size_t i = 1; i < name.size(); ++i) {
        // Only capitals start a new word; digits stay attached to what precedes them.
        if (name[i] >= 'A' && name[i] <= 'Z') words += ' ';
        words += name[i];
    }
    return words;
}

std::optional<Binding> ParseBinding(std::string_view line) {
    const auto sides = Split(line, '=');
    if (sides.size() != 2) return std::nullopt;
    const auto words = Split(Trim(sides[0]), ' ');
    const auto action = ParseEnum<eAction>(words[0]);
    // The half may be left out: "Shoot20mm = button leftShoulder" binds the positive half.
    const auto half = words.size() > 1 ? ParseEnum<eHalf>(words[1]) : eHalf::positive;
    const auto element = Element::Parse(Trim(sides[1]));
    // The closing `num` is a count and not an action; let through, it would make ActionMap index
    // past the end of its states.
    if (!action || action >= eAction::num || !half || !element) return std::nullopt;
    return Binding{*action, *half, *element};
}

}  // namespace

std::optional<Element> Element::Parse(std::string_view text) {
    const auto words = Split(text, ' ');
    const auto kind = ParseEnum<eElement>(words[0]);
    // The pointer has neither number nor half, so it must be handled before the next line asks for
    // a second word.
    if (kind == eElement::pointer) return Element{*kind};
    if (!kind || words.size() < 2 || words[1] == "num") return std::nullopt;
    const auto number = NamesOf(*kind).ValueOf(words[1]);
    // Here a missing half means the whole element, unlike the action's half in ParseBinding, which
    // becomes positive.
    const auto half = words.size() > 2 ? ParseEnum<eHalf>(words[2]) : eHalf::whole;
    if (!number || !half) return std::nullopt;
    return Element{*kind, *number, *half};
}

std::string Element::ToText() const {
    if (kind == eElement::pointer) return std::string(NameOf(kind));
    const std::string text = fmt::format("{} {}", NameOf(kind), NamesOf(kind).NameOf(number));
    // The whole is left unwritten because Parse assumes it, so the text reads back as the same
    // element.
    return half == eHalf::whole ? text : fmt::format("{} {}", text, NameOf(half));
}

eDevice Element::Device() const {
    if (kind == eElement::key) return eDevice::keyboard;
    return kind == eElement::mouse || kind == eElement::pointer ? eDevice::mouse : eDevice::gamepad;
}

std::string Element::DisplayName() const {
    const std::string name = InWords(NamesOf(kind).NameOf(number));
    switch (kind) {
        case eElement::key: {
            // Keys that print something are named by what the player's own layout prints on them.
            const std::string label = Input::KeyLabel(static_cast<eKey>(number));
            // Characters are counted, not bytes, so an accented letter passes too. An empty or
            // longer label gives way to the key's own name.
            return CharacterCount(label) == 1 ? label : name;
        }
        case eElement::mouse: return "Mouse " + name;
        case eElement::pointer: return "Mouse Pointer";
        default: return "Pad " + name;
    }
}

bool IsAxis(eAction action) {
    using enum eAction;
    return action == FlyHorizontal || action == FlyVertical || action == UI_Selection_AxisX ||
           action == UI_Selection_AxisY || action == UI_BaseCamera_AxisX || action == UI_BaseCamera_AxisY;
}

bool IsMenuAction(eAction action) {
    // Rests on the order of eAction, where the menu actions stand together at the end. A new
    // action for the flight must go before UI_Selection_AxisX.
    return action >= eAction::UI_Selection_AxisX;
}

Bindings Bindings::Parse(std::string_view text) {
    Bindings parsed;
    for (const std::string_view line : Split(text, '\n')) {
        if (const auto binding = ParseBinding(line)) parsed.all.push_back(*binding);
    }
    parsed.Sort();
    return parsed;
}

std::string Bindings::ToText() const {
    std::string text;
    for (const auto& [action, half, element] : all)
        text += fmt::format("{} {} = {}\n", NameOf(action), NameOf(half), element.ToText());
    return text;
}

const Binding* Bindings::Find(eAction action, eDevice device) const {
    const auto found =
        std::ranges::find_if(all, [&](const Binding& b) { return b.action == action && b.element.Device() == device; });
    // Points into the list, so it must not be kept across a call that changes the bindings. If
    // several match, the first is given.
    return found == all.end() ? nullptr : &*found;
}

std::vector<Binding> Bindings::Of(eAction action, eHalf half, eDevice device) const {
    std::vector<Binding> found;
    std::ranges::copy_if(all, std::back_inserter(found), [&](const Binding& b) {
        return b.action == action && b.half == half && b.element.Device() == device;
    });
    return found;
}

void Bindings::Bind(const Binding& binding) {
    // Whatever this action and half had on the same device gives way, so binding replaces and does
    // not add.
    Unbind(binding.action, binding.half, binding.element.Device());
    if (binding.element.kind != eElement::pointer) {
        // An element serves one action in flight and one in the menus. Giving Aim's button to
        // ShootPrimary takes it from Aim, but UI_Action_OK may keep it. The pointer is exempt and
        // can be shared by several actions, such as both flight axes.
        std::erase_if(all, [&](const Binding& b) {
            return b.element == binding.element && IsMenuAction(b.action) == IsMenuAction(binding.action);
        });
    }
    all.push_back(binding);
    Sort();
}

void Bindings::Unbind(eAction action, eHalf half, eDevice device) {
    // Of returns copies, so erasing from the list does not disturb the loop.
    for (const Binding& binding : Of(action, half, device)) std::erase(all, binding);
}

void Bindings::Restore(eDevice device, const Bindings& from) {
    const auto onDevice = [device](const Binding& b) { return b.element.Device() == device; };
    // Only this device's entries are exchanged, those of the others stay. They are erased before
    // copying, so `from` must be a different object.
    std::erase_if(all, onDevice);
    std::ranges::copy_if(from.all, std::back_inserter(all), onDevice);
    Sort();
}

void Bindings::Sort() {
    // The sort is stable, so within a device the bindings keep the order in which they were added,
    // and Find keeps returning the same one first.
    std::ranges::stable_sort(all, {}, [](const Binding& b) { return b.element.Device(); });
}

}  // namespace dovrask
