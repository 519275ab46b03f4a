/*
 * Runs the remapping screen, with one page for each device. Open must come first, as it supplies
 * the action map that the other methods change. ShowPage lists the offered actions as slots, and
 * Refresh fills one row for each slot, so a row's index is also its slot's. A click on a row
 * either starts Listen, which waits for a press, or switches the pointer's binding on or off.
 * Changes to the bindings end in Commit, which saves them and refills the rows.
 */
#include "menus/control_mapper.h"

#include "engine/render/camera.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "input/controller_input.h"
#include "ui/buttons/buttons.h"
#include "ui/layout/measure.h"
#include "ui/mui_input.h"
#include "ui/navigation/selection_window.h"
#include "ui/scroll/clipped_scroll.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr float kDistanceFromCamera = 8;
constexpr float kPatience = 6;  // seconds; a gamepad has no button left to cancel with
constexpr float kPressedAbove = 0.6f;

std::vector<Element> ElementsOf(eDevice device) {
    std::vector<Element> elements;
    const auto add = [&](eElement kind, int count, eHalf half = eHalf::whole) {
        for (int number = 0; number < count; ++number) elements.push_back({kind, number, half});
    };
    if (device == eDevice::keyboard) add(eElement::key, ToInt(eKey::num));
    if (device == eDevice::mouse) add(eElement::mouse, ToInt(eMouseButton::num));
    if (device == eDevice::gamepad) {
        add(eElement::button, ToInt(ePadButton::num));
        // Each axis is listed once for each direction, so that a push to the left and one to the
        // right can be bound apart.
        add(eElement::axis, ToInt(ePadAxis::num), eHalf::positive);
        add(eElement::axis, ToInt(ePadAxis::num), eHalf::negative);
    }
    // The back key stays out of the bindings because GetMenu falls back on it. For the mouse and
    // the gamepad this removes nothing.
    std::erase(elements, Element{eElement::key, ToInt(ControllerInput::backKeyCode)});
    return elements;
}

/// Only a gamepad moves the selection in the menus, and a mouse does no more in them than point.
bool IsOffered(eAction action, eDevice device) {
    if (action == eAction::none || action == eAction::LookBack_unused) return false;
    if (device == eDevice::gamepad || !IsMenuAction(action)) return true;
    // Depends on the order of eAction: of the menu actions, the keyboard gets only those from
    // UI_Action_Context1 on.
    return device == eDevice::keyboard && action >= eAction::UI_Action_Context1;
}

/// A stick's glyph does not tell which way it is pushed.
std::string_view ArrowFor(const Element& element) {
    // Depends on the sticks' axes coming before leftTrigger in ePadAxis; the triggers and whatever
    // follows them get no arrow.
    if (element.kind != eElement::axis || element.number >= ToInt(ePadAxis::leftTrigger)) return "";
    const bool sideways = element.number == ToInt(ePadAxis::leftX) || element.number == ToInt(ePadAxis::rightX);
    if (element.half == eHalf::negative) return sideways ? "←" : "↓";
    return sideways ? "→" : "↑";
}

bool IsPointerOnButton() {
    const auto hit = MUI_Input::Pick(Input::MousePosition());
    return hit && hit->object->Get<MUI_click_Effect>();
}

}  // namespace

void ControlMapperRow::Describe(TypeBuilder<ControlMapperRow>& type) {
    using Self = ControlMapperRow;
    type.Field("caption", &Self::caption)
        .Field("button", &Self::button)
        .Needed()
        .Field("keyName", &Self::keyName)
        .Field("glyph", &Self::glyph)
        .Needed();
}

void ControlMapperRow::Show(int index, std::string name, const std::vector<Binding>& bound) const {
    SetText(caption, std::move(name));
    button->Offer("MUI_SetParam", index);
    std::vector<std::string> names;
    std::string glyphs;
    for (const Binding& binding : bound) {
        ControlText shown = ControllerInput::GetElementText(binding.element);
        if (shown.glyphFont) {
            // The label has one font for all its characters. That is enough, as GetElementText
            // takes the same family for every element.
            glyph->font = shown.glyphFont;
            glyphs.append(shown.text).append(ArrowFor(binding.element));
        } else {
            names.push_back(std::move(shown.text));
        }
    }
    SetText(glyph, glyphs);
    // Both labels are set each time, since a row is reused for other slots and would keep its old
    // text. A row with glyphs only gets an empty key name, and the dash is for no binding at all.
    SetText(keyName, bound.empty() ? "–" : fmt::to_string(fmt::join(names, "  /  ")));
}

void ControlMapper::Describe(TypeBuilder<ControlMapper>& type) {
    using Self = ControlMapper;
    type.Field("tabs", &Self::tabs)
        .Field("tabMarks", &Self::tabMarks)
        .Field("list", &Self::list)
        .Needed()
        .Field("rowPattern", &Self::rowPattern)
        .Needed()
        .Field("rowHeight", &Self::rowHeight)
        .Field("prompt", &Self::prompt)
        .Needed()
        .Field("promptText", &Self::promptText)
        .Method("ShowPage", &Self::ShowPage)
        .Method("OnClickRow", &Self::OnClickRow)
        .Method("OnRestoreDefaults", &Self::OnRestoreDefaults)
        .Method("OnRemove", &Self::OnRemove)
        .Method("OnCancel", &Self::OnCancel)
        .Method("Close", &Self::Close);
}

std::string ControlMapper::Slot::Name() const {
    // The negative half of FlyHorizontal gives "tAI_FlyHorizontal_Neg"; a button's action or a
    // whole axis gets no suffix.
    const std::string_view suffix = !IsAxis(action) || half == eHalf::whole ? ""
                                    : half == eHalf::positive               ? "_Pos"
                                                                            : "_Neg";
    return Trl::Get(fmt::format("tAI_{}{}", NameOf(action), suffix));
}

void ControlMapper::Open(ActionMap& map, std::function<void()> afterClosed) {
    actions = &map;
    callbackAfterClosed = std::move(afterClosed);
    if (const Camera* camera = MUI_Input::GetCamera())
        transform().SetPosition(camera->transform().Position() + kForward * kDistanceFromCamera);
    // The keyboard's switch speaks for the mouse too, because ApplyDeviceOptions sets both to the
    // same value.
    const bool desk = map.IsEnabled(eDevice::keyboard);
    SetActive(tabs[ToInt(eDevice::keyboard)], desk);
    SetActive(tabs[ToInt(eDevice::mouse)], desk);
    // From here on IsControlsSetupOpen is true, and queries that check the mapper answer
    // neutrally.
    object().SetActive(true);
    ShowPage(desk && !ControllerInput::HaveUIInputFromJoystick() ? eDevice::keyboard : eDevice::gamepad);
}

void ControlMapper::Close() {
    prompt->SetActive(false);
    object().SetActive(false);
    // The callback is taken out of the field before it is called, so a second Close does not
    // repeat it, and a callback that opens the screen again can leave a new one there.
    if (const auto callback = std::exchange(callbackAfterClosed, {})) callback();
}

void ControlMapper::ShowPage(eDevice page) {
    device = page;
    for (size_t i = 0; i < tabMarks.size(); ++i) SetActive(tabMarks[i], page == static_cast<eDevice>(i));

    slots.clear();
    for (int i = 0; i < ToInt(eAction::num); ++i) {
        const auto action = static_cast<eAction>(i);
        if (!IsOffered(action, page)) continue;
        // The pointer moves an axis as a whole, so on the mouse's page an axis has one row. On the
        // other pages it has two, positive and then negative, while a button's action has one
        // everywhere.
        const bool byPointer = IsAxis(action) && page == eDevice::mouse;
        slots.push_back({action, byPointer ? eHalf::whole : eHalf::positive});
        if (IsAxis(action) && !byPointer) slots.push_back({action, eHalf::negative});
    }
    // Rows are added but not removed: after a page of 30 slots, one of 12 leaves 18 rows for
    // Refresh to hide. A new row's place follows from the number of rows before it.
    while (rows.size() < slots.size()) {
        Object& row = rowPattern->object().Copy({list->container});
        Raise(row.transform(), -rowHeight * static_cast<float>(rows.size()));
        rows.emplace_back(row.Get<ControlMapperRow>());
    }
    Refresh();
    list->ResetPosition();
}

void ControlMapper::Refresh() const {
    for (size_t i = 0; i < rows.size(); ++i) {
        SetActive(rows[i], i < slots.size());
        if (i < slots.size())
            rows[i]->Show(static_cast<int>(i), slots[i].Name(),
                          actions->bindings.Of(slots[i].action, slots[i].half, device));
    }
    list->ContentsChanged();
}

void ControlMapper::OnClickRow(int index) {
    // Kept in a field because Listen and OnRemove still need it after this call has returned.
    chosen = slots[index];
    if (chosen.half != eHalf::whole) {
        listening = Run(Listen());
    } else if (actions->bindings.Find(chosen.action, device)) {
        // A whole axis can only be bound to the pointer, so there is nothing to listen for: one
        // click binds it and the next removes it.
        OnRemove();
    } else {
        actions->bindings.Bind({chosen.action, chosen.half, {eElement::pointer}});
        Commit();
    }
}

std::optional<Element> ControlMapper::PressedElement() const {
    for (const Element& element : ElementsOf(device)) {
        // Reads the device's element itself, whatever it is bound to. If several are pressed, the
        // first in the order of ElementsOf wins, so a gamepad's button goes before its sticks.
        if (ActionMap::Read(element) > kPressedAbove) return element;
    }
    return std::nullopt;
}

Routine ControlMapper::Listen() {
    prompt->SetActive(true);
    SetText(promptText, Trl::GetFormat(fmt::format("tRIPrompt_{}", NameOf(device)), chosen.Name()));
    // Unscaled, so the wait also ends while the game's time is slowed or stopped. The limit
    // applies to the press alone: an element pressed just before the deadline is still bound when
    // it is let go later.
    const float deadline = Time::UnscaledNow() + kPatience;
    // Whatever opened the prompt is still held.
    for (bool wasClear = false; Time::UnscaledNow() < deadline; co_await NextFrame()) {
        const auto pressed = PressedElement();
        // A press counts only after a frame in which nothing was pressed. On the mouse's page a
        // click on a button, such as the one that cancels, is left to that button.
        if (pressed && wasClear && !(device == eDevice::mouse && IsPointerOnButton())) {
            // It gets its new meaning only once it has been let go, or it would act at once.
            while (ActionMap::Read(*pressed) > 0) co_await NextFrame();
            actions->bindings.Bind({chosen.action, chosen.half, *pressed});
            Commit();
            break;
        }
        // A press that began on a button also clears this, so dragging the held mouse off the
        // button does not bind it.
        wasClear = !pressed;
    }
    prompt->SetActive(false);
}

void ControlMapper::OnCancel() {
    // A stopped routine does not reach its own last line, so the prompt has to be hidden here.
    listening.Stop();
    prompt->SetActive(false);
}

void ControlMapper::OnRemove() {
    // Listening ends first, or a press could still bind the slot that is being emptied.
    OnCancel();
    actions->bindings.Unbind(chosen.action, chosen.half, device);
    Commit();
}

void ControlMapper::OnRestoreDefaults() {
    // Only the device of the page on show goes back to its defaults; the others keep their
    // bindings.
    actions->bindings.Restore(device, ActionMap::Defaults());
    Commit();
}

void ControlMapper::Commit() {
    actions->Save();
    // All rows are refilled, not just the chosen one, since Bind may have taken the element from
    // another action.
    Refresh();
}

}  // namespace dovrask
