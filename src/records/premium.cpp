/*
 * Runs premium mode, the daily challenge, the piggy bank and the colour editor's level. The end of
 * premium mode lies in the common record, whereas the challenge and the bank belong to the career
 * in play, so that career must be set before they are used. BeginDay draws a challenge, deeds
 * reported during play pass through Count, and FinishDC closes it. The stored day of the year
 * separates today's challenge from an old one.
 */
#include "records/premium.h"

#include <utility>

#include "engine/core/random.h"
#include "flight/combat/hull.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "records/career_calls.h"
#include "shop/iap/iap_sku.h"

namespace dovrask {

using namespace std::chrono_literals;

namespace {

constexpr int kMinutesADay = 24 * 60;

std::string ShortDate(const DateTime& date) {
    return Trl::GetFormat("tShortDate", date.day, date.month, date.year);
}

int DrawGoal(eDailyChallenge type, int otherwise) {
    switch (type) {
        case eDailyChallenge::finishMissions: return 5 * Random::Between(1, 3);
        case eDailyChallenge::finishSoloMissions: return Random::Between(5, 7);
        case eDailyChallenge::destroyEnemyShips: return 5 * Random::Between(3, 5);
        case eDailyChallenge::destroyFighters: return 10 * Random::Between(8, 14);
        case eDailyChallenge::destroyBombers: return 10 * Random::Between(4, 7);
        case eDailyChallenge::makeUpgrades: return Random::Between(4, 7);
        case eDailyChallenge::learnSkills: return Random::Between(3, 5);
        case eDailyChallenge::buildStructures: return 4;
        // Other types keep the goal that the challenge already has, which StartDC passes in.
        default: return otherwise;
    }
}

/// A challenge that the career has outgrown gives way to one in the air.
eDailyChallenge Feasible(eDailyChallenge type) {
    using enum eDailyChallenge;
    // The goal drawn for this challenge is 7 at most, so 8 open levels are enough to reach it.
    if (type == makeUpgrades && Player::GetPossibleToDoPlanesUpgradesCount() < 8) return destroyFighters;
    if (type == learnSkills && (Player::basicMode || Player::GetAllSkillsCount() > 15)) return destroyBombers;
    if (type == buildStructures && (Player::basicMode || Player::GetAllStructuresCount() > 10)) return destroyFighters;
    return type;
}

}  // namespace

void Premium::BeginDay() {
    if (CanStartNewDC()) StartRandomDC();
}

bool Premium::IsPremiumMode() {
    const CommonRecord& common = Player::Common();
    // Compares today's midnight with the stored date, so the end date itself is still a premium
    // day.
    return Platform::paidGame() ||
           Clock::Local().Midnight() <= DateTime{common.premiumYear, common.premiumMonth, common.premiumDay};
}

void Premium::AddPremiumModeDays(int days) {
    CommonRecord& common = Player::Common();
    Player::RaiseChangesCounter();
    if (days < 0) {
        // Clearing the year alone is enough to put the end in the past; day and month may stay.
        common.premiumYear = 0;
        return;
    }
    // Running time is extended from its end, lapsed time starts from now: 3 days added to an end
    // on the 10th give the 13th.
    const DateTime end = (IsPremiumMode() ? GetPremiumModeEndDate() : Clock::Local()) + std::chrono::days(days);
    common.premiumDay = end.day;
    common.premiumMonth = end.month;
    common.premiumYear = end.year;
    Log::Info("SetPremium days: {}", days);
    Log::Info("SetPremium date: {}", ShortDate(end));
    CareerCalls::rewardChanged();
}

DateTime Premium::GetPremiumModeEndDate() {
    if (!Platform::paidGame()) {
        const CommonRecord& common = Player::Common();
        const DateTime end{common.premiumYear, common.premiumMonth, common.premiumDay};
        if (end.IsValid()) return end;
        Log::ErrorOnce("Premium mode ends on {}-{}-{}, which is no date", end.year, end.month, end.day);
    }
    // Reached in a paid game, or when the stored date is no valid one: the end then always lies a
    // year ahead of now.
    return Clock::Local() + std::chrono::days(365);
}

std::string Premium::GetPremiumModeText() {
    if (!IsPremiumMode()) return Trl::Get("tPremiumModeInfoIAP");
    const char* key = Trl::HasTranslated("tPremiumModeOnNew") ? "tPremiumModeOnNew" : "tPremiumModeOn";
    return Trl::GetFormat(key, ShortDate(GetPremiumModeEndDate()));
}

std::string Premium::GetPremiumModeLeftTimeText(bool longFormat) {
    // Counts to the last second of the end date, in line with IsPremiumMode. The clamp below turns
    // a past end into 0 and keeps the number within an int, with room for the hour that
    // GetTimeLeftText may add.
    const std::int64_t minutes = (GetPremiumModeEndDate().Midnight() + (24h - 1s) - Clock::Local()) / 1min;
    return GetTimeLeftText(static_cast<int>(std::clamp<std::int64_t>(minutes, 0, 1'000'000'000)), longFormat);
}

std::string Premium::GetTimeLeftText(int totalMinutes, bool longFormat) {
    // The extra hour lets three days, just bought, read as three.
    const int total = totalMinutes + (totalMinutes >= 2 * kMinutesADay && !longFormat ? 60 : 0);
    // In the short format 4319 minutes become 4379, which is 3 days. The long format adds nothing
    // and shows 2 days, 23 hours and 59 minutes.
    const int days = total / kMinutesADay;
    const int hours = total / 60 % 24;
    const char* key = hours == 0 ? "tTimeLeftFormat_minute" : "tTimeLeftFormat_hour_minute";
    // The day keys replace the choice made above, so the hour and minute keys remain only for less
    // than one day.
    if (days == 1) key = longFormat ? "tTimeLeftFormat_day_hour_min" : "tTimeLeftFormat_day_hour";
    if (days > 1) key = longFormat ? "tTimeLeftFormat_days_hour_min" : "tTimeLeftFormat_days";
    return Trl::GetFormat(key, days, hours, total % 60);
}

float Premium::GetDCProgress() {
    const DailyChallenge& challenge = Own().challenge;
    // Without a goal the progress is 0, which also avoids dividing by zero.
    return challenge.goal > 0 ? static_cast<float>(challenge.progress) / static_cast<float>(challenge.goal) : 0;
}

std::string Premium::GetDCText() {
    const DailyChallenge& challenge = Own().challenge;
    const DateTime now = Clock::Local();
    // Counts down to midnight: at 21:15 it shows 2 hours and 44 minutes.
    const int hoursLeft = 23 - now.hour;
    const char* timeKey = hoursLeft > 0 ? "tDailyChallengeTime_hour_minute" : "tDailyChallengeTime_minute";
    return fmt::format("{}\n{}\n{}", Trl::GetFormat(fmt::format("tDC_{}", ToInt(challenge.type)), challenge.goal),
                       Trl::GetFormat("tDailyChallengeProgress", challenge.progress, challenge.goal),
                       Trl::GetFormat(timeKey, hoursLeft, 59 - now.minute));
}

void Premium::StartRandomDC() {
    StartDC(Feasible(static_cast<eDailyChallenge>(Random::Range(1, ToInt(eDailyChallenge::num)))));
}

void Premium::StartDC(eDailyChallenge type) {
    DailyChallenge& challenge = Own().challenge;
    challenge.type = type;
    challenge.progress = 0;
    // Storing the day makes the challenge active and stops BeginDay from drawing another one
    // today.
    challenge.day = Today();
    // The reward grows with each finished challenge until the draw caps it: 3 finished give 15 + 6
    // = 21, while 20 finished would give 55 and get the drawn number instead.
    challenge.reward = std::min(15 + 2 * challenge.finished, Random::Between(30, 39));
    challenge.goal = DrawGoal(type, challenge.goal);
}

// The day stays stored, so closing the challenge does not make room for a second one today. The
// raised count lifts the next reward; the gold itself is not paid here.
void Premium::FinishDC() {
    CloseDC();
    ++Own().challenge.finished;
}

void Premium::Count(eDailyChallenge deed) {
    // A challenge left over from another day is not active and gains nothing. Progress may run
    // past the goal.
    if (IsActiveDC() && Own().challenge.type == deed) Own().challenge.progress = AddUp(Own().challenge.progress, 1);
}

void Premium::HullDestroyed(const Hull& hull) {
    if (hull.type == eHull::ship) Count(eDailyChallenge::destroyEnemyShips);
    if (hull.type != eHull::plane) return;
    // For planes the radar mark decides between fighter and bomber; a plane with another mark
    // counts for neither.
    if (hull.radarType == eRadarType::triangle) Count(eDailyChallenge::destroyFighters);
    if (hull.radarType == eRadarType::diamond) Count(eDailyChallenge::destroyBombers);
}

void Premium::EndMission(bool solo) {
    AddGoldToBank(bankRewardFromMission);
    // A solo mission is reported twice, but only one type is in play, so it adds at most 1.
    Count(eDailyChallenge::finishMissions);
    if (solo) Count(eDailyChallenge::finishSoloMissions);
}

void Premium::AddGoldToBank(int addVal) {
    Own().bank = AddUp(Own().bank, addVal);
}

void Premium::WithdrawGoldFromTheBank() {
    // The bank is emptied in the same step that reads it, so a second withdrawal adds 0.
    Player::AddGold(std::exchange(Own().bank, 0));
}

int Premium::GetColorEditorLevel() {
    const bool bought = IAPSku::colorEditorAsInApp && CareerCalls::colorEditorBought();
    return Platform::paidGame() || bought ? 2 : Own().colorEditorLevel;
}

}  // namespace dovrask
