#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// Stands in for the mission in a scene made to try planes and weapons out. The planes below its object become the
/// player's group, and the scene's squadrons are sent out.
class ProvingGround final : public Component {
public:
    static void Describe(TypeBuilder<ProvingGround>& type);

private:
    void WhenCreated() override;
    void WhenStarted() override { Run(TakeOff()); }
    void WhenDestroyed() override;
    Routine TakeOff();

    int finishedMissions = 10;
    std::vector<int> loadouts;  // by plane
};

}  // namespace dovrask
