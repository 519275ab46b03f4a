#pragma once

#include <gmock/gmock.h>

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"

// The tests of a suite share a process, with the game's types registered and its assets mounted. Each has a data folder
// of its own, and finds every singleton as it was when the program started. An error in the log fails the test unless
// it has been announced.

namespace dovrask {

/// Brings objects into play, written as a scene file would be. Gives the first of them.
Object& Stage(std::string_view yaml);

/// Frames of 1/60 s.
void Step(int frames = 1);
void StepSeconds(float seconds);

/// The test must log an error that holds this text, and may log any number of them.
void ExpectError(std::string part);
/// Whether a line of any level has held this text.
bool HasLogged(std::string_view part);

/// EXPECT_THAT(position, IsNear(Vec3(0, 20, 0)))
inline auto IsNear(const Vec3& expected, float tolerance = 0.001f) {
    return testing::Truly([=](const Vec3& actual) { return Distance(actual, expected) <= tolerance; });
}

}  // namespace dovrask

namespace glm {

inline void PrintTo(const vec3& v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace glm
