/*
 * Runs the touch stick and publishes its deflection in the static axis, which StickInput::Read
 * picks up. Each frame Update either follows the finger that holds the stick or looks for a new
 * touch to claim, and with neither it hides the stick unless the hint is lit. Hiding also forgets
 * the finger, so steering resumes only with a touch that has just begun.
 */
#include "flight/player/virtual_joystick.h"

#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/type_builder.h"
#include "flight/player/plane_steering.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/mui_data.h"
#include "ui/fade.h"

namespace dovrask {
namespace {

constexpr float kViewHeight = 10;
constexpr float kHintAfter = 5;
constexpr float kHintOnTime = 0.8f;
constexpr float kHintOffTime = 0.5f;
constexpr Vec3 kHintPosition{3, -1, 0};

bool IsInUse() {
    const bool byController = PlaneSteering::instance && PlaneSteering::instance->IsInputFromController();
    return Platform::haveTouch() && MUI_data::Get(eCheck::useVirtualJoystick) && !Platform::editor() && !byController;
}

}  // namespace

void VirtualJoystick::Describe(TypeBuilder<VirtualJoystick>& type) {
    type.Field("pivot", &VirtualJoystick::pivot)
        .Field("bkg", &VirtualJoystick::bkg)
        .Field("stick", &VirtualJoystick::stick);
}

void VirtualJoystick::Show() {
    SetActive(pivot, true);
}

void VirtualJoystick::Hide() {
    fingerID = -1;
    SetActive(pivot, false);
}

Vec3 VirtualJoystick::Delta(const Vec2& position) const {
    // The screen's height counts as 10 units, so the reach is the same on any resolution. On a
    // height of 1080 at scale 1, a move of 54 pixels gives 0.5, and 108 or more gives full
    // deflection.
    const Vec2 delta = (position - startPos) * kViewHeight / Screen::Size().y / scale;
    return {SqrLength(delta) > 1 ? Normalized(delta) : delta, 0.1f};
}

bool VirtualJoystick::IsGoodPosition(const Vec2& position) {
    // The margin is a fifth of the height at the sides too, 216 pixels on 1080, and the top is
    // left open. Only the start of a touch is tested, so a held finger may wander out.
    const int margin = Screen::Height() / 5;
    return Rect{Vec2(margin, margin), Vec2(Screen::Width() - margin, kInfinity)}.Contains(position);
}

Vec3 VirtualJoystick::Screen2MUI(const Vec2& position) {
    return {(position - Screen::Size() / 2.0f) * kViewHeight / Screen::Size().y, 5};
}

void VirtualJoystick::Update() {
    if (!IsInUse() || !pivot || !bkg || !stick) return Hide();
    // Zero means the hint's clock has not started; it waits for the fade-in to end.
    if (startTime == 0 && !Fade::IsFadingIn()) startTime = Time::Now();
    axis = {};
    // Set before any finger is read, because Delta divides by it.
    scale = 1 + MUI_data::GetFloat(eSlider::virtualJoystickSize);
    BlinkHint();
    // The conditional binds loosest: a held finger is only followed, and claiming or the hint
    // counts only when there is none.
    if (!(fingerID >= 0 ? FollowFinger() : ClaimFinger() || waitingBlinkOn)) return Hide();

    stick->transform().SetLocalPosition({scale * Vec2(axis), -0.1f});
    bkg->transform().SetLocalScale(Vec3(2 * scale));
    Show();
}

void VirtualJoystick::BlinkHint() {
    const float now = Time::Now();
    // The hint first lights 5 seconds after the start, then stays on for 0.8 and off for 0.5
    // seconds in turn.
    if (!waitingForFirstShow || startTime == 0 || now - startTime <= kHintAfter || now <= waitingBlinkNextTime) return;
    waitingBlinkOn = !waitingBlinkOn;
    waitingBlinkNextTime = now + (waitingBlinkOn ? kHintOnTime : kHintOffTime);
    pivot->transform().SetLocalPosition(kHintPosition);
}

bool VirtualJoystick::FollowFinger() {
    const auto touch = std::ranges::find(Input::Touches(), fingerID, &Touch::id);
    if (touch == Input::Touches().end()) return false;
    axis = Delta(touch->position);
    return true;
}

bool VirtualJoystick::ClaimFinger() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase != eTouchPhase::began || !IsGoodPosition(touch.position)) continue;
        // The first claimed touch ends the hint for good.
        waitingForFirstShow = waitingBlinkOn = false;
        fingerID = touch.id;
        startPos = touch.position;
        pivot->transform().SetLocalPosition(Screen2MUI(touch.position));
        return true;
    }
    return false;
}

}  // namespace dovrask
