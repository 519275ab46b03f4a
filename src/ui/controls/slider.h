#pragma once

#include "foundation/settings/mui_data.h"
#include "ui/buttons/click_actions.h"

namespace dovrask {

/// The base of both sliders: a handle on a unit track. It shows one of the player's levels or, while `val` is `num`,
/// a value that its caller owns.
class Slider : public Caller {
public:
    static void Describe(TypeBuilder<Slider>& type);

    float GetVal() const { return val == eSlider::num ? customVal : MUI_data::GetFloat(val); }
    /// Calls nobody back. Only a level is clamped.
    void SetVal(float value);
    void SetCustomVal(float value);
    float GetCustomVal() const { return customVal; }
    void UpdateSquarePos();

protected:
    explicit Slider(int axis) : axis(axis) {}

    /// Takes the value under the pointer.
    void FollowPointer();

private:
    void WhenEnabled() override;

    int axis;
    Ref<Object> square;
    eSlider val = eSlider::num;
    float margin = 0.2f;  // the handle's share of the track
    float customVal = 0;
};

class MUI_Slider final : public Slider {
public:
    using Callback = std::function<void(MUI_Slider& slider, float value)>;

    static void Describe(TypeBuilder<MUI_Slider>& type);
    MUI_Slider() : Slider(0) {}

    void SetValChangedCallback(Callback callback) { valChangedCallback = std::move(callback); }

private:
    void Process();

    Callback valChangedCallback;
};

/// Its handle jumps to a press and to a release, and does not follow the pointer in between.
class MUI_SliderVertical final : public Slider {
public:
    using Callback = std::function<void(MUI_SliderVertical& slider, float before, float value)>;

    static void Describe(TypeBuilder<MUI_SliderVertical>& type);
    MUI_SliderVertical() : Slider(1) {}
    void Validate(Findings& findings) const override { RequireCallable(findings, 0.0f); }

    void SetValChangedCallback(Callback callback) { valChangedCallback = std::move(callback); }

private:
    void Update() override;
    void Process();

    bool update = false;  // follow changes made to the level elsewhere
    Callback valChangedCallback;
};

}  // namespace dovrask
