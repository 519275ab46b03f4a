#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "records/career_kinds.h"

namespace dovrask {

/// A booster that runs for some minutes of real time. It remembers no month, and takes each to have 30 days.
struct TimedBooster {
    /// Minutes; never below 0.
    int TimeToEnd(const DateTime& now = Clock::Local()) const;
    bool Expired(const DateTime& now = Clock::Local()) const { return TimeToEnd(now) <= 0; }
    float Progress() const;

    eBooster type = eBooster::none;
    int startMin = 0;
    int startHour = 0;
    int startDay = 0;  // of the month
    int time = 0;      // minutes
};

struct DailyChallenge {
    eDailyChallenge type = eDailyChallenge::none;  // none again once it has been claimed
    int goal = 0;
    int progress = 0;
    int day = 0;       // of the year
    int finished = 0;  // how many have been claimed in this career
    int reward = 0;    // gold
};

/// The extras of one career, as its record holds them.
struct PremiumRecord {
    /// A block may end early, and leaves the rest as in a new career.
    static std::optional<PremiumRecord> Parse(std::string_view text);
    /// Boosters that have run out are left out.
    std::string ToText() const;

    /// Both go into the first free slot, and are dropped when there is none.
    void Add(eToken token);
    void Add(const TimedBooster& booster);

    int lastPremiumMissionDay = -1;  // of the year
    std::vector<TimedBooster> boosters;
    DailyChallenge challenge;
    std::vector<eToken> tokens;  // a used one leaves `none` in its slot
    int colorEditorLevel = 0;
    int bank = 0;
};

}  // namespace dovrask
