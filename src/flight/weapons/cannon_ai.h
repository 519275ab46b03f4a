#pragma once

#include "engine/scene/object.h"

namespace dovrask {

class Cannon;
class Hull;

/// The gunner of a turret, a flak gun or a plane's rear gun. It covers the side that its turret's up axis points to.
class CannonAI final : public Component {
public:
    static void Describe(TypeBuilder<CannonAI>& type);

    Ref<Object> turret;  // turns about its up axis; by default the gunner's own object
    Ref<Object> barrel;  // elevates, and points at the target
    Ref<Cannon> cannon;
    float rSpeed = 180;
    float maxElevation = 45;
    bool flak = false;
    bool airTargets = true;
    bool groundTargets = true;
    bool moveBarrel = true;

private:
    void WhenStarted() override;
    void Update() override;

    void Traverse(const Vec3& toTarget);
    /// Without a target the guns turn back to where they started.
    void Rest();
    Routine Search();
    Routine FireFlak();
    bool CanReachWithFlak() const;

    static inline float lastFlakTime = 0;  // no gun anywhere fires a burst before this

    Ref<Hull> hull;
    Ref<Hull> target;
    Ref<Hull> targetFlak;
    float elevation = 0;  // negative is up
    Quat restTurn;
    float restElevation = 0;
};

}  // namespace dovrask
