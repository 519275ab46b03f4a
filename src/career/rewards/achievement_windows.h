#pragma once

#include "career/base/base_parts.h"

namespace dovrask {

/// Shows one achievement and pays its reward; when several are ready, one after another.
class AchievementWindow final : public Component {
public:
    static void Describe(TypeBuilder<AchievementWindow>& type);

    void SetAchievement(int index);

private:
    void ClaimReward();

    Ref<TextMesh> tName;
    Ref<TextMesh> tm;
    Ref<Renderer> icon;
    Ref<Renderer> progress;
    Ref<Object> claimRewardButton;
    Ref<Object> closeButton;
    int achievement = 0;
};

/// One achievement in the list of all; a click opens it in that window.
class AchievementButton final : public Component {
public:
    static void Describe(TypeBuilder<AchievementButton>& type);

private:
    void WhenEnabled() override;
    void Click() const { window->SetAchievement(achievment); }

    int achievment = 0;
    Ref<TextMesh> tm;
    Ref<Renderer> progress;
    Ref<AchievementWindow> window;
};

/// Opens that window as soon as an achievement can be claimed, after clicking the button that clears the way.
class AchievementChecker final : public Component {
public:
    static void Describe(TypeBuilder<AchievementChecker>& type);

private:
    void Update() override;

    Ref<AchievementWindow> window;
    Ref<Object> hideButton;
};

}  // namespace dovrask
