#pragma once

#include <memory>

#include "engine/render/fwd.h"
#include "flight/effects/fx_kind.h"
#include "flight/plane/plane_rig.h"
#include "flight/weapons/missile_kind.h"

namespace dovrask {

enum class ePilotSkill;
class AIPilot;
class AudioSource;
class Cannon;
class Hull;
class PlaneSmoke;
class FlownPlane;

/// An aircraft, whoever flies it: its type's figures, its flight, its guns and its end. It flies only in a mission;
/// elsewhere it is read for what it says of the type.
class PlaneBody final : public Component, public FlightState {
public:
    static void Describe(TypeBuilder<PlaneBody>& type);
    void Validate(Findings& findings) const override;

    // The type, as the hangar reads it from a template.
    int GetFuel(int loadoutID) const;
    std::string GetPlaneName() const;
    std::string GetPlaneNameShort() const;

    /// The record must outlive the plane.
    void SetPlayerPlane(const std::shared_ptr<FlownPlane>& record);
    FlownPlane* GetPlayerPlane() const { return playerPlane.get(); }
    void AllUpgrades();
    void SetKamikaze();
    bool IsKamikaze() const { return kamikaze; }

    /// The stick for the next step, within the limits of the autopilot or of the player.
    void SetJoystick(Vec2 stick);
    void SetJoystickPlayer(Vec2 stick);
    void SetHeading(float degrees) { heading = degrees; }
    Vec3 Velocity() const { return transform().Forward() * speed; }
    /// Height above the ground, measured at most ten times a second unless it is reset.
    float GetH();
    void ResetGetH() { lastGetHTime = -kInfinity; }
    bool IsAlive() const { return !dead; }
    /// Whether the player is flying it.
    bool IsCurrent() const;

    /// Each is true if a gun fired. The shot homes on a target that is given.
    bool Shoot(const Vec3& aimPoint = kNoAimPoint, const Hull* target = nullptr);
    bool ShootBackCannons(const Vec3& aimPoint);
    bool HasCannon() const { return cannon; }
    Cannon* GetBackCannonAimingAtTarget() const { return backCannons.empty() ? nullptr : backCannons.front().Get(); }
    bool CanPlayCannonShoot() const { return cannonShootsThisStep < 2; }
    void OnPlayCannonShoot() { ++cannonShootsThisStep; }

    void Smoke();
    /// Being shot down.
    Routine Dead();
    /// Crashing, which bypasses the hull.
    void Bum(Object* struck = nullptr);

    static inline bool testBones = false;

    std::string myName = "tSpitfire";
    int price = 1000;  // in gold, before the shop's rules
    bool premiumOnly = false;
    TexturePtr shadow;
    TexturePtr icon;
    float climbAngle = 30;
    int overdrive = 4;  // how long the booster lasts
    float zoom = 12;    // how far behind the camera follows
    bool blockFrontDecal = false;
    bool blockSideDecal = false;
    std::vector<ePilotSkill> pilotType;  // the seats
    Ref<Cannon> cannon;
    std::vector<Ref<Cannon>> backCannons;
    std::vector<Ref<Object>> wheels;   // hidden in flight
    std::vector<Ref<Object>> flyWare;  // shown only in flight
    Ref<Object> mainBone;
    std::vector<Ref<Object>> rotorFast;
    eFX explHit = eFX::none;
    eFX explGround = eFX::none;

    Ref<Hull> hull;
    Ref<AIPilot> aiPilot;
    Ref<PlaneSmoke> smoke;
    Ref<Object> rollNode;  // carries all that is seen, and the bank; there once the plane has started

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void Update() override;
    void LateUpdate() override { cannonShootsThisStep = 0; }

    void ApplyUpgrades();
    Routine DressForScene();
    void CheckForCrash();
    void CheckForTrees();
    void Animate();
    void Fly();
    void ExplodeKamikaze(Object* struck);
    void ShowBlast(eFX effect) const;
    Routine RunEngine();
    void AudioPitch(float loudness);

    PlaneRig rig;
    Ref<AudioSource> audios;
    std::shared_ptr<FlownPlane> playerPlane;
    float climbAngleAI = 30;
    float lastGetHTime = -kInfinity;
    float lastGetH = 0;
    float timeTree = 0;
    int cannonShootsThisStep = 0;
    bool dead = false;
    bool kamikaze = false;
    bool audioIdleStarted = false;
};

/// The planes in flight, for keeping the player from running into one.
class PlaneManager {
public:
    static void Add(PlaneBody& plane);
    /// Some plane within range in a narrow cone ahead.
    static PlaneBody* GetPlaneInFront(const PlaneBody& myPlane, float range);

private:
    static inline std::array<Ref<PlaneBody>, 32> planes;
};

}  // namespace dovrask
