#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// Hides the interface so that the player can look at the scene. A tap pauses a mission, and two bring it all back.
class HiddenUIWindow final : public Component {
public:
    static void Describe(TypeBuilder<HiddenUIWindow>& type);

    static bool IsVisible() { return instance && instance->object().IsActiveSelf(); }

private:
    void WhenEnabled() override;
    void WhenDisabled() override;

    Routine ShowHint();
    void OnClickCollider();
    void OnClickHideInfoBox() const { SetActive(infoBox, false); }

    static inline Ref<HiddenUIWindow> instance;

    Ref<Object> infoBox;
    Ref<TextMesh> infoText;
    std::vector<Ref<Object>> hideWindows;
    float clickTime = -kInfinity;
};

}  // namespace dovrask
