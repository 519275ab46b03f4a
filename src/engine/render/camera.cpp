/*
 * Turns a camera's lens and transform into matrices, and converts points between world and screen.
 * Enabled cameras stand in one shared list, which All() sorts when needed. The point conversions
 * use ReachAt rather than the matrices, so a change to the projection must be made in both.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/type_builder.h"

namespace dovrask {
namespace {

std::vector<Camera*> liveCameras;

}  // namespace

Mat4 View::Projection() const {
    if (orthographic) return glm::orthoLH_NO(-size * aspect, size * aspect, -size, size, nearPlane, farPlane);
    return glm::perspectiveLH_NO(Radians(fieldOfView), aspect, nearPlane, farPlane);
}

Mat4 View::WorldToClip() const {
    // The conjugate of a unit quaternion is its inverse. The camera is first moved to the origin,
    // then its rotation is undone.
    return Projection() * glm::translate(glm::mat4_cast(glm::conjugate(rotation)), -position);
}

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("orthographic", &Camera::orthographic)
        .Field("size", &Camera::size)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearPlane", &Camera::nearPlane)
        .Field("farPlane", &Camera::farPlane)
        .Field("layers", &Camera::layers)
        .Field("order", &Camera::order)
        .Field("clear", &Camera::clear)
        .Field("background", &Camera::background);
}

const std::vector<Camera*>& Camera::All() {
    // `order` can change at any time, so it is checked at each call. Cameras of equal order keep
    // their sequence.
    if (!std::ranges::is_sorted(liveCameras, {}, &Camera::order))
        std::ranges::stable_sort(liveCameras, {}, &Camera::order);
    return liveCameras;
}

void Camera::WhenEnabled() {
    liveCameras.push_back(this);
}

void Camera::WhenDisabled() {
    std::erase(liveCameras, this);
}

// The view points to this camera's `values`, so it must not outlive the camera.
View Camera::CurrentView() const {
    return {transform().Position(),
            transform().Rotation(),
            Aspect(),
            orthographic,
            size,
            fieldOfView,
            nearPlane,
            farPlane,
            layers,
            &values};
}

float Camera::Aspect() const {
    const Vec2 pixels = glm::max(target ? Vec2(target->Width(), target->Height()) : Screen::Size(), 1.0f);
    return pixels.x / pixels.y;
}

// Perspective reach grows with distance: 60 degrees at distance 10 gives a half height of about
// 5.77. Orthographic reach stays at `size`.
Vec2 Camera::ReachAt(float distance) const {
    return Vec2(Aspect(), 1) * (orthographic ? size : distance * std::tan(Radians(fieldOfView / 2)));
}

Ray Camera::ScreenPointToRay(const Vec2& point) const {
    const Vec3 origin = ScreenToWorld({point, nearPlane});
    return {origin, orthographic ? transform().Forward() : Normalized(ScreenToWorld({point, farPlane}) - origin)};
}

Vec3 Camera::WorldToScreen(const Vec3& point) const {
    const Vec3 local = transform().DirectionToLocal(point - transform().Position());
    const Vec2 reach = ReachAt(local.z);
    // In perspective the reach is 0 at the camera's own plane, and such points go to the centre.
    // Behind the camera it is negative, which mirrors x and y, so check z first.
    const Vec2 fromCenter = reach.y == 0 ? Vec2(0) : Vec2(local) / reach;
    return {(fromCenter + 1.0f) / 2.0f * Screen::Size(), local.z};
}

Vec3 Camera::ScreenToWorld(const Vec3& point) const {
    // Pixels become -1 to 1 across the screen: x = 600 of 800 gives 0.5.
    const Vec2 fromCenter = Vec2(point) / glm::max(Screen::Size(), 1.0f) * 2.0f - 1.0f;
    return transform().Position() + transform().DirectionToWorld({fromCenter * ReachAt(point.z), point.z});
}

}  // namespace dovrask
