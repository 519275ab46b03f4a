/*
 * Gives the player's stick as a vector with both axes from -1 to 1. ChooseDevice picks the way of
 * steering and tells ControllerInput, while Read asks for the stick's present value. Read tries
 * the controller vector first, and only a device that can tilt falls back to the touch joystick or
 * the accelerometer. Calibration is static, so it holds for every instance.
 */
#include "flight/player/stick_input.h"

#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "flight/player/virtual_joystick.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/mui_data.h"
#include "input/controller_input.h"
#include "ui/mui_input.h"

namespace dovrask {
namespace {

// Each axis is limited by itself, so a full diagonal stays (1, 1) and is not shortened to the unit
// circle.
Vec2 Limited(const Vec2& stick) {
    return glm::clamp(stick, -1.0f, 1.0f);
}

}  // namespace

bool StickInput::CanTilt() {
    return Platform::haveAccelerometer() && !Platform::editor();
}

bool StickInput::IsMouseInCenter() {
    // The offset is a fraction of the screen, so the centre is the middle fifth of each axis: on a
    // width of 1000, x between 400 and 600.
    const Vec2 offCenter = glm::abs(Input::MousePosition() / Screen::Size() - 0.5f);
    return std::max(offCenter.x, offCenter.y) < 0.1f;
}

void StickInput::CallibrateAccelerometer() {
    accZero = Input::Acceleration().z;
    changedAccZero = true;
}

void StickInput::Start() {
    lastControllerFlyTime = Time::UnscaledNow();
    inputFromController = ControllerInput::HaveUIInputFromJoystick();
}

StickInput::eWait StickInput::ChooseDevice() {
    const bool hasMouse = !Platform::console() && ControllerInput::HaveAttachedMouseWithMappedFlySteering();
    // A pad in use wins over the rest. It is also the answer when there is neither tilt nor mouse,
    // so the next branch can rely on a mouse.
    if (ControllerInput::HaveUIInputFromJoystick() || (!CanTilt() && !hasMouse)) {
        ControllerInput::OnStartMissionWithJoystickFlyInput();
        return eWait::nothing;
    }
    if (!CanTilt()) {
        ControllerInput::OnStartMissionWithMouseFlyInput();
        return eWait::mouseInCenter;
    }
    if (MUI_data::Get(eCheck::useVirtualJoystick)) {
        ControllerInput::OnStartMissionWithVJFlyInput();
        return eWait::nothing;
    }
    ControllerInput::OnStartMissionWithAccelerometerFlyInput();
    return eWait::booster;
}

Vec2 StickInput::Read() {
    Vec2 stick = -Limited(ControllerInput::GetFlyVector());
    if (std::max(std::abs(stick.x), std::abs(stick.y)) > 0.1f) {
        inputFromController = true;
        lastControllerFlyTime = Time::UnscaledNow();
    } else if (CanTilt()) {
        // A pad keeps the steering until the screen is touched again.
        inputFromController &= ControllerInput::HaveAttachedJoystick() &&
                               ControllerInput::lastMUIClickTimeUnscaled <= lastControllerFlyTime;
        // The flag can only fall here; a deflection above 0.1 is what raises it. While it holds,
        // the small controller value read above stays the stick.
        if (!inputFromController) {
            stick = MUI_data::Get(eCheck::useVirtualJoystick) ? -Vec2(VirtualJoystick::axis) : ReadTilt();
        }
    }
    if (MUI_data::Get(eCheck::invertAxisY)) stick.y = -stick.y;
    return stick;
}

Vec2 StickInput::ReadTilt() {
    // The slider moves the gain from 2 at 0 to 4 at 1.
    const float gain = 2 * MUI_data::GetFloat(eSlider::accelerometerSensitivity) + 2;
    const Vec3 tilt = Input::Acceleration();
    inputAcceleration = Lerp(inputAcceleration, tilt, 5 * Time::Delta());
    // Without calibration, y = -0.7 counts as level: at gain 2, y = -0.5 gives 0.4. After it,
    // pitch comes from the smoothed z against accZero instead.
    if (changedAccZero) return Limited(-gain * Vec2(inputAcceleration.x, inputAcceleration.z - accZero));
    return Limited(gain * Vec2(-tilt.x, tilt.y + 0.7f));
}

}  // namespace dovrask
