#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// Stands a plane on its wheels, in the hangar or parked on an airfield.
class PlaneStand final : public Component {
public:
    static void Describe(TypeBuilder<PlaneStand>& type);

    /// Outside a mission it does so by itself when it starts.
    void StandOnWheels();
    void RestorePositionOnMission();
    /// For whoever sets the pose by hand: back onto the hangar floor, and the pose as it now is kept.
    void RestorePosition();
    void UpdateData();

    float y = 1.84f;        // of its root above the floor
    float angle = -15.68f;  // negative lifts the nose

private:
    void WhenStarted() override { StandOnWheels(); }
    void Pose(float height);

    bool posed = false;
};

}  // namespace dovrask
