#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

class Ship;

/// A ship's wake, as a direct child of the ship. The port side is made as a mirror of the starboard side.
class Killwater final : public Component {
public:
    static void Describe(TypeBuilder<Killwater>& type);

private:
    void WhenStarted() override { Run(Churn()); }

    Routine Churn();
    ParticleSystem* Mirror(const ParticleSystem* emitter);
    void Emit(float speed);
    Routine Destroyed();

    Ref<ParticleSystem> bowRight, bowLeft, center, right, rightEnd;
    float rate = 0.1f;  // particles for each unit sailed

    Ref<ParticleSystem> left, leftEnd;
    Ref<Ship> ship;
};

}  // namespace dovrask
