#pragma once

#include "engine/platform/clock.h"

namespace dovrask {

/// A little gold once a calendar day, which grows with each mission flown while it waits. It belongs to the device,
/// not to a career.
class DailyReward {
public:
    static int GetInitialReward();
    static constexpr int GetRewardPerMission() { return 2; }

    /// Looks at the calendar. Until the reward is `unlocked`, none waits.
    static void UpdateReward(bool unlocked);
    /// 0 when none waits.
    static int Waiting() { return currRewardSum; }
    /// Written with the mission's outcome.
    static void FinishedMission();
    /// Pays what waits, and gives the sum.
    static int Claim();

    static void DevTestResetTimer();

private:
    /// In memory, until the next write of the store.
    static void SetCurrRewardDate();
    static void SaveCurrRewardDate();

    static inline int currRewardSum = 0;
    static inline DateTime currRewardDate;  // when it began to wait
};

}  // namespace dovrask
