/*
 * Turns SDL's input events into calls to InputQueue, in the game's own keys, buttons and units.
 * TranslateInputEvent picks the translator by event type and ignores other types. Mouse and finger
 * positions both end in FractionToPixels, so they share one coordinate system: drawable pixels
 * from the bottom left. Pads are opened here when they appear; the handle is not stored, and the
 * instance id ties later events to the pad.
 */
#include "engine/platform/sdl_events.h"

#include "engine/platform/input_queue.h"
#include "engine/platform/screen.h"

namespace dovrask {
namespace {

// eKey follows the two runs of USB key codes, as SDL's scancodes do; the pad enumerations follow SDL's.
constexpr int kMainKeysOffset = SDL_SCANCODE_A - ToInt(eKey::A);
constexpr int kModifiersOffset = SDL_SCANCODE_LCTRL - ToInt(eKey::LeftControl);
// With the start of each run fixed by its offset, a matching end shows that no key was added to or
// dropped from the run.
static_assert(ToInt(eKey::KeypadPeriod) + kMainKeysOffset == SDL_SCANCODE_KP_PERIOD);
static_assert(ToInt(eKey::RightSystem) + kModifiersOffset == SDL_SCANCODE_RGUI);
static_assert(ToInt(ePadButton::right) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(ToInt(ePadAxis::num) == SDL_CONTROLLER_AXIS_MAX);

// Scancodes before, between or after the two runs give None.
eKey ToKey(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_KP_PERIOD) return static_cast<eKey>(code - kMainKeysOffset);
    if (code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI) return static_cast<eKey>(code - kModifiersOffset);
    return eKey::None;
}

void TranslateKey(const SDL_KeyboardEvent& event) {
    const eKey key = ToKey(event.keysym.scancode);
    const bool down = event.state == SDL_PRESSED;
    InputQueue::Key(key, down);
    // SDL sends no text event for these keys, so their characters are typed here. A held key
    // repeats as further key-down events, and so does the character.
    if (down && key == eKey::Backspace) InputQueue::Type("\b");
    if (down && (key == eKey::Return || key == eKey::KeypadEnter)) InputQueue::Type("\r");
}

// SDL counts y from the top. On an 800x600 drawable, (0.25, 0.25) becomes (200, 450).
Vec2 FractionToPixels(float x, float y) {
    return Vec2(x, 1 - y) * Screen::Size();
}

Vec2 PointToPixels(SDL_Window* window, int x, int y) {
    glm::ivec2 size;
    SDL_GetWindowSize(window, &size.x, &size.y);
    // Window points can be larger than drawable pixels, hence the detour through a fraction.
    // Adding 0.5 aims at the middle of the point: (0, 0) in a 400x300 window with an 800x600
    // drawable gives (1, 599). The lower bound of 1 prevents division by zero.
    const Vec2 fraction = (Vec2(x, y) + 0.5f) / Vec2(glm::max(size, 1));
    return FractionToPixels(fraction.x, fraction.y);
}

void TranslateMouseButton(const SDL_MouseButtonEvent& event, SDL_Window* window) {
    using enum eMouseButton;
    constexpr eMouseButton buttons[] = {left, middle, right, back, forward};
    if (event.button < 1 || event.button > std::size(buttons)) return;
    // The move goes first, so that the queue has the position of the click before the button
    // changes.
    InputQueue::MouseMove(PointToPixels(window, event.x, event.y));
    InputQueue::MouseButton(buttons[event.button - 1], event.state == SDL_PRESSED);
}

void TranslateFinger(const SDL_TouchFingerEvent& event, eTouchPhase phase) {
    // Fingers on a trackpad do not point at places in the picture, so only touch screens count.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    InputQueue::Finger(static_cast<int>(event.fingerId), phase, FractionToPixels(event.x, event.y));
}

ePadFamily FamilyOf(SDL_GameControllerType type) {
    switch (type) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE: return ePadFamily::xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return ePadFamily::playStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return ePadFamily::nintendo;
        default: return ePadFamily::generic;
    }
}

void OpenPad(int device) {
    SDL_GameController* pad = SDL_GameControllerOpen(device);
    if (!pad) return;
    const char* name = SDL_GameControllerName(pad);
    // The device index holds only until the set of devices changes, so the pad is known by its
    // instance id, which later events carry.
    InputQueue::AttachPad({.id = SDL_JoystickGetDeviceInstanceID(device),
                           .name = name ? name : "",
                           .family = FamilyOf(SDL_GameControllerGetType(pad)),
                           .motors = SDL_GameControllerHasRumble(pad) ? 2 : 0});
}

void TranslatePadAxis(const SDL_ControllerAxisEvent& event) {
    const auto axis = static_cast<ePadAxis>(event.axis);
    // The negative side reaches one step further: -32768 / 32767 is just below -1, and is clamped.
    const float value = Clamp(static_cast<float>(event.value) / SDL_JOYSTICK_AXIS_MAX, -1, 1);
    // SDL's sticks give negative y when pushed up; here up is positive.
    InputQueue::PadAxis(event.which, axis, axis == ePadAxis::leftY || axis == ePadAxis::rightY ? -value : value);
}

}  // namespace

// Undoes ToKey for keys in the two runs. None belongs to neither, so a caller must sort it out
// first, as SdlHost::KeyLabel does.
SDL_Scancode ToScancode(eKey key) {
    return static_cast<SDL_Scancode>(ToInt(key) + (key < eKey::LeftControl ? kMainKeysOffset : kModifiersOffset));
}

void TranslateInputEvent(const SDL_Event& event, SDL_Window* window) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return TranslateKey(event.key);
        case SDL_TEXTINPUT: return InputQueue::Type(event.text.text);
        case SDL_MOUSEMOTION: return InputQueue::MouseMove(PointToPixels(window, event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return TranslateMouseButton(event.button, window);
        case SDL_MOUSEWHEEL: return InputQueue::Wheel(static_cast<float>(event.wheel.y));
        case SDL_FINGERDOWN: return TranslateFinger(event.tfinger, eTouchPhase::began);
        case SDL_FINGERMOTION: return TranslateFinger(event.tfinger, eTouchPhase::moved);
        case SDL_FINGERUP: return TranslateFinger(event.tfinger, eTouchPhase::ended);
        case SDL_SENSORUPDATE:
            // SDL gives m/s² and, at rest, an upward reading. Dividing by negative gravity gives
            // units of g pointing down: (0, 9.80665, 0) becomes (0, -1, 0).
            return InputQueue::Tilt(Vec3(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]) /
                                    -SDL_STANDARD_GRAVITY);
        case SDL_CONTROLLERDEVICEADDED: return OpenPad(event.cdevice.which);
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is already the instance id, unlike in the event for an added pad, where
            // it is a device index.
            SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
            return InputQueue::DetachPad(event.cdevice.which);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.button >= ToInt(ePadButton::num)) return;
            return InputQueue::PadButton(event.cbutton.which, static_cast<ePadButton>(event.cbutton.button),
                                         event.cbutton.state == SDL_PRESSED);
        case SDL_CONTROLLERAXISMOTION: return TranslatePadAxis(event.caxis);
        default: return;
    }
}

}  // namespace dovrask
