/*
 * Flies the editor's camera over the map. Each Update gathers drag, wheel, touches, mouse and keys
 * into one movement, one turn and one tilt, then limits and applies them together. The angles live
 * in yaw and pitch, and Apply writes them to the transform without reading it back. Movement by
 * the player restarts a delay, after which the camera circles by itself. TwoFingers first
 * recognises a gesture and then keeps to it until the number of touches is no longer two.
 */
#include "editor/editor_camera.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/type_builder.h"
#include "ui/mui_input.h"
#include "ui/scroll/clipped_scroll.h"
#include "ui/scroll/scroll.h"

namespace dovrask {
namespace {

constexpr float kMostAbroad = 8000;
constexpr float kLowest = 500;
constexpr float kHighest = 2500;
constexpr float kSteepest = 80;

// Both vectors must be of unit length or zero, as the dot product is not divided by the lengths.
// The clamp keeps a rounding just above 1 from making acos return NaN.
float DegreesBetween(Vec2 a, Vec2 b) {
    if (glm::length(a) * glm::length(b) < 1e-15f) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

}  // namespace

void EditorCamera::Describe(TypeBuilder<EditorCamera>& type) {
    type.Method("ResetCamera", &EditorCamera::ResetCamera);
}

void EditorCamera::WhenDestroyed() {
    if (instance == this) instance = nullptr;
}

void EditorCamera::ResetCamera() {
    transform().SetPosition({0, 1000, 0});
    yaw = 0;
    pitch = 45;
    Apply();
    autoAnimDelay = autoAnimStartDelay;
}

// Turns a step given as right and forward into world axes by yaw alone, so a tilted camera still
// moves level. At yaw 90 a forward step of 1 gives x = 1 and z = 0.
Vec3 EditorCamera::RotateY(float inputx, float inputy) const {
    const float psi = glm::radians(yaw);
    return {std::sin(psi) * inputy + std::cos(psi) * inputx, 0, std::cos(psi) * inputy - std::sin(psi) * inputx};
}

void EditorCamera::Apply() {
    transform().SetAngles({pitch, yaw, 0});
}

void EditorCamera::Update() {
    Vec3 move{};
    float turn = 0;
    float tilt = 0;
    const float height = transform().Position().y;
    const float screenHeight = std::max(1.0f, static_cast<float>(Screen::Height()));

    float zoom = Input::Wheel() * 2.5f;
    // A list that scrolls takes the wheel, as it takes the drag.
    if (zoom != 0 && (MUI_ClippedScroll::GetActiveScroll(Input::MousePosition()) || MUI_Scroll::IsAnyScrollActive()))
        zoom = 0;
    if (MUI_Input::drag && !MUI_Input::moveSlider && !MUI_Scroll::IsAnyScrollActive()) {
        // The higher the camera, the more ground a drag covers: k is 1 at height 500 and 2 at
        // 1200. The step is subtracted so that the ground follows the pointer.
        const float k = (height - 500) / 700 + 1;
        move -= RotateY(k * MUI_Input::vDrag.x * dragPosMul / screenHeight,
                        k * MUI_Input::vDrag.y * dragPosMul / screenHeight);
    }
    const auto touches = Input::Touches();
    if (touches.size() == 2) {
        TwoFingers(touches, screenHeight, turn, tilt, zoom);
    } else if (gesture != Gesture::none || gestureStarted) {
        // With any other number of touches the gesture ends, and the next pair of fingers sets its
        // own starting points.
        gesture = Gesture::none;
        gestureStarted = false;
        prevRotatingDir = prevLoweringPos = prevZoomingDist = {};
        Log::Info("EDCAM: -> reset");
    }
    const auto& mouse = Input::Mouse();
    if (mouse.Pressed(eMouseButton::right)) rmbDragPos = Input::MousePosition();
    if (mouse.Held(eMouseButton::right)) {
        const Vec2 d = Input::MousePosition() - rmbDragPos;
        rmbDragPos = Input::MousePosition();
        turn += d.x * dragAngleMul / screenHeight;
        tilt -= d.y * dragAngleMul / screenHeight;
    }

    // Keys use unscaled time, so they move the camera at the same pace when the game's time is
    // slowed or stopped.
    const float t = Time::UnscaledDelta();
    const auto& keys = Input::Keys();
    if (keys.Held(eKey::KeypadDivide)) {
        turn -= kbdAngleMul * t;
    } else if (keys.Held(eKey::KeypadMultiply)) {
        turn += kbdAngleMul * t;
    }
    if (keys.Held(eKey::PageUp)) {
        tilt -= kbdAngleMul * t;
    } else if (keys.Held(eKey::PageDown)) {
        tilt += kbdAngleMul * t;
    }
    const float dirX = keys.Held(eKey::Left) ? -1.0f : keys.Held(eKey::Right) ? 1.0f : 0.0f;
    const float dirY = keys.Held(eKey::Up) ? 1.0f : keys.Held(eKey::Down) ? -1.0f : 0.0f;
    if (dirX != 0 || dirY != 0) move += RotateY(dirX * kbdPosMul * t, dirY * kbdPosMul * t);
    if (keys.Held(eKey::KeypadPlus)) {
        move.y += kbdPosMul * t;
    } else if (keys.Held(eKey::KeypadMinus)) {
        move.y -= kbdPosMul * t;
    }
    // The wheel and a spread of the fingers raise the camera.
    move.y += ((height - 500) / 1000 + 1) * zoom * zoomPosMul;

    // Tested before the camera's own circling is added, or that motion would restart the delay
    // each frame. The delay is set to exactly 0 when it runs out, which the comparison below
    // relies on; a negative delay neither counts down nor starts the circling.
    if (glm::dot(move, move) >= 1e-10f || tilt * tilt + turn * turn >= 1e-10f) autoAnimDelay = autoAnimDelayAfterMove;
    bool orbit = autoAnimDelay == 0;
    if (autoAnimDelay > 0) {
        autoAnimDelay -= Time::Delta();
        if (autoAnimDelay < 0) {
            autoAnimDelay = 0;
            orbit = true;
        }
    }
    if (orbit) {
        turn += autoAnimAngleSpeed * Time::Delta();
        move += RotateY(0, autoAnimPosSpeed * Time::Delta());
    }

    Vec3 position = transform().Position() + move;
    position.x = std::clamp(position.x, -kMostAbroad, kMostAbroad);
    position.z = std::clamp(position.z, -kMostAbroad, kMostAbroad);
    position.y = std::clamp(position.y, kLowest, kHighest);
    transform().SetPosition(position);
    yaw += turn;
    pitch = std::clamp(pitch + tilt, 0.0f, kSteepest);
    Apply();
}

void EditorCamera::TwoFingers(std::span<const Touch> touches, float screenHeight, float& turn, float& tilt,
                              float& zoom) {
    const auto down = [](const Touch& touch) {
        return touch.phase == eTouchPhase::moved || touch.phase == eTouchPhase::stationary;
    };
    const Touch& first = touches[0];
    const Touch& second = touches[1];
    if (!down(first) || !down(second)) return;
    if (first.phase != eTouchPhase::moved && second.phase != eTouchPhase::moved) return;

    const Vec2 now = first.position - second.position;
    const Vec2 before = (first.position - first.delta) - (second.position - second.delta);
    const Vec2 nowDir = Normalized(now);
    const Vec2 beforeDir = Normalized(before);
    switch (gesture) {
        case Gesture::rotating: {
            const float angle = DegreesBetween(nowDir, beforeDir);
            // The angle has no sign, so the cross product gives the direction: going from (1, 0)
            // to (0, 1) it is -1, and turn gains 90.
            turn += nowDir.x * beforeDir.y - nowDir.y * beforeDir.x >= 0 ? -angle : angle;
            return;
        }
        case Gesture::loweringAngle: tilt += first.delta.y * dragAngleMul / screenHeight; return;
        case Gesture::zooming: zoom += (glm::length(now) - glm::length(before)) * zoomPosMul / screenHeight; return;
        default: break;
    }

    // Which gesture it is shows once the fingers have gone far enough from where they were put down.
    if (!gestureStarted) {
        gestureStarted = true;
        // The starting points are kept from frame to frame, so a slow movement adds up until it
        // crosses a threshold.
        prevRotatingDir = beforeDir;
        prevLoweringPos = first.position;
        prevZoomingDist = before;
    }
    const float angle = std::abs(DegreesBetween(nowDir, prevRotatingDir));
    const float spread = std::abs(glm::length(now) - glm::length(prevZoomingDist));
    const float dx = std::abs(first.position.x - prevLoweringPos.x);
    const float dy = std::abs(first.position.y - prevLoweringPos.y);
    Log::Info("EDCAM: angleDelta={} touchDelta={} dx={} dy={}", angle, spread, dx, dy);
    // On a screen 1000 high, zooming needs the spread to change by more than 50. It is tested
    // first, so a pinch that also twists is a zoom. Lowering with dy 60 passes at dx 10 and fails
    // at dx 12. The frame that settles the gesture moves nothing itself; the following ones do.
    if (spread > 0.05f * screenHeight) {
        gesture = Gesture::zooming;
    } else if (angle > 3) {
        gesture = Gesture::rotating;
    } else if (dy > 0.05f * screenHeight && dy > 5 * dx) {
        gesture = Gesture::loweringAngle;
    }
    if (gesture != Gesture::none) Log::Info("EDCAM: -> {}", NameOf(gesture));
}

}  // namespace dovrask
