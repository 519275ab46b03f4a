/*
 * Converts between a value from 0 to 1 and a handle's place on one axis. Presses reach
 * `FollowPointer`, which stores the value through `SetVal` and so moves the handle; the subclass
 * then reports it.
 */
#include "ui/controls/slider.h"

#include "engine/scene/type_builder.h"
#include "ui/mui_input.h"

namespace dovrask {

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Extends<Caller>().Field("square", &Slider::square).Field("val", &Slider::val).Field("margin", &Slider::margin);
}

void Slider::WhenEnabled() {
    if (!square) return Log::ErrorOnce("The slider {} has no handle", object().Path());
    // `UpdateSquarePos` works in local coordinates, so the handle must be a direct child.
    if (square->Parent() != &object()) square->SetParent(&object());
    UpdateSquarePos();
}

void Slider::SetVal(float value) {
    if (val == eSlider::num) {
        customVal = value;
    } else {
        MUI_data::SetFloat(val, value);
    }
    UpdateSquarePos();
}

void Slider::SetCustomVal(float value) {
    // Cuts the tie to a player's level, so later `SetVal` calls leave that level alone.
    val = eSlider::num;
    SetVal(value);
}

void Slider::UpdateSquarePos() {
    if (!square) return;
    Vec3 position = square->transform().LocalPosition();
    // With a margin of 0.2, values 0, 0.5 and 1 give -0.4, 0 and 0.4.
    position[axis] = (GetVal() - 0.5f) * (1 - margin);
    square->transform().SetLocalPosition(position);
}

void Slider::FollowPointer() {
    if (margin >= 1 || transform().Scale()[axis] == 0) return;
    // The inverse of `UpdateSquarePos`: at margin 0.2, a local 0.2 gives 0.2 / 0.8 + 0.5 = 0.75.
    SetVal(Clamp01(transform().PointToLocal(MUI_Input::hitPointMUI)[axis] / (1 - margin) + 0.5f));
}

void MUI_Slider::Describe(TypeBuilder<MUI_Slider>& type) {
    type.Extends<Slider>()
        .Method("Down", &MUI_Slider::Process)
        .Method("MoveSlider", &MUI_Slider::Process)
        .Method("Click", &MUI_Slider::Process);
}

void MUI_Slider::Process() {
    FollowPointer();
    if (valChangedCallback) valChangedCallback(*this, GetVal());
}

void MUI_SliderVertical::Describe(TypeBuilder<MUI_SliderVertical>& type) {
    using Self = MUI_SliderVertical;
    type.Extends<Slider>()
        .Field("update", &Self::update)
        .Method("Down", &Self::Process)
        .Method("Click", &Self::Process);
}

void MUI_SliderVertical::Update() {
    if (update) UpdateSquarePos();
}

void MUI_SliderVertical::Process() {
    const float before = GetVal();
    FollowPointer();
    if (valChangedCallback) valChangedCallback(*this, before, GetVal());
    // Read afresh, so a value set by the callback is the one passed on.
    CallWith(GetVal());
}

}  // namespace dovrask
