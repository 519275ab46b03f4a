/*
 * Shows achievements and hands out their rewards. AchievementChecker looks every frame for one
 * that is ready and opens the window on it; each successful claim moves the same window on to the
 * next, until none is left and it closes. AchievementButton shows the state of a single
 * achievement.
 */
#include "career/rewards/achievement_windows.h"

#include "career/base/message_box.h"
#include "career/base/orders.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "records/achievements.h"
#include "ui/fade.h"
#include "ui/text/set_text.h"

namespace dovrask {

void AchievementWindow::Describe(TypeBuilder<AchievementWindow>& type) {
    type.Field("tName", &AchievementWindow::tName)
        .Field("tm", &AchievementWindow::tm)
        .Field("icon", &AchievementWindow::icon)
        .Needed()
        .Field("progress", &AchievementWindow::progress)
        .Field("claimRewardButton", &AchievementWindow::claimRewardButton)
        .Field("closeButton", &AchievementWindow::closeButton)
        .Method("ClaimReward", &AchievementWindow::ClaimReward);
}

void AchievementWindow::SetAchievement(int index) {
    // Kept for ClaimReward, which takes no index and claims whatever is on show.
    achievement = index;
    object().SetActive(true);
    std::string text = Achievements::GetDescription(index);
    if (!Achievements::IsClosed(index)) text += '\n' + Trl::GetFormat("tRewardInGold", Achievements::GetReward(index));
    SetText(tName, Achievements::GetAName(index));
    SetText(tm, text);
    icon->SetMaterial(Achievements::GetMaterial(index));
    ShowFill(progress, Achievements::GetProgressF(index));
    // The two buttons are opposites, so a window with a reward ready offers the claim in place of
    // the close button.
    SetActive(claimRewardButton, Achievements::IsReadyToClaim(index));
    SetActive(closeButton, !Achievements::IsReadyToClaim(index));
}

void AchievementWindow::ClaimReward() {
    // If the claim fails, the window stays as it is.
    if (!Orders::ClaimAchievement(achievement)) return;
    const int next = Achievements::FindAchievementToClaim();
    next < 0 ? object().SetActive(false) : SetAchievement(next);
}

void AchievementButton::Describe(TypeBuilder<AchievementButton>& type) {
    type.Field("achievment", &AchievementButton::achievment)
        .Field("tm", &AchievementButton::tm)
        .Field("progress", &AchievementButton::progress)
        .Field("window", &AchievementButton::window)
        .Method("Click", &AchievementButton::Click);
}

void AchievementButton::WhenEnabled() {
    // Read only on enabling, so later progress shows the next time the button is enabled.
    SetText(tm,
            Achievements::IsReadyToClaim(achievment) ? Trl::Get("tClaimReward") : Achievements::GetAName(achievment));
    ShowFill(progress, Achievements::GetProgressF(achievment));
}

void AchievementChecker::Describe(TypeBuilder<AchievementChecker>& type) {
    type.Field("window", &AchievementChecker::window).Field("hideButton", &AchievementChecker::hideButton);
}

void AchievementChecker::Update() {
    // An open window holds the checker back, so it never replaces the achievement being shown.
    if (Fade::IsFadingIn() || MessageBox::IsOpen() || window->object().IsActiveSelf()) return;
    const int ready = Achievements::FindAchievementToClaim();
    if (ready < 0) return;
    // Sent before the window opens, and only when there is something to claim.
    if (hideButton) hideButton->Send("Click");
    window->SetAchievement(ready);
}

}  // namespace dovrask
