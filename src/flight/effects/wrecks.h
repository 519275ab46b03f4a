#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// A burst balloon, which sinks while its fire (the alpha of "_Color1") spreads.
class DestroyedBaloon final : public Component {
public:
    static void Describe(TypeBuilder<DestroyedBaloon>& type);

private:
    void WhenStarted() override;
    void Update() override;

    float fireSpeed = 0.1f;
    Ref<Renderer> rend;

    Vec3 fallingSpeed;
    float fireVolume = 0;
};

/// A ship's wreck, which heels over and takes half a minute to go.
class SinkingShip final : public Component {
    void Update() override;

    float sinkSpeed = 0;
};

}  // namespace dovrask
