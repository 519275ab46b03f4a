#pragma once

#include "engine/render/fwd.h"
#include "foundation/settings/mui_data.h"
#include "ui/buttons/click_actions.h"

namespace dovrask {

/// The base of the controls that are drawn with their authored material while on, and with `materialOff` while off.
class TwoStateControl : public Caller {
public:
    static void Describe(TypeBuilder<TwoStateControl>& type);

    /// Whether it shows its "on" look.
    virtual bool LooksOn() const = 0;

protected:
    void ChangeMaterial();

    void WhenEnabled() override { ChangeMaterial(); }

private:
    MaterialPtr materialOff;
    MaterialPtr materialOn;
};

/// Switches one of the player's options, and tells its target the new value.
class MUI_Checkbox : public TwoStateControl {
public:
    static void Describe(TypeBuilder<MUI_Checkbox>& type);
    void Validate(Findings& findings) const override;

    void Click();

protected:
    bool IsBound() const { return stateNum != eCheck::num; }
    bool LooksOn() const override { return IsBound() && MUI_data::Get(stateNum); }
    virtual bool ValueAfterClick() const { return !LooksOn(); }

private:
    eCheck stateNum = eCheck::num;
};

/// One of a pair of choices: it stands for the option being on or, with `invert`, off.
class MUI_CheckboxOn final : public MUI_Checkbox {
public:
    static void Describe(TypeBuilder<MUI_CheckboxOn>& type);

private:
    bool LooksOn() const override { return MUI_Checkbox::LooksOn() != invert; }
    bool ValueAfterClick() const override { return !invert; }

    bool invert = false;
};

}  // namespace dovrask
