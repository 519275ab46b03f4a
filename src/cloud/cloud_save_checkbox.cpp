#include "cloud/cloud_save_checkbox.h"

#include "engine/render/renderer.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void CloudSave_Checkbox::Describe(TypeBuilder<CloudSave_Checkbox>& type) {
    type.Field("isCheckedVal", &CloudSave_Checkbox::isCheckedVal)
        .Field("materialOn", &CloudSave_Checkbox::materialOn)
        .Field("materialOff", &CloudSave_Checkbox::materialOff)
        .Field("objectToCall", &CloudSave_Checkbox::objectToCall)
        .Field("functionToCall", &CloudSave_Checkbox::functionToCall)
        .Method("Click", &CloudSave_Checkbox::Click);
}

void CloudSave_Checkbox::Validate(Findings& findings) const {
    findings.RequireMethod(objectToCall, functionToCall, true);
}

void CloudSave_Checkbox::SetChecked(bool on) {
    isCheckedVal = on;
    if (auto* box = object().Get<Renderer>()) box->SetMaterial(on ? materialOn : materialOff);
}

void CloudSave_Checkbox::Click() {
    SetChecked(!isCheckedVal);
    if (objectToCall) objectToCall->Offer(functionToCall, isCheckedVal);
}

}  // namespace dovrask
