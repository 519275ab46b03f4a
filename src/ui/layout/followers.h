#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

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
