#pragma once

#include <array>
#include <functional>
#include <optional>

#include "foundation/kinds.h"
#include "records/career_kinds.h"

namespace dovrask {

/// What the career's records ask of the missions, the tutorial and the base above them, which answer it
/// (`app/missions_types.cpp` and `app/career_types.cpp` connect them), so that the records read none of them.
struct CareerCalls {
    // The mission generator.
    /// A career has been put in play, new or read, and the generator begins again.
    static inline std::function<void()> careerBegun;
    /// How far into its first campaign a career that has been read is.
    static inline std::function<void(int missions)> firstCampaignFlown;
    /// The climate of the mission in play, which new planes are painted for.
    static inline std::function<eCondition&()> climate;
    static inline std::function<bool()> overOurBase;
    /// Whether the mission being settled was a custom one, and one flown only as a test.
    static inline std::function<bool()> customFlown;
    static inline std::function<bool()> testFlown;
    /// The generator moves on past the mission being settled.
    static inline std::function<void()> missionFinished;
    static inline std::function<void()> tokensReset;
    /// What the mission being settled pays, by `eCash`.
    static inline std::function<std::array<int, 4>()> reward;
    /// The reward on offer may have changed with the premium days.
    static inline std::function<void()> rewardChanged;
    /// The switch of the mission in play that a mission token turns on, or none.
    static inline std::function<bool*(eToken)> tokenSwitch;

    // The tutorial, whose step the career keeps.
    static inline std::function<bool()> tutorialDone;
    static inline std::function<bool()> buyingFirstPlanes;
    static inline std::function<void()> skipTutorial;

    // The base.
    static inline std::function<bool()> inBase;
    /// Raises a hangar when a new plane would find none free, if the base may.
    static inline std::function<void()> makeRoomForPlane;
    /// The livery that the hangar delivers new planes in, while it is open.
    static inline std::function<std::optional<int>()> hangarLivery;
    static inline std::function<bool()> colorEditorBought;
};

}  // namespace dovrask
