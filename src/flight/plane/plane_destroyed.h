#pragma once

#include "engine/scene/object.h"
#include "flight/effects/fx_kind.h"

namespace dovrask {

class PlaneBody;
class PlaneSmoke;

/// The wreck that a plane carries hidden until it is shot down. It sheds some of its children and spins to the ground.
class PlaneDestroyed final : public Component {
public:
    static void Describe(TypeBuilder<PlaneDestroyed>& type);

    /// Sets the plane's wreck free. False if it has none.
    static bool SetupWreck(PlaneBody& plane);

private:
    void Update() override;
    void Setup(PlaneBody& plane);
    Routine FlareUp();

    eFX explGround = eFX::planeGroundExplosion;
    float speed = 0;
    Vec3 angles;
    Ref<PlaneSmoke> smoke;
};

/// A piece torn off a wreck.
class PlanePart final : public Component {
public:
    void Setup(const Vec3& velocity);

private:
    void Update() override;

    Vec3 speedV;
    Vec3 rotateV;  // degrees a second
};

}  // namespace dovrask
