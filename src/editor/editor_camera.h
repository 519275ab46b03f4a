#pragma once

#include <span>

#include "engine/platform/input.h"
#include "engine/scene/object.h"

namespace dovrask {

/// The editor's free camera over the preview: it pans, turns, tilts and rises, and circles slowly while left alone.
class EditorCamera final : public Component {
public:
    static void Describe(TypeBuilder<EditorCamera>& type);

    static EditorCamera* Instance() { return instance.Get(); }
    void ResetCamera();
    /// A movement to the right and forward, as the camera faces, in the world.
    Vec3 RotateY(float inputx, float inputy) const;

    static constexpr float dragPosMul = 700;
    static constexpr float dragAngleMul = 150;
    static constexpr float kbdAngleMul = 35;
    static constexpr float kbdPosMul = 1000;
    static constexpr float zoomPosMul = 50;
    static constexpr float autoAnimAngleSpeed = 3;
    static constexpr float autoAnimPosSpeed = 30;
    static constexpr float autoAnimStartDelay = 4;
    static constexpr float autoAnimDelayAfterMove = -1;

private:
    void WhenCreated() override { instance = this; }
    void WhenStarted() override { ResetCamera(); }
    void WhenDestroyed() override;
    void Update() override;
    void Apply();
    /// Two fingers twist, tilt or pinch: whichever their first movement shows, until one of them lifts.
    void TwoFingers(std::span<const Touch> touches, float screenHeight, float& turn, float& tilt, float& zoom);

    NESTED_ENUM(Gesture, none, rotating, loweringAngle, zooming);

    static inline Ref<EditorCamera> instance;
    Vec2 rmbDragPos{};
    Gesture gesture = Gesture::none;
    bool gestureStarted = false;
    Vec2 prevRotatingDir{}, prevLoweringPos{}, prevZoomingDist{};
    float yaw = 0;     // kept as numbers, not read back from the rotation
    float pitch = 45;  // positive looks down
    float autoAnimDelay = -1;
};

}  // namespace dovrask
