#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// The choice of the next mission's kind. While the campaign leaves none, it passes straight on to the briefing.
class BriefingChooseWindow final : public Component {
public:
    static void Describe(TypeBuilder<BriefingChooseWindow>& type);

    /// Once a briefing has been read, the tab opens on it again until the player backs out.
    bool missionBriefingOpened = false;

private:
    void WhenEnabled() override;
    void OfferChoice();
    void SetMissionType(int choice);
    void GoOn() const;

    Ref<Object> windowBriefing;
    Ref<Object> premiumButton;
    Ref<Object> premiumInfo;  // in its place, once today's has been flown
    Ref<TextMesh> textLabelPremium;
    std::vector<Ref<TextMesh>> missionTypeRewards;  // by campaign
};

/// The briefing, which opens only when some plane can fly and there is fuel for it.
class MenuBriefing final : public Component {
public:
    static void Describe(TypeBuilder<MenuBriefing>& type);

private:
    void WhenEnabled() override;
    void Fill() const;
    void OnStart();
    void OnBack();
    void OnDoubleRewardByVideoAd();
    void UpdateDoubleRewardButton() const;
    Routine DoubleTheReward();

    Ref<TextMesh> textBriefing;
    std::vector<Ref<Object>> kindIcons;  // beside the objectives: defence, attack, naval, special
    Ref<BriefingChooseWindow> windowBriefiendChoose;
    Ref<Object> doubleRewardByVideoButton;
    Ref<TextMesh> doubleRewardByVideoButtonText;
    bool started = false;
    bool isExecutingDoubleReward = false;
};

}  // namespace dovrask
