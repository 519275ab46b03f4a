#pragma once

#include <optional>

#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "world/location/location.h"

namespace dovrask {

class Missile;

/// The mission's camera. It trails the player's plane and looks at the crosshair, whose kind selects the view. Without
/// one in the scene, the static operations do nothing.
class PlaneCamera final : public FlightView {
public:
    static void Describe(TypeBuilder<PlaneCamera>& type);

    /// The object of the camera that shows the world, here or in the hangar.
    static inline Ref<Object> t;
    static inline Ref<PlaneCamera> instance;
    static inline float currentFOV = 60;

    static void SetTarget(Object* newTarget, float newZoom);
    static bool IsPlayer(const Object* object) { return instance && instance->target == object; }
    bool HasPlayerPlane() const override;
    float PlayerPlaneHeight() const override;
    /// Snaps back behind the plane.
    static void LookForward();
    static void SetBomb(bool on);
    /// Both wear off unless they are renewed.
    static void SetFOV(float degrees);
    static void SetFOVMin(float degrees);
    static void Shake(int frames);
    static void OnBumKamikaze(float seconds);

    /// Offers the player a ride behind a torpedo.
    static void SetMissile(Missile* torpedo);
    static bool IsMissileView() { return instance && instance->missileView; }
    void MissileViewOnOff();

private:
    void WhenCreated() override;
    void WhenStarted() override { InitPivot(); }
    void LateUpdate() override;

    void InitPivot();
    void BackAway();
    void FollowMissile();
    void EaseView();
    void LookDown(Transform& sight);
    void LookBack();
    void Follow();
    void KeepInFrame();
    void FrameLock();
    std::optional<Vec2> LockedBearing() const;
    void KeepClear();
    void LookAt(const Vec3& sight);
    Vec3 KeepPlaneInView(const Vec3& look) const;
    float Reach() const;
    void MakeShake();

    Ref<Object> target;  // the roll node of the player's plane
    float zoom = 15;
    float vOffset = 3;
    float fov = 65;

    Ref<Camera> myCamera;
    Ref<Missile> missile;
    bool missileView = false;
    float zoomoutBumKamikazeTime = 0;
    float speedMul = 1;
    Vec3 lastPos;
    Vec3 glance;  // from the sight's direction towards a locked target's
    int shake = 0;
};

}  // namespace dovrask
