#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "missions/tutorial/tutorial.h"
#include "records/career_kinds.h"

namespace dovrask {

class TokenWindow;

/// The base's free-reward button: it offers one reward at a time (gold, a token or a booster, in turn), shows it with
/// its icon and name, and grants it once a rewarded video has been watched to its end. It hides while no video can be
/// shown, and in the paid edition it gives the reward without a video after enough finished missions.
class AdsRewardedVideoButton final : public Component {
public:
    static void Describe(TypeBuilder<AdsRewardedVideoButton>& type);

    NESTED_ENUM(eRewardType, selectDefault, randomBooster, randomToken, randomGold, doubleMissionReward);

    static constexpr std::string_view kLastTypeKey = "RewardedVideoLastType";

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void Update() override;

    void SelectReward();
    eRewardType RewardOfTheRotation() const;
    void TestAvailability(bool atStart);
    void Switch(bool on);
    std::string RewardName() const;
    void OnClickVideoReward();
    void OnClickConfirmShowVideoReward();
    void OnClickCloseConfirmVideoReward();
    void OnClickShowInfoVideoReward();
    void OnClickCloseWindowBooster() { ReturnFromInfo(windowInfoBooster); }
    void OnClickCloseWindowToken() { ReturnFromInfo(windowInfoToken); }
    void ReturnFromInfo(const Ref<TokenWindow>& window);
    void OnVideoFinished(bool completed);
    void Grant();
    void OpenConfirm(std::string_view title, std::string description, bool withButton);

    eTutorial requiredTutorial = eTutorial::endTutorialBase;
    eRewardType rewardType = eRewardType::selectDefault;
    std::vector<Ref<Renderer>> rewardIcons;
    std::vector<Ref<TextMesh>> rewardNames;
    std::vector<Ref<Object>> showObjects;
    Ref<Object> posButtonIfNoDailyReward;  // the daily reward's own button, whose place the first one takes
    Ref<Object> windowConfirm;
    Ref<TextMesh> confirmTitle;
    Ref<TextMesh> confirmDescription;
    Ref<Object> confirmButton;
    Ref<TextMesh> confirmButtonText;
    Ref<Object> confirmInfoButton;  // what a token or a booster does
    Ref<TokenWindow> windowInfoBooster;
    Ref<TokenWindow> windowInfoToken;
    Ref<TokenWindow> openConfirmWindowAfterInfo;  // the information window, until it is closed

    int nCurrSelectedTypeNum = 0;
    eRewardType selectedReward = eRewardType::randomGold;
    int rewardParam1 = 0;  // gold, token or booster
    int rewardParam2 = 0;  // booster minutes
    float lastCheckTime = 0;
    bool disabled = true;
    bool selectRewardAfterCloseWindow = false;
    bool rewardWithoutWatchingAds = false;
    int finishedMissionsCountForRewardWithoutAds = 5;
    bool onlyTokensAndBoostersRewards_paid = false;
    int lastRewardWithoutAdsFinishedMissionsCnt = 0;
    Vec3 buttonPosDefault;
};

/// The offer that the base opens once after a mission when the loader armed it: gold for a rewarded ad, which starts
/// after a countdown that the player may cut short by skipping.
class ShowRewardedInterstitialAd final : public Component {
public:
    static void Describe(TypeBuilder<ShowRewardedInterstitialAd>& type);

    /// Set by the loader for the next base.
    static inline bool show = false;

private:
    void WhenStarted() override;
    Routine Open();
    void Update() override;
    void ShowCountdown();
    void OnRISkip();
    void OnRIClose();
    void Close();

    Ref<Object> wnd;
    Ref<TextMesh> textReward;
    Ref<TextMesh> textCountdown;
    Ref<Object> buttonSkip;
    Ref<Object> buttonClose;

    int rewardValue = 0;
    float currCountdown = 0;
    int shownSeconds = -1;
    bool done = true;
};

/// The base's offer-wall button: it asks before it opens the wall, and pays out as gold what the wall credited, with
/// a word, once the base is idle.
class OfferWallButton final : public Component {
public:
    static void Describe(TypeBuilder<OfferWallButton>& type);

private:
    void WhenStarted() override { Check(true); }
    void Update() override;
    void Check(bool atStart);
    void PayOut();
    void OnClickOfferWall();
    void OnClickConfirmShowOfferWall();
    void OnClickCloseConfirmOfferWall() {}
    void OpenConfirm(std::string_view title, std::string description, bool withButton);

    eTutorial requiredTutorial = eTutorial::endTutorialBase;
    Ref<Object> button;
    Ref<Object> windowConfirm;
    Ref<TextMesh> confirmTitle;
    Ref<TextMesh> confirmDescription;
    Ref<Object> confirmButton;

    float lastCheckTime = 0;
    bool disabled = true;
};

}  // namespace dovrask
