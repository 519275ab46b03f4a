#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// The stick for steering by touch. It appears where a finger lands, and blinks as a hint until it has been used.
class VirtualJoystick final : public Component {
public:
    static void Describe(TypeBuilder<VirtualJoystick>& type);

    /// Within the unit disc, with z = 0.1 while a finger holds the stick.
    static inline Vec3 axis;

    void Show();
    void Hide();
    Vec3 Delta(const Vec2& position) const;
    static bool IsGoodPosition(const Vec2& position);
    static Vec3 Screen2MUI(const Vec2& position);

private:
    void WhenStarted() override { Hide(); }
    void Update() override;

    void BlinkHint();
    bool FollowFinger();
    bool ClaimFinger();

    Ref<Object> pivot;
    Ref<Object> bkg;
    Ref<Object> stick;
    int fingerID = -1;
    float scale = 1;
    Vec2 startPos;
    float startTime = 0;
    bool waitingForFirstShow = true;
    bool waitingBlinkOn = false;
    float waitingBlinkNextTime = 0;
};

}  // namespace dovrask
