#include "career/rewards/daily_windows.h"

#include "career/records/achievements.h"
#include "career/records/daily_reward.h"
#include "career/records/premium.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "ui/text/set_text.h"

namespace dovrask {

void BaseButton::Describe(TypeBuilder<BaseButton>& type) {
    type.Field("buttonType", &BaseButton::buttonType)
        .Field("requiredTutorial", &BaseButton::requiredTutorial)
        .Field("label", &BaseButton::label)
        .Field("progressBar", &BaseButton::progressBar);
}

void BaseButton::WhenEnabled() {
    if (HasStarted()) Print();
}

void BaseButton::Print() const {
    const bool challenge = buttonType == eButtonType::dailyChallange;
    if (Tutorial::step < ToInt(requiredTutorial) || (challenge && !Premium::IsActiveDC()))
        return object().SetActive(false);
    const float progress = challenge ? Clamp01(Premium::GetDCProgress()) : Achievements::GetTotalProgressF();
    SetText(label, fmt::format("{}\n{}%", Trl::Get(challenge ? "tDailyChallenge" : "tAchievements"),
                               static_cast<int>(progress * 100)));
    ShowFill(progressBar, progress);
}

void DailyChallengeWindow::Describe(TypeBuilder<DailyChallengeWindow>& type) {
    type.Field("tm", &DailyChallengeWindow::tm)
        .Field("progress", &DailyChallengeWindow::progress)
        .Field("claimRewardButton", &DailyChallengeWindow::claimRewardButton)
        .Method("ClaimReward", &DailyChallengeWindow::ClaimReward);
}

void DailyChallengeWindow::Print() const {
    SetText(tm, Premium::IsActiveDC()
                    ? Premium::GetDCText() + '\n' + Trl::GetFormat("tRewardInGold", Premium::GetDCReward())
                    : Trl::Get("tDailyChallengeFinished"));
    ShowFill(progress, Premium::GetDCProgress());
    SetActive(claimRewardButton, Premium::IsFinishedDC());
}

void DailyChallengeWindow::ClaimReward() const {
    if (Premium::IsFinishedDC()) {
        Player::AddGold(Premium::GetDCReward());
        Premium::FinishDC();
        Player::Save();
    }
    Print();
}

void DailyRewardWindow::Describe(TypeBuilder<DailyRewardWindow>& type) {
    type.Field("requiredTutorial", &DailyRewardWindow::requiredTutorial)
        .Field("buttonActive", &DailyRewardWindow::buttonActive)
        .Field("buttonClaimReward", &DailyRewardWindow::buttonClaimReward)
        .Field("textRewardValue", &DailyRewardWindow::textRewardValue)
        .Field("textRewardDescription", &DailyRewardWindow::textRewardDescription)
        .Method("OnClaimDailyReward", &DailyRewardWindow::OnClaimDailyReward);
}

void DailyRewardWindow::WhenStarted() {
    DailyReward::UpdateReward(Tutorial::step >= ToInt(requiredTutorial));
    Print("tDailyRewardActiveInfo", DailyReward::Waiting());
}

void DailyRewardWindow::OnClaimDailyReward() const {
    Print("tDailyRewardReceivedReward", DailyReward::Claim());
}

void DailyRewardWindow::Print(std::string_view descriptionKey, int sum) const {
    SetText(textRewardValue, Trl::Get("tDailyRewardWindowTitle") + ": " + Trl::GetFormat("tBankButtonValue", sum));
    SetText(textRewardDescription,
            Trl::GetFormat(descriptionKey, DailyReward::GetInitialReward(), DailyReward::GetRewardPerMission(), sum));
    SetActive(buttonActive, DailyReward::Waiting() > 0);
    SetActive(buttonClaimReward, DailyReward::Waiting() > 0);
}

}  // namespace dovrask
