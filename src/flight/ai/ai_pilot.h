#pragma once

#include "engine/scene/object.h"
#include "foundation/kinds.h"

namespace dovrask {

class BombBay;
class Cannon20mm;
class Hull;
class PlaneBody;
class FlownPlane;
class RocketBay;
class TorpedoBay;

NAMED_ENUM(eAI, none, fighter, bomber, diveBomber, torpedoBomber, rocketBomber);

/// Flies every plane that the player is not flying. Each frame the most pressing concern takes the stick: the ground,
/// the way home, the edge of the area, another plane, being shot at, and last of all the target.
class AIPilot final : public Component {
public:
    static void Describe(TypeBuilder<AIPilot>& type);

    static constexpr int maxFlyReloadTime = 90;
    /// A plane further than this from the centre is out of the player's reach.
    static constexpr float kCommandRange = 4000;

    static inline LayerMask groundLayerMask = LayerMask::Of(kGroundLayer);
    static inline LayerMask hullLayerMask = LayerMask::Of(kHullLayer);
    static inline LayerMask hullGroundLayerMask = groundLayerMask | hullLayerMask;

    bool CanBePlayedByPlayer(bool checkDist) const;
    /// Whether some weapon has run out.
    bool CanReload() const;
    bool HasMaxBombs() const;
    void FlyReload();
    /// For good, and out of harm's way.
    void FlyHome();
    void SetTarget(Hull* newTarget);
    Hull* Target() const { return target; }

    /// Takes the best skills of the record's crew.
    void ApplyPilots(const FlownPlane& record);
    void SetAce() { pilotLevel = 5; }

    eAI type = eAI::none;
    bool attackPlanes = false;
    bool attackVehicles = false;
    bool attackStructures = false;
    bool flyHome = false;
    bool flyReload = false;
    int flyReloadTime = -1;  // when it left, in whole seconds

private:
    enum class ePhase { runningIn, breakingOff };

    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDisabled() override { SetTarget(nullptr); }
    void Update() override;

    void SetJoystick(const Vec2& wanted);
    void CheckGround();
    bool IsGroundAhead() const;
    void Rearm();
    bool TurnBackToArea();
    void AvoidPlane();
    void WasHit();
    void AvoidThisPlane(Object* other);

    bool Engage();
    void Attack();
    void AimedAttack();
    void FireEverything(const Vec3& aimPoint);
    void BombingRun();
    void ReleaseBombs();
    void TurnHard(const Vec3& toTarget);
    float BreakOffDistance() const;
    bool HasBombs() const;

    Routine FindTarget();
    Hull* ChooseTarget() const;
    Hull* ChoosePlane() const;
    Routine PilotMagic();
    Routine GunnerIdle();
    Routine BombardierMagic();

    Ref<PlaneBody> plane;
    Ref<Hull> hull;
    Ref<BombBay> bombBay;
    Ref<TorpedoBay> torpedoBay;
    Ref<RocketBay> rocketBay;
    Ref<Cannon20mm> c20mm;

    Ref<Hull> target;
    Ref<PlaneBody> targetPlane;
    float setTargetTime = 0;
    ePhase state = ePhase::runningIn;
    bool disableCheckBack = false;

    Vec2 myJoystick;
    bool flyUp = false;
    float lastCheckGroundTime = 0;
    float evasiveTime = 0;
    float evasiveDir = 1;
    Ref<Object> planeToAvoid;
    float avoidTime = 0;

    int pilotLevel = 0;
    int bombardierLevel = 0;
    int gunnerLevel = 0;
    float bombardierTime = 0;
};

/// Tells the pilots which layers hold the ground and the hulls. It stands on every location.
class InitiateLayerMasks final : public Component {
    void WhenCreated() override;
};

}  // namespace dovrask
