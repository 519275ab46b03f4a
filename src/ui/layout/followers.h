#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// Stretches a background downward until it covers the objects listed.
class ExtendBackgroundSize final : public Component {
public:
    static void Describe(TypeBuilder<ExtendBackgroundSize>& type);

    /// Waits, if need be, until the object has started and is shown.
    void CalculateSize();

private:
    void WhenStarted() override;
    void LateUpdate() override;

    std::vector<Ref<Object>> includeObjects;
    float margin = 0.2f;
    bool calculate = true;
    Vec3 posOrg;
    Vec3 scaleOrg;
};

/// Keeps an icon beside a text of changing width, which is its parent unless `textObject` says otherwise.
class AdjustIconToText final : public Component {
public:
    static void Describe(TypeBuilder<AdjustIconToText>& type);

    void AdjustToText() { Run(PlaceAfterFrame()); }

private:
    void WhenEnabled() override { AdjustToText(); }
    Routine PlaceAfterFrame();

    Ref<Object> textObject;
    bool toLeft = false;
    float margin = 0;
};

}  // namespace dovrask
