/*
 * Answers static queries about the player's actions through one persistent component, which is
 * placed when first needed. Most queries go through Ready, which gives null until the delayed
 * start is over, so early callers get neutral answers. After that start, Update refreshes the
 * device switches, polls the action map and compares the last gamepad use with the last pointer
 * click to tell the menus which to follow. Gamepad use is noted by the queries themselves, in
 * Noted. In flight, the mouse fills only the axes that nothing else moves.
 */
#include "input/controller_input.h"

#include "engine/core/strings.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/mui_data.h"
#include "input/controller_glyphs.h"

namespace dovrask {
namespace {

constexpr float kSteeringAbove = 0.1f;
constexpr float kSelectingAbove = 0.2f;
constexpr float kMouseReturnsAfter = 1;
constexpr float kMouseReturnCheck = 0.1f;

// How much further than at the middle setting a stick goes for the same move of the mouse.
float MouseGain(float sensitivity) {
    // 0 gives 0.5, 0.5 gives 1 and 1 gives 2.
    return std::exp2(2 * Clamp01(sensitivity) - 1);
}

bool SteersWithoutTilt() {
    return !Platform::haveAccelerometer() || Platform::editor();
}

std::string TranslateKey(std::string_view name) {
    const std::string key = "tKeyName_" + Replace(name, " ", "");
    if (name.empty() || !Trl::Has(key)) return std::string(name);
    // The lookup key has no spaces, so those that a split at a plus left at the ends are put back
    // here.
    return (name.starts_with(' ') ? " " : "") + Trl::Get(key) + (name.ends_with(' ') ? " " : "");
}

}  // namespace

void ControllerInput::Describe(TypeBuilder<ControllerInput>& type) {
    type.Field("mapper", &ControllerInput::mapper).Order(-300);
}

void ControllerInput::ForceCreate() {
    // The placed object sets `instance` itself, in WhenCreated, so callers test `instance` again
    // afterwards.
    if (!instance) Templates::Place("INPUT/ControllerInput");
}

void ControllerInput::SetEnabled(bool on) {
    ForceCreate();
    if (instance) instance->isEnabled = on;
}

void ControllerInput::OnChangedLanguage() {
    // The rows hold text that is already translated. A closed screen needs nothing, as ShowPage
    // fills it anew when it opens.
    if (IsControlsSetupOpen()) instance->mapper->Refresh();
}

ControllerInput* ControllerInput::Ready(bool checkMapper) {
    ForceCreate();
    // On the first call the object may just have been placed, but startedDelayed is still false,
    // so that caller gets null.
    return IsCreated() && instance->isEnabled && !(checkMapper && IsControlsSetupOpen()) ? instance.Get() : nullptr;
}

void ControllerInput::WhenCreated() {
    // A second copy leaves before it can replace `instance` or load bindings of its own.
    if (instance) return object().Destroy();
    instance = this;
    object().Persist();
    actions.Load();
}

Routine ControllerInput::StartDelayed() {
    co_await Frames(2);
    useMouseInput = SteersWithoutTilt();
    // Comes before startedDelayed is set, so that Ready does not hand out an object whose devices
    // have not been switched yet.
    ApplyDeviceOptions();
    startedDelayed = true;
}

void ControllerInput::ApplyDeviceOptions() {
    actions.SetEnabled(eDevice::gamepad, MUI_data::Get(eCheck::detectControllers));
    // On ChromeOS the keyboard's fold decides for both keyboard and mouse; elsewhere both are on
    // in the editor or where there is no accelerometer.
    const bool desk = Platform::google_ChromeOS() ? !Platform::ChromeOS_keyboard_folded() : SteersWithoutTilt();
    actions.SetEnabled(eDevice::keyboard, desk);
    actions.SetEnabled(eDevice::mouse, desk);
}

void ControllerInput::Update() {
    if (!startedDelayed) return;
    ApplyDeviceOptions();
    actions.Poll();
    const bool attached = HaveAttachedJoystick();
    // A gamepad that has just appeared counts as used, so the menus turn to it before any button
    // is pressed.
    if (attached && !lastHaveAttachedJoystick) lastJoyInputTime = Time::UnscaledNow();
    lastHaveAttachedJoystick = attached;
    // With the gamepad last used at 12 s and a click at 10 s the menus follow the gamepad; a click
    // at 15 s takes them back until the gamepad is used again.
    uiInputFromJoystick = attached && lastJoyInputTime > lastMUIClickTimeUnscaled;
}

bool ControllerInput::HaveAttachedJoystick() {
    // Does not go through Ready, so asking does not place the object.
    return IsCreated() && instance->isEnabled && instance->actions.IsEnabled(eDevice::gamepad) &&
           !Input::Gamepads().empty();
}

bool ControllerInput::HaveAttachedMouse() {
    return Ready() && instance->actions.IsEnabled(eDevice::mouse);
}

bool ControllerInput::HaveAttachedMouseWithMappedFlySteering() {
    return HaveAttachedMouse() && instance->CanSteerWith(eDevice::mouse);
}

bool ControllerInput::HaveAttachedJoystickWithMappedFlySteering() {
    return HaveAttachedJoystick() && instance->CanSteerWith(eDevice::gamepad);
}

bool ControllerInput::HaveAttachedJoystickSupportingVibration() {
    return HaveAttachedJoystick() && Input::Gamepads().front().motors > 0;
}

bool ControllerInput::CanSteerWith(eDevice device) const {
    return actions.IsBound(eAction::FlyHorizontal, device) || actions.IsBound(eAction::FlyVertical, device);
}

// Returns `active` unchanged; the time stamp is the side effect. Gamepad input counts as use only
// when a query asks for its action.
bool ControllerInput::Noted(bool active, eAction action) {
    if (active && actions[action].fromGamepad) lastJoyInputTime = Time::UnscaledNow();
    return active;
}

bool ControllerInput::GetActionHold(eAction action, bool checkMapper) {
    return Ready(checkMapper) && instance->Noted(instance->actions[action].held, action);
}

bool ControllerInput::GetActionDown(eAction action, bool checkMapper) {
    return Ready(checkMapper) && instance->Noted(instance->actions[action].pressed, action);
}

bool ControllerInput::GetMenu() {
    if (GetActionDown(eAction::Menu)) return true;
    // The remapping screen does not offer the back key, so it is read straight from the keyboard
    // here.
    return Platform::desktopLike() && instance && !IsControlsSetupOpen() &&
           !instance->actions.IsBound(eAction::Menu, eDevice::keyboard) && Input::Keys().Pressed(backKeyCode);
}

Vec2 ControllerInput::StickVector(eAction x, eAction y, float activeAbove) {
    // The threshold only decides whether the stick counts as used. With 0.1, a value of 0.05 is
    // still returned but leaves lastJoyInputTime alone.
    for (const eAction axis : {x, y}) Noted(std::abs(actions[axis].value) > activeAbove, axis);
    return {actions[x].value, actions[y].value};
}

Vec2 ControllerInput::GetUISelectionVector(bool checkMapper) {
    if (!Ready(checkMapper)) return {};
    return instance->StickVector(eAction::UI_Selection_AxisX, eAction::UI_Selection_AxisY, kSelectingAbove);
}

Vec2 ControllerInput::GetUIBaseCameraVector() {
    if (!Ready()) return {};
    return instance->StickVector(eAction::UI_BaseCamera_AxisX, eAction::UI_BaseCamera_AxisY, kSelectingAbove);
}

Vec2 ControllerInput::GetFlyVector() {
    if (!Ready()) return {};
    constexpr std::array axes{eAction::FlyHorizontal, eAction::FlyVertical};
    const ActionMap& actions = instance->actions;
    Vec2 fly = instance->StickVector(axes[0], axes[1], kSteeringAbove);
    // Only the gamepad pushes the mouse aside as a whole. A steering key merely takes its own
    // axis, in the loop below.
    instance->ChooseMouseSteering((fly.x != 0 && actions[axes[0]].fromGamepad) ||
                                  (fly.y != 0 && actions[axes[1]].fromGamepad));
    if (!instance->useMouseInput) return fly;

    // Pixels become half heights from the middle: on a screen of 1920 by 1080, x = 1500 gives
    // (3000 - 1920) / 1080 = 1.
    const Vec2 pointer =
        MouseStick((2.0f * Input::MousePosition() - Screen::Size()) / Screen::Size().y, MouseSensitivity());
    for (int i : {0, 1}) {
        if (fly[i] == 0 && actions.IsBound(axes[i], eDevice::mouse)) fly[i] = pointer[i];
    }
    return fly;
}

Vec2 ControllerInput::MouseStick(Vec2 pointer, float sensitivity) {
    const float reach = Length(pointer);
    // Also keeps a zero reach away from the division below.
    if (reach <= kMouseNeutral) return {};
    // At the middle sensitivity, a pointer at (0.53, 0) has past = 0.47 / 0.94 = 0.5 and strength
    // = 0.5 * 0.7 = 0.35, so the stick is (0.35, 0).
    const float past = (reach - kMouseNeutral) * MouseGain(sensitivity) / (1 - kMouseNeutral);
    const float strength = past * (0.4f + 0.6f * past);
    return glm::clamp(pointer * (strength / reach), -1.0f, 1.0f);
}

Vec2 ControllerInput::MouseFor(Vec2 stick, float sensitivity) {
    const float strength = Length(stick);
    if (strength <= 0) return {};
    // Solves 0.6 * past² + 0.4 * past = strength, the curve in MouseStick, so the two must change
    // together. A strength of 0.35 gives (1 - 0.4) / 1.2 = 0.5, and so a pointer 0.53 from the
    // middle.
    const float past = (std::sqrt(0.16f + 2.4f * strength) - 0.4f) / 1.2f;
    return stick * ((kMouseNeutral + past * (1 - kMouseNeutral) / MouseGain(sensitivity)) / strength);
}

float ControllerInput::MouseSensitivity() {
    if (!MUI_data::ready) MUI_data::Init();
    return MUI_data::GetFloat(eSlider::mouseSensitivity);
}

void ControllerInput::ChooseMouseSteering(bool gamepadSteers) {
    const float now = Time::UnscaledNow();
    // The stick takes over at once, but the mouse has to wait: after a second the way back is
    // tried, then every tenth of a second, and it stays shut while an attached gamepad has flight
    // steering bound.
    if (gamepadSteers && useMouseInput) {
        useMouseInput = false;
        nextCheckRestoreMouseInput = now + kMouseReturnsAfter;
    } else if (nextCheckRestoreMouseInput < now) {
        nextCheckRestoreMouseInput = now + kMouseReturnCheck;
        useMouseInput |= SteersWithoutTilt() && !HaveAttachedJoystickWithMappedFlySteering();
    }
}

void ControllerInput::UseMouseInput(bool on) {
    if (instance) instance->useMouseInput = on;
}

void ControllerInput::OnStartMissionWithMouseFlyInput() {
    if (SteersWithoutTilt()) UseMouseInput(true);
}

void ControllerInput::Rumble(float level, int motor, float seconds) {
    if (!MUI_data::Get(eCheck::useJoystickVibration) || !HaveAttachedJoystickSupportingVibration()) return;
    const Gamepad& pad = Input::Gamepads().front();
    // A gamepad with one motor plays the effects for motor 1 on motor 0. The check above ensures
    // at least one motor, so the index does not fall below 0.
    Input::Rumble(pad.id, std::min(motor, pad.motors - 1), level, seconds);
}

bool ControllerInput::OpenControlsSetup(std::function<void()> callbackAfterClosed) {
    // Also false before the delayed start is over or while input is switched off. The callback is
    // then dropped without being called.
    if (!Ready() || !instance->mapper) return false;
    instance->mapper->Open(instance->actions, std::move(callbackAfterClosed));
    return true;
}

bool ControllerInput::IsControlsSetupOpen() {
    return instance && instance->mapper && instance->mapper->object().IsActive();
}

std::optional<ControlText> ControllerInput::GetActionControlText(eAction action) {
    if (!Ready()) return std::nullopt;
    using enum eDevice;
    // The first device in this order that has a binding is shown, so an action on both mouse and
    // keyboard shows the mouse unless the gamepad is in use.
    const auto preference =
        HaveUIInputFromJoystick() ? std::array{gamepad, mouse, keyboard} : std::array{mouse, keyboard, gamepad};
    for (const eDevice device : preference) {
        if (device == gamepad && !HaveAttachedJoystick()) continue;
        if (instance->actions.IsBound(action, device))
            return GetElementText(instance->actions.bindings.Find(action, device)->element);
        // Reached only when no key is bound to the menu, the same case in which GetMenu accepts
        // the back key.
        if (device == keyboard && action == eAction::Menu)
            return GetElementText({.kind = eElement::key, .number = ToInt(backKeyCode)});
    }
    return std::nullopt;
}

ControlText ControllerInput::GetElementText(const Element& element) {
    // The first gamepad decides for all. With none attached the family is generic, which gets the
    // glyphs of kXbox.
    const ePadFamily family = Input::Gamepads().empty() ? ePadFamily::generic : Input::Gamepads().front().family;
    if (auto glyph = ControllerGlyphs::GetGlyph(element, family)) return *glyph;
    return {TranslateControlKeyName(element.DisplayName())};
}

std::string ControllerInput::TranslateControlKeyName(std::string_view name) {
    // A plus at the very end is the plus key, not a joint between two keys.
    const size_t joint = name.substr(0, name.size() - 1).find('+');
    if (joint == name.npos) return TranslateKey(name);
    // "Left Shift + A" is split into "Left Shift " and " A"; each is translated by itself and
    // keeps its space beside the plus.
    return TranslateKey(name.substr(0, joint)) + '+' + TranslateControlKeyName(name.substr(joint + 1));
}

}  // namespace dovrask
