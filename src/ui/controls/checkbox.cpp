/*
 * Draws controls that have two looks, and switches options by a click. TwoStateControl asks the
 * virtual LooksOn which material to show; the checkboxes answer it from MUI_data. A click
 * therefore has to store the new value before it redraws, and it tells the target last.
 */
#include "ui/controls/checkbox.h"

#include "engine/render/renderer.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "ui/scroll/clipped_scroll.h"

namespace dovrask {

void TwoStateControl::Describe(TypeBuilder<TwoStateControl>& type) {
    // The "on" look is a field so that a copy of a control that is off still has it.
    type.Extends<Caller>()
        .Field("materialOff", &TwoStateControl::materialOff)
        .Field("materialOn", &TwoStateControl::materialOn);
}

void TwoStateControl::ChangeMaterial() {
    // The authored material has to be remembered before the first change of look, or the "off"
    // material could be taken for it.
    if (const auto* renderer = object().Get<Renderer>(); renderer && !materialOn) materialOn = renderer->GetMaterial();
    ShowMaterial(object(), LooksOn() ? materialOn : materialOff);
}

void MUI_Checkbox::Describe(TypeBuilder<MUI_Checkbox>& type) {
    type.Extends<TwoStateControl>().Field("stateNum", &MUI_Checkbox::stateNum).Method("Click", &MUI_Checkbox::Click);
}

void MUI_Checkbox::Validate(Findings& findings) const {
    findings.Require(IsBound(), "it is bound to no option");
    RequireCallable(findings, true);
}

void MUI_Checkbox::Click() {
    if (!IsBound()) return Log::ErrorOnce("The checkbox {} is bound to no option", object().Path());
    // With `invert`, MUI_CheckboxOn yields false here on every click, and LooksOn then gives false
    // != true, so the control looks on.
    const bool value = ValueAfterClick();
    MUI_data::Set(stateNum, value);
    ChangeMaterial();
    CallWith(value);
}

void MUI_CheckboxOn::Describe(TypeBuilder<MUI_CheckboxOn>& type) {
    type.Extends<MUI_Checkbox>().Field("invert", &MUI_CheckboxOn::invert);
}

}  // namespace dovrask
