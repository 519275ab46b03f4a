#pragma once

#include "records/achievements.h"
#include "records/pilot.h"
#include "records/player_plane.h"
#include "records/premium_record.h"

namespace dovrask {

/// The few figures at the head of a career's record, by which saves are shown side by side.
struct CareerSummary {
    /// Zeros for a text that has none.
    static CareerSummary Of(std::string_view record);

    int planes = 0;
    int pilots = 0;
    int missions = 0;
    int gold = 0;
};

/// One career as it is stored: that of a nation in a mode. It is read whole or not at all.
struct NationRecord {
    static std::optional<NationRecord> Parse(std::string_view text);
    std::string ToText() const;

    std::vector<PlayerPlanePtr> planes;
    std::vector<PilotPtr> pilots;
    std::array<int, ToInt(eBuilding::num)> structures{};
    std::array<int, ToInt(eSkills::num)> skills{};
    std::array<int, ToInt(eCash::num)> cash{};
    int repairsDone = 0;  // since the last mission
    int finishedMissions = 0;
    int tutorialStep = 0;
    std::array<int, 5> nextMissions{};  // of each campaign but the tutorial
    int countryID = 0;
    PremiumRecord premium;
    AchievementCounters achievements;
    int finishedCustomMissions = 0;
};

}  // namespace dovrask
