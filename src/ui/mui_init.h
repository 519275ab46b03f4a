#pragma once

#include "engine/platform/screen.h"
#include "ui/buttons/click_actions.h"

namespace dovrask {

/// Reads the settings as its scene begins. While none have been saved yet it calls its target instead.
class MUI_Init final : public Caller {
public:
    static void Describe(TypeBuilder<MUI_Init>& type);

private:
    void WhenCreated() override;
    void WhenStarted() override;
};

/// Turns the picture with the device, for the whole run.
class MUI_AutoRotation1 final : public Component {
public:
    static void Describe(TypeBuilder<MUI_AutoRotation1>& type);

private:
    void WhenStarted() override;
    void Update() override;
    bool Allows(eOrientation wanted) const;

    bool landscapeRight = true;
    bool landscapeLeft = true;
    bool portrait = false;
    bool portraitUpsideDown = false;
    eOrientation orientation = eOrientation::unknown;
};

}  // namespace dovrask
