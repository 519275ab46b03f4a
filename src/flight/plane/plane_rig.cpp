/*
 * Finds the hinged parts of a plane's model and turns them to match the controls. Bind stores the
 * references that the other methods move. MoveFlaps eases the rudder and elevator angles, which
 * are kept between frames, and passes them with the flap and aileron angles to Pose; TestBones
 * feeds Pose a sine swing instead.
 */
#include "flight/plane/plane_rig.h"

namespace dovrask {
namespace {

void Turn(Object* part, float degrees, const Vec3& hinge) {
    if (!part) return;
    // The other two angles hold the sweep and dihedral of the hinge line.
    const Vec3 angles = part->transform().LocalAngles();
    // The hinge serves as a mask for the blend: with kUp, which is (0, 1, 0), only the y angle
    // becomes `degrees` while x and z keep their values.
    part->transform().SetLocalAngles(glm::mix(angles, Vec3(degrees), hinge));
}

}  // namespace

void PlaneRig::Bind(const Object& mainBone, const std::vector<Ref<Object>>& rotorFast) {
    const auto find = [&mainBone](std::string_view name) { return Ref<Object>(mainBone.Find(name)); };
    steerL = find("l_aileron");
    steerR = find("r_aileron");
    flapL = find("l_flap");
    flapR = find("r_flap");
    steerV = {find("l_elevator"), find("r_elevator")};
    steer = {find("rudder_1"), find("rudder_2")};
    rotor = {find("rotor_1"), find("rotor_2"), find("rotor_3"), find("rotor_4")};

    for (size_t i = 0; i < std::min(rotorFast.size(), rotor.size()); ++i) {
        if (!rotorFast[i] || !rotor[i]) continue;
        rotorFast[i]->SetParent(rotor[i]);
        rotorFast[i]->transform().SetLocalPosition({});
        rotorFast[i]->SetActive(false);
    }
}

void PlaneRig::MoveFlaps(const FlightState& flight, float dt) {
    for (const Object* rudder : steer) {
        if (rudder) shAngle = Lerp(shAngle, Clamp(66 * flight.joystick.x, -43, 43), 3 * dt);
    }
    svAngle = Lerp(svAngle, Clamp(-65 * flight.joystick.y, -45, 45), 3 * dt);
    // The flaps are up at full throttle, at 22 degrees for 0.8, and fully out at 55 from half
    // throttle down.
    Pose(shAngle, -svAngle, Clamp((1 - flight.trottle) * 110, 0, 55), Clamp(flight.roll, -30, 30));
}

void PlaneRig::Pose(float rudders, float elevators, float flaps, float ailerons) {
    for (Object* rudder : steer) Turn(rudder, rudders, kUp);
    for (Object* elevator : steerV) Turn(elevator, elevators, kForward);
    Turn(flapL, flaps, kForward);
    Turn(flapR, flaps, kForward);
    Turn(steerR, ailerons, kForward);
    Turn(steerL, -ailerons, kForward);
}

void PlaneRig::SpinRotors(float degrees) {
    for (Object* blades : rotor) {
        if (blades) blades->transform().Rotate({0, 0, degrees});
    }
}

void PlaneRig::HideRotors() {
    for (Object* blades : rotor) SetActive(blades, false);
}

void PlaneRig::TestBones() {
    const float swing = 33 * std::sin(2 * Time::Now());
    Pose(swing, swing, std::abs(swing), swing);
    SpinRotors(600 * Time::Delta());
}

}  // namespace dovrask
