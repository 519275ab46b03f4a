#pragma once

#include "foundation/kinds.h"

namespace dovrask {

/// A plane of the player's own, as the flight flies it. The career keeps it (`PlayerPlane` is one): its upgrades, the
/// load it takes up, the skills of its crew, and the damage that it brings home.
class FlownPlane {
public:
    virtual ~FlownPlane() = default;

    virtual int GetUpgrade(eUpgrade upgrade) const = 0;
    /// The best of its crew at this, or 0 with nobody aboard.
    virtual int CrewSkill(ePilotSkill skill) const = 0;
    /// Takes home the damage of a mission, which may also wound one of the crew.
    virtual void SetMissionHP(int hp) = 0;

    int loadoutID = 0;
    bool isDefaultPlane = false;  // the player starts in it, and its crew is never wounded

protected:
    FlownPlane() = default;
    FlownPlane(const FlownPlane&) = default;
    FlownPlane& operator=(const FlownPlane&) = default;
};

}  // namespace dovrask
