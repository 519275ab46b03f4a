#pragma once

#include "career/base/base_parts.h"
#include "missions/tutorial/tutorial.h"

namespace dovrask {

/// A button at the side of the base that shows how far the achievements or the day's challenge have come.
class BaseButton final : public Component {
public:
    NESTED_ENUM(eButtonType, achievements, dailyChallange);

    static void Describe(TypeBuilder<BaseButton>& type);

private:
    void WhenStarted() override { Print(); }
    void WhenEnabled() override;
    void Print() const;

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
    void WhenStarted() override;
    void OnClaimDailyReward() const;
    void Print(std::string_view descriptionKey, int sum) const;

    eTutorial requiredTutorial{};
    Ref<Object> buttonActive;
    Ref<Object> buttonClaimReward;
    Ref<TextMesh> textRewardValue;
    Ref<TextMesh> textRewardDescription;
};

}  // namespace dovrask
