#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// A tick box that keeps its own state, and tells a target when it is clicked.
class CloudSave_Checkbox final : public Component {
public:
    static void Describe(TypeBuilder<CloudSave_Checkbox>& type);
    void Validate(Findings& findings) const override;

    bool IsChecked() const { return isCheckedVal; }
    void SetChecked(bool on);

private:
    void WhenStarted() override { SetChecked(isCheckedVal); }
    void Click();

    bool isCheckedVal = false;
    MaterialPtr materialOn;
    MaterialPtr materialOff;
    Ref<Object> objectToCall;
    std::string functionToCall;
};

}  // namespace dovrask
