#pragma once

#include "engine/scene/object.h"
#include "flight/effects/fx_kind.h"

namespace dovrask {

class FX_Effect;

/// Where a damaged plane smokes and a dying one burns. It is a direct child of the plane, on one side of it.
class PlaneSmoke final : public Component {
public:
    static void Describe(TypeBuilder<PlaneSmoke>& type);

    /// The smoke of damage, and the fire of death. Each starts only once.
    void Smoke1();
    void Smoke2();
    void Attach(Object& carrier);
    /// Leaves the trails in the air to thin out.
    void Detatch();

private:
    void WhenCreated() override;
    void ChangeSide();
    FX_Effect* Light(eFX effect);

    bool bomber = false;
    Ref<FX_Effect> fx1;
    Ref<FX_Effect> fx2;
};

}  // namespace dovrask
