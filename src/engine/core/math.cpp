/*
 * Angle and rotation helpers that take and return degrees. EulerAngles undoes Euler by reading the
 * turned axes, so the order of turns and the signs in the two must change together.
 */
#include "engine/core/math.h"

namespace dovrask {

float WrapAngle(float degrees) {
    // Rounding down, not towards zero, brings negatives into range: -30 gives 330.
    const float wrapped = degrees - 360 * std::floor(degrees / 360);
    // A tiny negative such as -0.000001 rounds to 360 itself, which is out of range and becomes 0.
    return wrapped >= 0 && wrapped < 360 ? wrapped : 0;
}

float DeltaAngle(float from, float to) {
    const float turn = WrapAngle(to - from);
    // From 350 to 10 the wrapped turn is 20; from 10 to 350 it is 340, which becomes -20.
    return turn > 180 ? turn - 360 : turn;
}

float AngleBetween(const Vec3& a, const Vec3& b) {
    // Using both sine and cosine stays accurate near 0 and 180 degrees, and the vectors need not
    // have unit length.
    return Degrees(std::atan2(Length(Cross(a, b)), Dot(a, b)));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return {Cos(degrees / 2), Normalized(axis) * Sin(degrees / 2)};
}

Quat Euler(const Vec3& degrees) {
    const Vec3 half = degrees / 2.0f;
    return Quat(Cos(half.y), 0, Sin(half.y), 0) * Quat(Cos(half.x), Sin(half.x), 0, 0) *
           Quat(Cos(half.z), 0, 0, Sin(half.z));
}

Vec3 EulerAngles(const Quat& rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vec3 &right = axes[0], &up = axes[1], &forward = axes[2];
    const float reach = std::hypot(forward.x, forward.z);

    // Looking straight up or down, yaw and roll are one and the same turn; it is reported as yaw.
    const bool vertical = reach < 0.0001f;
    const Vec3 radians(std::atan2(-forward.y, reach),
                       vertical ? std::atan2(-right.z, right.x) : std::atan2(forward.x, forward.z),
                       vertical ? 0 : std::atan2(right.y, up.y));

    // Rounding noise just below zero must not come back as 359.9999.
    const auto report = [](float angle) { return std::abs(angle) < 1e-6f ? 0 : WrapAngle(Degrees(angle)); };
    return {report(radians.x), report(radians.y), report(radians.z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return {};

    Vec3 x = Normalized(Cross(up, z));
    // When `up` is zero or parallel to z, this takes a fixed axis less its part along z. The 0.9
    // test avoids an axis nearly parallel to z, which would leave nothing to normalize.
    if (x == Vec3(0)) x = Normalized(Cross(z, Cross(std::abs(z.x) < 0.9f ? kRight : kForward, z)));
    return glm::normalize(glm::quat_cast(glm::mat3(x, Cross(z, x), z)));
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // A quaternion and its negative are the same rotation; flipping b when the dot product is
    // negative blends along the shorter way.
    return glm::normalize(a * (1 - t) + b * (glm::dot(a, b) < 0 ? -t : t));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

}  // namespace dovrask
