/*
 * Small effects that move, scale, blink or fade interface objects, each independent of the others.
 * Most advance their own clock in `Update` and work out the pose from it; the slide and the
 * opacity polling run as routines. The two opacity components share one shader global, so the last
 * to write it wins.
 */
#include "ui/effects/animation.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "foundation/settings/mui_data.h"

namespace dovrask {

void MUI_effect_Pulse::Describe(TypeBuilder<MUI_effect_Pulse>& type) {
    using Self = MUI_effect_Pulse;
    type.Field("time", &Self::time)
        .Field("scale", &Self::scale)
        .Field("startPulsing", &Self::startPulsing)
        .Field("pulseWhenPaused", &Self::pulseWhenPaused)
        .Field("blinkFrequency", &Self::blinkFrequency)
        .Method("StartPulse", &Self::StartPulse)
        .Method("StopPulse", &Self::StopPulse)
        .Method("StartBlink", &Self::StartBlink)
        .Method("StartBlinkTime", &Self::StartBlinkTime)
        .Method("StopBlink", &Self::StopBlink);
}

void MUI_effect_Pulse::WhenStarted() {
    // The pulse multiplies this resting scale, so it must be read before the first pulse changes
    // it.
    localScale = transform().LocalScale();
    pulse = startPulsing;
}

void MUI_effect_Pulse::StopPulse() {
    pulse = false;
    currentTime = 0;
    // Before the start `localScale` has not been read yet, so there is nothing to restore.
    if (HasStarted()) transform().SetLocalScale(localScale);
}

void MUI_effect_Pulse::StartBlinkTime(float seconds) {
    blink = true;
    blinkTime = seconds;
    blinkCurrTime = 0;
}

void MUI_effect_Pulse::StopBlink() {
    blink = false;
    // The blink may stop in its hidden half, which would leave the object invisible.
    if (auto* renderer = object().Get<Renderer>()) renderer->SetEnabled(true);
}

void MUI_effect_Pulse::Update() {
    const bool running = Time::Scale() > 0;
    if (pulse && time > 0) {
        transform().SetLocalScale(localScale * scale.Evaluate(currentTime / time));
        // Unscaled time lets the pulse run in a pause. The remainder carries over: with a `time`
        // of 3, 2.9 + 0.2 goes on at 0.1.
        if (running || pulseWhenPaused) currentTime = std::fmod(currentTime + Time::UnscaledDelta(), time);
    }
    if (blink && running) StepBlink();
}

void MUI_effect_Pulse::StepBlink() {
    blinkCurrTime += Time::UnscaledDelta();
    if (auto* renderer = object().Get<Renderer>(); renderer && blinkCurrTime >= blinkFrequency) {
        // Subtracting keeps the overshoot, so late frames do not slow the blinking: at 0.52 with a
        // frequency of 0.5, 0.02 carries over.
        blinkCurrTime -= blinkFrequency;
        renderer->SetEnabled(!renderer->IsEnabled());
    }
    // A time of 0 never counts down. Otherwise the duration follows game time, though the switches
    // follow unscaled time: at half speed, 2 seconds last 4 real ones.
    if (blinkTime <= 0) return;
    blinkTime -= Time::Delta();
    if (blinkTime <= 0) StopBlink();
}

void ShakeIcon::Describe(TypeBuilder<ShakeIcon>& type) {
    using Self = ShakeIcon;
    type.Field("initDelay", &Self::initDelay)
        .Field("shakeTime", &Self::shakeTime)
        .Field("stopTime", &Self::stopTime)
        .Field("shakeSpeed", &Self::shakeSpeed)
        .Field("shakeAngle", &Self::shakeAngle)
        .Field("maxTime", &Self::maxTime);
}

void ShakeIcon::Update() {
    timeSum += Time::Delta();
    if (timeSum < initDelay || shakeTime <= 0) return;
    // With the defaults a round lasts 5 seconds: it shakes from 3 to 5, rests until 8, then shakes
    // again.
    const float intoRound = std::fmod(timeSum - initDelay, shakeTime + stopTime);
    // `timeSum - intoRound` is when this round began. With a `maxTime` of 60 the round begun at 58
    // still plays out, and the one at 63 stays still.
    const bool shaking = intoRound < shakeTime && (maxTime == 0 || timeSum - intoRound < maxTime);
    transform().SetLocalAngles(
        {Vec2(transform().LocalAngles()), shaking ? shakeAngle * std::sin(intoRound * shakeSpeed) : 0});
}

void TransformAnimation::Describe(TypeBuilder<TransformAnimation>& type) {
    using Self = TransformAnimation;
    type.Field("positionSpeedX", &Self::positionSpeedX)
        .Field("positionSpeedY", &Self::positionSpeedY)
        .Field("positionSpeedZ", &Self::positionSpeedZ)
        .Field("positionDeltaX", &Self::positionDeltaX)
        .Field("positionDeltaY", &Self::positionDeltaY)
        .Field("positionDeltaZ", &Self::positionDeltaZ)
        .Field("rotationSpeedX", &Self::rotationSpeedX)
        .Field("rotationSpeedY", &Self::rotationSpeedY)
        .Field("rotationSpeedZ", &Self::rotationSpeedZ);
}

void TransformAnimation::Update() {
    deltaTimeSum += Time::Delta();
    const Vec3 swing = glm::sin(deltaTimeSum * Vec3(positionSpeedX, positionSpeedY, positionSpeedZ));
    const Vec3 offset = Vec3(positionDeltaX, positionDeltaY, positionDeltaZ) * swing;
    // Adds only the change since the last frame, so moves made by other code are kept. If the
    // offset goes from 2 to 3, the object moves by 1.
    transform().SetLocalPosition(transform().LocalPosition() + offset - std::exchange(prevOffset, offset));
    transform().Rotate(Vec3(rotationSpeedX, rotationSpeedY, rotationSpeedZ) * Time::Delta());
}

void OnEnableMoveAnim::Describe(TypeBuilder<OnEnableMoveAnim>& type) {
    using Self = OnEnableMoveAnim;
    type.Field("startPosition", &Self::startPosition)
        .Field("startDelay", &Self::startDelay)
        .Field("moveTime", &Self::moveTime)
        .Field("speedPow", &Self::speedPow);
}

void OnEnableMoveAnim::WhenEnabled() {
    if (!startPosition || moveTime <= 0) return;
    // Read once, because a later enabling may find the object away from its resting place.
    if (!endPos) {
        endPos = transform().LocalPosition();
        // Moving there and reading back turns the other object's world position into this one's
        // local coordinates.
        transform().SetPosition(startPosition->transform().Position());
        startPos = transform().LocalPosition();
    }
    Run(Slide(*endPos));
}

Routine OnEnableMoveAnim::Slide(Vec3 to) {
    const float start = Time::Now() + startDelay;
    for (float progress = 0; progress < 1; co_await NextFrame()) {
        progress = InverseLerp(start, start + moveTime, Time::Now());
        // `speedPow` bends the pace: at 2, half the time covers a quarter of the way.
        transform().SetLocalPosition(Lerp(startPos, to, std::pow(progress, speedPow)));
    }
}

Routine ButtonsAlpha::FollowSetting() {
    // Polls, so whoever changes the setting need not tell anyone; a change shows at the next
    // round.
    while (true) {
        ShaderGlobals().SetFloat("_buttonAlpha", MUI_data::GetFloat(eSlider::UItransparency));
        co_await Seconds(1.213f);
    }
}

void UI_Transparency::WhenEnabled() {
    // A running `ButtonsAlpha` replaces this at its next poll.
    ShaderGlobals().SetFloat("_buttonAlpha", 0.8f);
}

}  // namespace dovrask
