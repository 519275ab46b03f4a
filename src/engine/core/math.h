#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Space is left-handed: x right, y up, z forward. Angles are degrees unless a name says otherwise.

namespace dovrask {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Sums a balance or a tally, which neither goes below 0 nor overflows.
constexpr int AddUp(int total, int change) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{total} + change, 0, std::numeric_limits<int>::max()));
}

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kDown{0, -1, 0};

constexpr float Radians(float degrees) {
    return degrees * (kPi / 180);
}
constexpr float Degrees(float radians) {
    return radians * (180 / kPi);
}
inline float Sin(float degrees) {
    return std::sin(Radians(degrees));
}
inline float Cos(float degrees) {
    return std::cos(Radians(degrees));
}

/// Unlike std::clamp, it accepts bounds that cross; the lower one is then tested first.
constexpr float Clamp(float value, float low, float high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

/// Goes from a to b, and no further than either.
template <class T>
constexpr T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * Clamp01(t);
}

/// How far the value lies from a to b, from 0 to 1.
constexpr float InverseLerp(float a, float b, float value) {
    return a == b ? 0 : Clamp01((value - a) / (b - a));
}

constexpr float MoveTowards(float from, float to, float maxStep) {
    return to > from ? std::min(from + maxStep, to) : std::max(from - maxStep, to);
}

/// Halves go to the even neighbour.
inline int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

/// The same direction in [0, 360).
float WrapAngle(float degrees);
/// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);

template <int N>
using Vec = glm::vec<N, float>;

template <int N>
float Dot(const Vec<N>& a, const Vec<N>& b) {
    return glm::dot(a, b);
}

template <int N>
float SqrLength(const Vec<N>& v) {
    return glm::dot(v, v);
}

template <int N>
float Length(const Vec<N>& v) {
    return glm::length(v);
}

template <int N>
float Distance(const Vec<N>& a, const Vec<N>& b) {
    return glm::distance(a, b);
}

/// Zero for a vector too short to have a direction.
template <int N>
Vec<N> Normalized(const Vec<N>& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : Vec<N>(0);
}

inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return glm::cross(a, b);
}
/// The vector without its height.
inline Vec3 Level(const Vec3& v) {
    return {v.x, 0, v.z};
}
/// From 0 to 180.
float AngleBetween(const Vec3& a, const Vec3& b);

/// Rolls about z, pitches about x (positive looks down), then yaws about y (positive turns +z to +x).
Quat Euler(const Vec3& degrees);
inline Quat Euler(float pitch, float yaw, float roll) {
    return Euler({pitch, yaw, roll});
}
/// Each in [0, 360), with x in [0, 90] or [270, 360).
Vec3 EulerAngles(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
/// Turns +z to `forward`, which may be vertical. With no direction it does not turn.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
/// Both take the short way round.
Quat Lerp(const Quat& a, const Quat& b, float t);
Quat Slerp(const Quat& a, const Quat& b, float t);

inline Vec3 TransformPoint(const Mat4& matrix, const Vec3& point) {
    return matrix * Vec4(point, 1);
}
inline Vec3 TransformVector(const Mat4& matrix, const Vec3& vector) {
    return matrix * Vec4(vector, 0);
}

}  // namespace dovrask
