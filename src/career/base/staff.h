#pragma once

#include "engine/scene/component.h"

namespace dovrask {

// Those who come up to the player on each return to the base, one after another.

/// Reports fuel that the tanks could not hold.
class Quartermaster final : public Component {
    void WhenStarted() override { Run(Report()); }
    Routine Report();
};

/// Reports damaged planes, and now and then offers to sell fuel.
class Mechanic final : public Component {
public:
    /// After a mission he also says so when there are none.
    static void ShowNoDamagedPlanesText() { missionFinished = true; }

private:
    void WhenStarted() override;
    Routine Report();
    Routine OfferToSellFuel();

    static inline bool missionFinished = false;
};

/// Reports wounded pilots, whom a surgeon heals at once.
class Nurse final : public Component {
    void WhenStarted() override { Run(Report()); }
    Routine Report();
};

}  // namespace dovrask
