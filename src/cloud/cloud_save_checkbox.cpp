/*
 * Holds the on or off state in the checkbox itself and updates its material on each change; a
 * click also reports to the callback object.
 */
#include "cloud/cloud_save_checkbox.h"

#include "engine/scene/type_builder.h"

namespace dovrask {

void CloudSave_Checkbox::Describe(TypeBuilder<CloudSave_Checkbox>& type) {
    using Self = CloudSave_Checkbox;
    type.Extends<TwoStateControl>()
        .Field("isCheckedVal", &Self::isCheckedVal)
        .Method("SetChecked", &Self::SetChecked)
        .Method("Click", &Self::Click);
}

void CloudSave_Checkbox::SetChecked(bool on) {
    isCheckedVal = on;
    ChangeMaterial();
}

void CloudSave_Checkbox::Click() {
    // Flipped before the message is sent, so the receiver gets the new state.
    SetChecked(!isCheckedVal);
    if (objectToCall)
        objectToCall->Offer(functionToCall, callbackWithObject ? Argument(*this) : Argument(isCheckedVal));
}

}  // namespace dovrask
