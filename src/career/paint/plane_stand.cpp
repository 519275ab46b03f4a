/*
 * Sets a plane's height and pitch, leaving its place on the ground and its other two angles alone.
 * RestorePosition and UpdateData are inverses about the hangar floor: with y at 1.84 the root
 * stands at 22.84, and reading that back gives 1.84.
 */
#include "career/paint/plane_stand.h"

#include "engine/scene/type_builder.h"
#include "missions/sortie/mission.h"

namespace dovrask {

constexpr float kApronHeight = 20.3f;
constexpr float kHangarFloor = 21;

void PlaneStand::Describe(TypeBuilder<PlaneStand>& type) {
    type.Field("y", &PlaneStand::y)
        .Field("angle", &PlaneStand::angle)
        .Method("RestorePositionOnMission", &PlaneStand::RestorePositionOnMission)
        .Method("RestorePosition", &PlaneStand::RestorePosition)
        .Method("UpdateData", &PlaneStand::UpdateData);
}

void PlaneStand::RestorePosition() {
    Pose(kHangarFloor + y);
}

void PlaneStand::UpdateData() {
    y = transform().Position().y - kHangarFloor;
    angle = transform().Angles().x;
}

void PlaneStand::RestorePositionOnMission() {
    Pose(kApronHeight + y);
}

// A plane parked at the home base has been stood up already; lifting it again would leave it hovering.
void PlaneStand::StandOnWheels() {
    // Here the plane's present height counts as the ground, and y shrinks with the model: at scale
    // 0.5 it is lifted by 0.92.
    if (!Mission::on && !posed) Pose(transform().Position().y + y * transform().Scale().y);
}

void PlaneStand::Pose(float height) {
    const Vec3 position = transform().Position(), angles = transform().Angles();
    transform().SetPosition({position.x, height, position.z});
    transform().SetAngles({angle, angles.y, angles.z});
    posed = true;
}

}  // namespace dovrask
