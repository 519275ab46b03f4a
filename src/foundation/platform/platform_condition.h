/*
 * Declares a component whose ticks are filled in through Describe and read when it starts, so
 * changing one later has no effect by itself.
 */
#pragma once

#include "engine/scene/component.h"

namespace dovrask {

/// Shows its object only on the stores and devices that are ticked.
class PlatformCondition final : public Component {
public:
    static void Describe(TypeBuilder<PlatformCondition>& type);

private:
    void WhenStarted() override;
    bool Holds() const;

    // Ticks start as true, so a new component excludes none of the listed platforms until one is
    // cleared.
    bool showIfGoogle = true;
    bool showIfGoogle_4_PC = true;
    bool showIfGoogle_ChromeOS = true;
    bool showIfAmazonAppstore = true;
    bool showIfUDP = true;
    bool showIfWindowsStore = true;
    bool showIfWindowsSteam = true;
    bool showIfWindowsOther = true;
    bool showIfIOS = true;
    bool showIfMacOsAppStore = true;
    bool showIfMacOsSteam = true;
    bool showIfLinuxSteam = true;
    bool showIfNintendoSwitch = true;
    bool destroyIfNotShow = false;
};

}  // namespace dovrask
