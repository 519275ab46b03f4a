#pragma once

#include <array>

#include "engine/scene/object.h"
#include "flight/plane/flight_state.h"

namespace dovrask {

/// The moving parts of a plane's model, found by name under its main bone. Any of them may be missing.
class PlaneRig {
public:
    /// Hangs each blurred disc on its propeller, hidden.
    void Bind(const Object& mainBone, const std::vector<Ref<Object>>& rotorFast);

    void MoveFlaps(const FlightState& flight, float dt);
    void SpinRotors(float degrees);
    void HideRotors();
    /// Swings everything to and fro, for checking a model's hinges.
    void TestBones();

private:
    void Pose(float rudders, float elevators, float flaps, float ailerons);

    std::array<Ref<Object>, 2> steer;   // rudders
    std::array<Ref<Object>, 2> steerV;  // elevators
    Ref<Object> steerL, steerR;         // ailerons
    Ref<Object> flapL, flapR;
    std::array<Ref<Object>, 4> rotor;
    float shAngle = 0;
    float svAngle = 0;
};

}  // namespace dovrask
