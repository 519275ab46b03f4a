#pragma once

#include "engine/core/curve.h"
#include "engine/scene/object.h"

namespace dovrask {

/// Draws the eye to its object by scaling it along a curve, by blinking, or both.
class MUI_effect_Pulse final : public Component {
public:
    static void Describe(TypeBuilder<MUI_effect_Pulse>& type);

    void StartPulse() { pulse = true; }
    void StopPulse();
    void StartBlink() { StartBlinkTime(0); }
    /// 0 blinks until it is stopped.
    void StartBlinkTime(float seconds);
    void StopBlink();

private:
    void WhenStarted() override;
    void Update() override;
    void StepBlink();

    float time = 3;  // of one pulse
    Curve scale{{{0, 1}, {0.5f, 1.08f}, {1, 1}}};
    bool startPulsing = true;
    bool pulseWhenPaused = false;
    float blinkFrequency = 0.5f;  // seconds between two switches

    Vec3 localScale;
    bool pulse = false;
    bool blink = false;
    float currentTime = 0;
    float blinkTime = 0;
    float blinkCurrTime = 0;
};

/// Wiggles its object now and then.
class ShakeIcon final : public Component {
public:
    static void Describe(TypeBuilder<ShakeIcon>& type);

private:
    void Update() override;

    float initDelay = 3;
    float shakeTime = 2;
    float stopTime = 3;
    float shakeSpeed = 30;  // radians a second
    float shakeAngle = 6;
    float maxTime = 60;  // no wiggle begins after this; 0 for no limit
    float timeSum = 0;
};

/// Swings its object about wherever it is, and spins it.
class TransformAnimation final : public Component {
public:
    static void Describe(TypeBuilder<TransformAnimation>& type);

private:
    void Update() override;

    float positionSpeedX = 0, positionSpeedY = 0, positionSpeedZ = 0;  // radians a second
    float positionDeltaX = 0, positionDeltaY = 0, positionDeltaZ = 0;
    float rotationSpeedX = 0, rotationSpeedY = 0, rotationSpeedZ = 0;  // degrees a second
    float deltaTimeSum = 0;
    Vec3 prevOffset;
};

/// Slides its object in from where another one is, each time it is shown.
class OnEnableMoveAnim final : public Component {
public:
    static void Describe(TypeBuilder<OnEnableMoveAnim>& type);

private:
    void WhenEnabled() override;
    Routine Slide(Vec3 to);

    Ref<Object> startPosition;
    float startDelay = 0;
    float moveTime = 0;
    float speedPow = 1;
    std::optional<Vec3> endPos;
    Vec3 startPos;
};

/// Keeps the flight buttons as opaque as the player has set them.
class ButtonsAlpha final : public Component {
    void WhenStarted() override { Run(FollowSetting()); }
    static Routine FollowSetting();
};

/// Gives the flight buttons their usual opacity whenever it is shown.
class UI_Transparency final : public Component {
    void WhenEnabled() override;
};

}  // namespace dovrask
