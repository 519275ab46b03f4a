/*
 * Keeps one sum of gold waiting, lets missions raise it and pays it into the career. UpdateReward
 * starts a sum when the stored day lies at least a day back, FinishedMission raises it, and Claim
 * empties it and moves the stored day on. The sum itself is in memory, with its growth copied to
 * the preferences so that a restart on the same day can pick it up.
 */
#include "records/daily_reward.h"

#include <utility>

#include "engine/platform/preferences.h"
#include "foundation/platform/platform.h"
#include "records/player.h"

namespace dovrask {
namespace {

constexpr std::string_view kLastDayKey = "DailyRewardDate";
constexpr std::string_view kGrownDateKey = "DailyReward_CurrDate";
constexpr std::string_view kGrownSumKey = "DailyReward_CurrSum";
constexpr std::chrono::days kDay{1};

std::optional<DateTime> StoredDate(std::string_view key) {
    return DateTime::Parse(Preferences::GetString(key));
}

}  // namespace

int DailyReward::GetInitialReward() {
    return Platform::paidGame() ? 10 : 5;
}

void DailyReward::UpdateReward(bool unlocked) {
    const DateTime now = Clock::Local();
    // The first unlocked look stores today as the last day, so the first reward comes a day later.
    if (!unlocked || !Preferences::HasKey(kLastDayKey)) {
        currRewardDate = now;
        currRewardSum = 0;
        if (unlocked) SaveCurrRewardDate();
        return;
    }
    const auto lastDay = StoredDate(kLastDayKey);
    // The stored day is a midnight, so the next reward is due at the following midnight, whatever
    // the hour of the claim. A sum already waiting is left alone, which keeps its growth.
    if (currRewardSum > 0 || !lastDay || now - *lastDay < kDay) return;

    const auto grown = StoredDate(kGrownDateKey);
    const bool grownToday = grown && grown->DayOfYear() == now.DayOfYear();
    // With a start of 5, two missions make 9, and a restart that day finds 9 again; growth from
    // another day is ignored.
    currRewardSum = std::max(GetInitialReward(), grownToday ? Preferences::GetInt(kGrownSumKey) : 0);
    currRewardDate = now;
}

void DailyReward::FinishedMission() {
    if (currRewardSum <= 0) return;
    currRewardSum = AddUp(currRewardSum, GetRewardPerMission());
    Preferences::SetString(kGrownDateKey, currRewardDate.ToSortable());
    Preferences::SetInt(kGrownSumKey, currRewardSum);
}

int DailyReward::Claim() {
    const int sum = std::exchange(currRewardSum, 0);
    if (sum == 0) return 0;
    // The claim and its gold go into one write, so that no kill in between can keep the one without the other.
    SetCurrRewardDate();
    Player::AddGold(sum);
    Player::Save();
    return sum;
}

void DailyReward::SetCurrRewardDate() {
    // Stores the day on which the reward began to wait, which may be earlier than the day of the
    // claim.
    Preferences::SetString(kLastDayKey, currRewardDate.Midnight().ToSortable());
    Preferences::DeleteKey(kGrownSumKey);
    Preferences::DeleteKey(kGrownDateKey);
}

void DailyReward::SaveCurrRewardDate() {
    SetCurrRewardDate();
    Preferences::Flush();
}

void DailyReward::DevTestResetTimer() {
    Preferences::SetString(kLastDayKey, (Clock::Local().Midnight() + -kDay).ToSortable());
    Preferences::Flush();
}

}  // namespace dovrask
