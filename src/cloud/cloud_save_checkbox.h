#pragma once

#include "ui/controls/checkbox.h"

namespace dovrask {

/// A checkbox that keeps its own state.
class CloudSave_Checkbox final : public TwoStateControl {
public:
    static void Describe(TypeBuilder<CloudSave_Checkbox>& type);

    bool IsChecked() const { return isCheckedVal; }
    /// Sends no message.
    void SetChecked(bool on);
    void Click();

    /// The click's message then carries the checkbox itself, in place of its state.
    void SetCallbackWithObject(bool on) { callbackWithObject = on; }
    void SetCustomParam(std::string_view param) { customParamStr = param; }
    const std::string& GetCustomParam() const { return customParamStr; }

private:
    bool LooksOn() const override { return isCheckedVal; }

    bool isCheckedVal = false;
    bool callbackWithObject = false;
    std::string customParamStr;
};

}  // namespace dovrask
