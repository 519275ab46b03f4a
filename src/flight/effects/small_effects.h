#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// Makes each shot's muzzle flashes, its children, look different from the last.
class BarrelFireRotator final : public Component {
    void WhenCreated() override;
    void WhenEnabled() override;
    void Update() override;

    Vec3 scale;
};

/// Takes the living particles along when its object jumps.
class ParticleMover final : public Component {
public:
    static void Describe(TypeBuilder<ParticleMover>& type);

private:
    void WhenStarted() override { lastPos = transform().Position(); }
    void LateUpdate() override;

    std::vector<Ref<ParticleSystem>> particle;
    Vec3 lastPos;
};

/// The picture of a shell that rushes in towards its parent for a moment.
class FakeMissile final : public Component {
public:
    static void Describe(TypeBuilder<FakeMissile>& type);

private:
    void WhenEnabled() override;
    void Update() override;
    void Place(float distance);

    float speed = 700;
    float delay = 0.2f;
};

/// Shows its hull's damage as the material's "_Damage".
class DamageMaterial final : public Component {
    void WhenStarted() override { Run(Watch()); }
    Routine Watch();
};

class DeleteTimed final : public Component {
public:
    static void Describe(TypeBuilder<DeleteTimed>& type);

private:
    void WhenStarted() override { Run(Expire()); }
    Routine Expire();

    float time = 1;
};

/// Starts its object's particles afresh each time that it is shown.
class ResetParticleOnEnable final : public Component {
    void WhenEnabled() override;
};

/// Makes every plane swing its control surfaces, for checking models.
class TestPlaneBones final : public Component {
    void WhenStarted() override;
};

}  // namespace dovrask
