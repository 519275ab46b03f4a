#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// The base's one camera. Its object is a pivot that glides to what is looked at; the player turns, tilts and zooms
/// round it. Near enough, the hangar takes the place of the airfield.
class BaseCamera final : public Component {
public:
    static void Describe(TypeBuilder<BaseCamera>& type);

    /// While a window holds a lock, the player cannot move it.
    static void IncreaseCameraLock();
    static void DecreaseCameraLock();
    static void LookAtPlane(const Transform& target, float distance);
    /// Keeps clear of the plane that stands in the hangar.
    static void UpdateViewParams();

private:
    struct Limits {
        float nearest;
        float farthest;
        float lowest;  // pitch
        float highest;
    };

    void WhenCreated() override;
    void Update() override;
    Routine TurnTo(Quat rotation);

    const Limits& LimitsInForce() const;
    void Glide(float goal);
    void FollowGamepad();
    void Turn(const Vec2& degrees);
    void SetZoom(float distance);
    void ZoomWithinLimits(float distance);

    static inline Ref<BaseCamera> instance;

    Ref<Object> cam;
    Ref<Object> inside;
    Ref<Object> outside;
    float switchZoom = 17;
    bool screenshots = false;

    Limits hangarLimits{10, 15, 6, 70};
    Vec3 newPos;
    std::optional<float> newZoom;
    float zoom = 100;
    float viewV = 12;
    RoutineHandle turning;
    int lockCameraCounter = 0;
    int gamepadZoomDirection = 0;
};

/// Keeps one target in view from above, and lets the player turn round it and zoom. It tells the target which of
/// the four horizontal axes it is looked along ("UpdateDir"), so that the target can face the viewer.
class CameraFollow final : public Component {
public:
    static void Describe(TypeBuilder<CameraFollow>& type);

private:
    void WhenStarted() override;
    void Update() override;
    void UpdateDir();

    Ref<Object> target;
    float zoom = 1;  // the scale of the rig
    Vec3 dir;
};

/// Holds the speeds and limits of a filmed turn round the base while its pictures are made; the game reads none.
class BaseCameraTestAnimation final : public Component {
public:
    static void Describe(TypeBuilder<BaseCameraTestAnimation>& type);

private:
    int num = 0;
    float rotateSpeed = 0;
    float zoomSpeed = 0;
    float zoomMin = 0;
    float zoomMax = 0;
    float viewAngleSpeed = 0;
    float viewAngleMin = 0;
    float viewAngleMax = 0;
};

}  // namespace dovrask
