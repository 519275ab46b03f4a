#pragma once

#include "engine/scene/component.h"

namespace dovrask {

/// The commanding officer's words at the head of a briefing.
class BriefingGenerator {
public:
    /// Empty for a custom mission.
    static std::string GetBriefing();
};

/// Shows on its object's text a code that tells a tester which mission this is.
class MissionCode final : public Component {
    void WhenEnabled() override;
};

/// Shows on its object's text the fuel that the flight will take.
class FuelForMission final : public Component {
    void WhenEnabled() override;
};

}  // namespace dovrask
