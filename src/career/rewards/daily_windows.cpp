/*
 * Fills the base's side buttons and the windows for the daily challenge and the daily reward from
 * the shared records, and passes claims back to them. The texts are built when a component starts
 * or is enabled and after a claim, not every frame, so a change made elsewhere appears only at the
 * next of these moments. The daily reward's window is the exception after a claim: it keeps the
 * paid sum on view and refreshes only when it is closed.
 */
#include "career/rewards/daily_windows.h"

#include "career/base/orders.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "records/achievements.h"
#include "records/daily_reward.h"
#include "records/premium.h"
#include "ui/text/set_text.h"

namespace dovrask {

void BaseButton::Describe(TypeBuilder<BaseButton>& type) {
    type.Field("buttonType", &BaseButton::buttonType)
        .Field("requiredTutorial", &BaseButton::requiredTutorial)
        .Field("label", &BaseButton::label)
        .Field("progressBar", &BaseButton::progressBar);
}

// The first enabling can come before the start, which prints by itself; later ones refresh the
// text here.
void BaseButton::WhenEnabled() {
    if (HasStarted()) Print();
}

bool BaseButton::IsOffered() const {
    if (Tutorial::GetStep() < ToInt(requiredTutorial)) return false;
    return buttonType != eButtonType::dailyChallange || Premium::IsActiveDC();
}

void BaseButton::Print() const {
    // The button switches off its own object, and nothing in this class switches it on again. Once
    // something else does, WhenEnabled tests the conditions anew.
    if (!IsOffered()) return object().SetActive(false);
    switch (buttonType) {
        case eButtonType::achievements:
            // Only the challenge fills its bar.
            Show("tAchievements", fmt::format("{}%", static_cast<int>(Achievements::GetTotalProgressF() * 100)));
            return ShowFill(progressBar, 0);
        // Clamped so that progress past the goal, say 1.2, still reads 100% and does not overfill
        // the bar.
        case eButtonType::dailyChallange: return ShowProgress("tDailyChallenge", Clamp01(Premium::GetDCProgress()));
        case eButtonType::bank: return Show("tBank", Trl::GetFormat("tBankButtonValue", Premium::GetBankValue()));
        case eButtonType::premiumMode:
            return Show("tPremiumModeButtonLabel", Premium::IsPremiumMode()
                                                       ? Premium::GetPremiumModeLeftTimeText(false)
                                                       : Trl::Get("tPremiumModeButtonInactiveLabel"));
    }
}

void BaseButton::ShowProgress(std::string_view nameKey, float progress) const {
    // The fraction is cut off, not rounded: 0.996 shows 99%, so 100% appears only when the goal is
    // reached.
    Show(nameKey, fmt::format("{}%", static_cast<int>(progress * 100)));
    ShowFill(progressBar, progress);
}

void BaseButton::Show(std::string_view nameKey, std::string_view state) const {
    SetText(label, fmt::format("{}\n{}", Trl::Get(nameKey), state));
}

void DailyChallengeWindow::Describe(TypeBuilder<DailyChallengeWindow>& type) {
    type.Field("tm", &DailyChallengeWindow::tm)
        .Field("progress", &DailyChallengeWindow::progress)
        .Field("claimRewardButton", &DailyChallengeWindow::claimRewardButton)
        .Method("ClaimReward", &DailyChallengeWindow::ClaimReward);
}

// With no active challenge the text says it is finished, while the bar and the claim button still
// follow the record. The button depends on the challenge being finished, not on its being active.
void DailyChallengeWindow::Print() const {
    SetText(tm, Premium::IsActiveDC()
                    ? Premium::GetDCText() + '\n' + Trl::GetFormat("tRewardInGold", Premium::GetDCReward())
                    : Trl::Get("tDailyChallengeFinished"));
    ShowFill(progress, Premium::GetDCProgress());
    SetActive(claimRewardButton, Premium::IsFinishedDC());
}

void DailyChallengeWindow::ClaimReward() const {
    Orders::ClaimDailyChallenge();
    // Reads the record again after the claim, so text, bar and button show what the claim left
    // behind.
    Print();
}

void DailyRewardWindow::Describe(TypeBuilder<DailyRewardWindow>& type) {
    type.Field("requiredTutorial", &DailyRewardWindow::requiredTutorial)
        .Field("buttonActive", &DailyRewardWindow::buttonActive)
        .Field("currentDayTexts", &DailyRewardWindow::currentDayTexts)
        .Field("textRewardTitle", &DailyRewardWindow::textRewardTitle)
        .Field("textRewardValue", &DailyRewardWindow::textRewardValue)
        .Field("textRewardDescription", &DailyRewardWindow::textRewardDescription)
        .Field("buttonClaimReward", &DailyRewardWindow::buttonClaimReward)
        .Method("OnClaimDailyReward", &DailyRewardWindow::OnClaimDailyReward)
        .Method("OnCloseDailyRewardWindow", &DailyRewardWindow::OnCloseDailyRewardWindow);
}

void DailyRewardWindow::UpdateReward() {
    // The record is brought up to date before the waiting sum is read, and is told whether the
    // tutorial has come far enough. A sum of zero hides both buttons and selects the texts that
    // only explain the reward.
    DailyReward::UpdateReward(Tutorial::GetStep() >= ToInt(requiredTutorial));
    const int sum = DailyReward::Waiting();
    // The day of the month by local time.
    for (TextMesh* day : currentDayTexts) SetText(day, std::to_string(Clock::Local().day));
    SetActive(buttonActive, sum > 0);
    SetActive(buttonClaimReward, sum > 0);
    SetText(textRewardTitle, Trl::Get(sum > 0 ? "tDailyRewardReceivedText" : "tDailyRewardWindowTitle"));
    SetText(textRewardValue, Trl::GetFormat("tBankButtonValue", sum));
    const int first = DailyReward::GetInitialReward(), perMission = DailyReward::GetRewardPerMission();
    SetText(textRewardDescription, sum > 0 ? Trl::GetFormat("tDailyRewardActiveInfo", first, perMission, sum)
                                           : Trl::GetFormat("tDailyRewardInactiveInfo", first, perMission));
}

void DailyRewardWindow::OnClaimDailyReward() {
    // Claiming returns the sum paid, which is kept for the message. UpdateReward is not called
    // here, as it would replace that message at once; the flag leaves it to the closing of the
    // window.
    const int sum = DailyReward::Claim();
    SetActive(buttonClaimReward, false);
    SetText(textRewardDescription, Trl::GetFormat("tDailyRewardReceivedReward", DailyReward::GetInitialReward(),
                                                  DailyReward::GetRewardPerMission(), sum));
    updateAfterCloseWindow = true;
}

void DailyRewardWindow::OnCloseDailyRewardWindow() {
    // Refreshes once after a claim; closing without one changes nothing.
    if (std::exchange(updateAfterCloseWindow, false)) UpdateReward();
}

}  // namespace dovrask
