#pragma once

#include "engine/scene/component.h"

namespace dovrask {

/// The testers' switches. In normal play there is no such object, and every question is answered with no.
class TestingHelper final : public Component {
public:
    /// Once it has been true it stays so for the run, also after logging out.
    static bool IsTesterAccountLoggedIn();
    static bool IsUIHidden() { return instance && instance->uiHidden; }
    static bool AreObjectsIconsHidden() { return instance && instance->objectsIconsHidden; }
    static bool IsColorSetupOff() { return instance && instance->dontUseColorSetup; }

    static inline Ref<TestingHelper> instance;

    bool showFPS = false;
    bool dontUseColorSetup = false;
    bool immortal = false;
    bool forceNightMission = false;
    int forceMission = -1;
    bool uiHidden = false;
    bool objectsIconsHidden = false;
};

}  // namespace dovrask
