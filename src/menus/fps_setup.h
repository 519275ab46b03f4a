#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/component.h"

namespace dovrask {

class CloudSave_Checkbox;

struct FrameRates {
    int limited = 30;
    int high = 60;

    /// The two choices for a display; a refresh rate of 0 is an unknown one.
    static FrameRates For(int refreshRate, bool handheld);
    bool operator==(const FrameRates&) const = default;
};

/// Applies the frame rate that the player has chosen, and is that choice in the settings window.
class FPSSetup final : public Component {
public:
    static void Describe(TypeBuilder<FPSSetup>& type);

    static void Init();
    static void UpdateFramerate();

private:
    void WhenEnabled() override;
    void OnClickLimited();
    void OnClickHigh();
    void Show(bool high);
    void Choose(bool high);

    static FrameRates rates;

    Ref<CloudSave_Checkbox> checkboxLimited;
    Ref<CloudSave_Checkbox> checkboxHigh;
    Ref<TextMesh> textLimited;
    Ref<TextMesh> textHigh;
};

}  // namespace dovrask
