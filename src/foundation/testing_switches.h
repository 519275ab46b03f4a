#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// The testers' switches that the world and the flight obey. The testers' tools are made of them and set them; in
/// normal play there are no such tools, and every switch reads as off.
class TestingSwitches : public Component {
public:
    static bool IsUIHidden() { return switches && switches->uiHidden; }
    static bool AreObjectsIconsHidden() { return switches && switches->objectsIconsHidden; }
    static bool IsColorSetupOff() { return switches && switches->dontUseColorSetup; }

    bool dontUseColorSetup = false;
    bool uiHidden = false;
    bool objectsIconsHidden = false;

protected:
    static inline Ref<TestingSwitches> switches;
};

}  // namespace dovrask
