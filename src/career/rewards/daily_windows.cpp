#include "career/rewards/daily_windows.h"

#include "career/records/achievements.h"
#include "career/records/daily_reward.h"
#include "career/records/premium.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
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

bool BaseButton::IsOffered() const {
    if (Tutorial::step < ToInt(requiredTutorial)) return false;
    if (buttonType == eButtonType::dailyChallange) return Premium::IsActiveDC();
    return buttonType == eButtonType::achievements || Platform::useIAP();
}

void BaseButton::Print() const {
    if (!IsOffered()) return object().SetActive(false);
    switch (buttonType) {
        case eButtonType::achievements: return ShowProgress("tAchievements", Achievements::GetTotalProgressF());
        case eButtonType::dailyChallange: return ShowProgress("tDailyChallenge", Clamp01(Premium::GetDCProgress()));
        case eButtonType::bank: return Show("tBank", Trl::GetFormat("tBankButtonValue", Premium::GetBankValue()));
        case eButtonType::premiumMode:
            return Show("tPremiumModeButtonLabel", Premium::IsPremiumMode()
                                                       ? Premium::GetPremiumModeLeftTimeText(false)
                                                       : Trl::Get("tPremiumModeButtonInactiveLabel"));
    }
}

void BaseButton::ShowProgress(std::string_view nameKey, float progress) const {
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
