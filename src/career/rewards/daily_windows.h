#pragma once

#include "career/base/base_parts.h"
#include "missions/tutorial/tutorial.h"

namespace dovrask {

/// A button at the side of the base, which tells in a word how its matter stands.
class BaseButton final : public Component {
public:
    NESTED_ENUM(eButtonType, achievements, dailyChallange, bank, premiumMode);

    static void Describe(TypeBuilder<BaseButton>& type);

private:
    void WhenStarted() override { Print(); }
    void WhenEnabled() override;
    void Print() const;
    bool IsOffered() const;
    void ShowProgress(std::string_view nameKey, float progress) const;
    void Show(std::string_view nameKey, std::string_view state) const;

    eButtonType buttonType = eButtonType::achievements;
    eTutorial requiredTutorial{};
    Ref<TextMesh> label;
    Ref<Renderer> progressBar;
};

/// The day's challenge and its reward.
class DailyChallengeWindow final : public Component {
public:
    static void Describe(TypeBuilder<DailyChallengeWindow>& type);

private:
    void WhenEnabled() override { Print(); }
    void Print() const;
    void ClaimReward() const;

    Ref<TextMesh> tm;
    Ref<Renderer> progress;
    Ref<Object> claimRewardButton;
};

/// Shows the daily reward's button while one waits, and fills its window.
class DailyRewardWindow final : public Component {
public:
    static void Describe(TypeBuilder<DailyRewardWindow>& type);

private:
    void WhenStarted() override { UpdateReward(); }
    void UpdateReward();
    void OnClaimDailyReward();
    /// The window says what was paid until it is closed.
    void OnCloseDailyRewardWindow();

    eTutorial requiredTutorial{};
    Ref<Object> buttonActive;
    std::vector<Ref<TextMesh>> currentDayTexts;
    Ref<TextMesh> textRewardTitle;
    Ref<TextMesh> textRewardValue;
    Ref<TextMesh> textRewardDescription;
    Ref<Object> buttonClaimReward;
    bool updateAfterCloseWindow = false;
};

}  // namespace dovrask
