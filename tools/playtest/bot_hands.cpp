/*
 * Turns the bot's wishes into queued input events, as if a player worked the device. Steering is
 * sent at once, while Hold and Tap only collect actions in wanted. Commit, called once a frame
 * after them, compares wanted with held and passes the differences to Set, which picks the pad,
 * the touch screen, or the keyboard and mouse.
 */
#include "playtest/bot_hands.h"

#include "engine/physics/collider.h"
#include "engine/platform/input_queue.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "flight/hud/controller_shortcut.h"
#include "flight/player/stick_input.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/mui_data.h"
#include "input/controller_input.h"
#include "playtest/screen_reader.h"

namespace dovrask {
namespace {

constexpr int kPad = 0;

bool Has(const std::vector<eAction>& list, eAction action) {
    return std::ranges::count(list, action) > 0;
}

bool HavePad() {
    return !Input::Gamepads().empty();
}

/// The stick's travel that reads as so much, past the dead zone.
float StickFor(float wanted) {
    if (wanted == 0) return 0;
    // With a dead zone of 0.2, a wish for 0.5 becomes 0.2 + 0.8 * 0.5 = 0.6.
    return std::copysign(ActionMap::kDeadZone + (1 - ActionMap::kDeadZone) * std::abs(wanted), wanted);
}

/// The visible control of the flight's touch layout that shows the action's shortcut.
const Object* TouchControlFor(eAction action) {
    for (const ControllerShortcut* shortcut : Scene::FindAll<ControllerShortcut>()) {
        const Object* control = shortcut->object().Parent();
        if (shortcut->Action() == action && control && control->Get<Collider>()) return control;
    }
    return nullptr;
}

}  // namespace

BotHands::~BotHands() {
    // With nothing wanted, Commit releases every action still down, so no key outlives the bot.
    wanted.clear();
    Commit();
    Steer({});
}

void BotHands::Steer(const Vec2& wanted) {
    Vec2 fly = glm::clamp(wanted, -1.0f, 1.0f);
    // Turned over beforehand to cancel the player's setting, so that positive y still means nose
    // up.
    if (MUI_data::Get(eCheck::invertAxisY)) fly.y = -fly.y;
    if (HavePad()) {
        InputQueue::PadAxis(kPad, ePadAxis::leftX, StickFor(fly.x));
        InputQueue::PadAxis(kPad, ePadAxis::leftY, StickFor(fly.y));
    } else if (StickInput::CanTilt()) {
        InputQueue::Tilt({fly.x / 3, -0.7f - fly.y / 3, -0.7f});
    } else {
        // An offset of 0.5 on a screen 1080 high puts the pointer 270 from the middle. Both axes
        // scale by height, so width does not change the feel.
        InputQueue::MouseMove(
            (Screen::Size() + ControllerInput::MouseFor(fly, ControllerInput::MouseSensitivity()) * Screen::Size().y) /
            2.0f);
    }
}

void BotHands::Tap(eAction action) {
    // An action down since the last frame is left out, so Commit releases it and the next Tap
    // presses again. Repeated taps thus press every other frame.
    if (!Has(held, action)) Hold(action);
}

void BotHands::Commit() {
    for (const eAction action : held) {
        if (!Has(wanted, action)) Set(action, false);
    }
    for (const eAction action : wanted) {
        if (!Has(held, action)) Set(action, true);
    }
    // Leaves wanted empty, so a hold lasts only if it is renewed before the next call.
    held = std::exchange(wanted, {});
}

void BotHands::Set(eAction action, bool down) const {
    if (HavePad()) return SetOnPad(action, down);
    if (Platform::haveTouch()) return Touch(action, down);
    // A key is preferred to a mouse button, and an action bound to neither is ignored.
    if (const Binding* key = actions.bindings.Find(action, eDevice::keyboard)) {
        InputQueue::Key(static_cast<eKey>(key->element.number), down);
    } else if (const Binding* button = actions.bindings.Find(action, eDevice::mouse)) {
        InputQueue::MouseButton(static_cast<eMouseButton>(button->element.number), down);
    }
}

void BotHands::SetOnPad(eAction action, bool down) const {
    const Binding* binding = actions.bindings.Find(action, eDevice::gamepad);
    if (!binding) return;
    const Element& element = binding->element;
    if (element.kind == eElement::button) {
        InputQueue::PadButton(kPad, static_cast<ePadButton>(element.number), down);
    } else {
        // An action on an axis is pushed fully towards its bound half and let go to the centre.
        const float pushed = element.half == eHalf::negative ? -1 : 1;
        InputQueue::PadAxis(kPad, static_cast<ePadAxis>(element.number), down ? pushed : 0);
    }
}

/// Each action has a finger of its own, so that several controls can be held at once.
void BotHands::Touch(eAction action, bool down) {
    const int finger = 1 + ToInt(action);
    const Object* control = TouchControlFor(action);
    const auto point = control ? ScreenPointOf(*control) : std::nullopt;
    // A release goes out even when the control has vanished, or the finger would stay down; a
    // press needs a control to land on.
    if (point || !down)
        InputQueue::Finger(finger, down ? eTouchPhase::began : eTouchPhase::ended, point.value_or(Vec2()));
}

}  // namespace dovrask
