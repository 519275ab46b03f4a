#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "foundation/platform/game_analitycs.h"
#include "shop/ads/ad_network.h"

namespace dovrask {

/// The ads service: decides when the game may show which full-screen ad, shows it through the installed networks,
/// and turns the outcome of a rewarded one into exactly one callback. Every operation is static and gives a neutral
/// answer while there is no service object; a request that cannot be shown gets no callback at all.
class AdsManager final : public Component {
public:
    static void Describe(TypeBuilder<AdsManager>& type);

    using RewardCallback = std::function<void(bool completed, eVideoRewardType type, int param1, int param2)>;
    using AnswerCallback = std::function<void(bool yes)>;

    /// The services for the service object to take when none were installed: those that the build has.
    static inline std::function<AdServices()> servicesOfTheBuild;
    /// Services of a test's own, before the service object is made.
    static void Install(AdServices services);
    /// Whether the player has bought anything, or bought the ads away; the career answers. None counts as no.
    static inline std::function<bool()> paidForPeace;

    static void ShowRewardedVideo(eVideoRewardType id, int param1, int param2, RewardCallback finished);
    static void ShowRewardedVideoWithConfirmMessage(std::string_view msg, eVideoRewardType id, int param1, int param2,
                                                    RewardCallback finished);
    static void ShowMessage(std::string_view msg, AnswerCallback result = {});
    static void ShowQuestionMessage(std::string_view msg, AnswerCallback result);
    static bool CanShowRewardedVideo(eVideoRewardType id);
    static bool IsRewardedVideoLoaded();
    static int GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType id);

    static void ShowFullScreenAd();
    static bool CanShowFullScreenAd();
    static bool IsFullScreenAdVisible() { return instance && instance->fullScreenAdVisible; }
    static bool IsFullScreenAdRequested() { return instance && instance->fullScreenAdRequested; }

    static bool CanShowRewardedInterstitialAd();
    static int GetRewardedInterstitialDisplayChancePercent();
    static bool DrawShowRewardedInterstitialAd();
    static void ShowRewardedInterstitialAd(eVideoRewardType id, int param1, int param2, RewardCallback finished);
    static void OnSkipShowRewardedInterstitialAd();

    static bool IsEditAdsConsentWindowAvailable();
    static void EditAdsConsentWindow();

    static bool IsOfferWallAvailable();
    static void ShowOfferWall();
    /// The offer wall's currency earned and not yet paid out as gold.
    static constexpr std::string_view kOfferWallCreditKey = "OfferWallCredit";

    static void DevTestResetVideoRewardTimer();
    static void Log(std::string_view msg);

    /// Called with the new state whenever a full-screen ad comes on screen or goes away.
    static inline std::vector<std::function<void(bool visible)>> onShowFullScreenEvent;

    static inline bool testMode = false;
    static inline bool testLog = false;
    static inline bool testDevices = false;
    static inline bool testAdUnits = false;
    static inline bool testOnlyFallback = false;
    static inline bool testDevicesConsent = false;
    static inline int testAreaConsent = -1;

    /// As when the program starts: no services, no switches.
    static void Forget();

    static inline Ref<AdsManager> instance;

private:
    struct Timer {
        double stamp = 0;    // local seconds; decides whether the format may be shown
        double request = 0;  // decides when to load the next one
    };
    struct Pending {
        eVideoRewardType type = eVideoRewardType::normal;
        int param1 = 0;
        int param2 = 0;
        RewardCallback callback;
    };
    struct Result {
        bool closed = false;
        bool completed = false;
    };

    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;
    void WhenFocusChanged(bool focused) override;
    static void OnGameConfigUpdated();
    void Update() override;

    Routine StartUp();
    void ApplyConfiguration();
    void StartFallback();
    void StartOfferWall();
    void StepOfferWall();
    void Preload();
    void PassVisibilityOn();
    void ReleaseClosedAds();
    void PassRewardedResultOn();
    void PassRewardedInterstitialResultOn();

    bool Ready() const { return initialized && isSupported; }
    bool Blocked() const;
    bool Expired(const Timer& timer, int delay) const;
    void Restart(Timer& timer) const;
    static double Now();
    double StoredStamp(std::string_view key) const;
    void ShowPendingRewardedVideo();
    void LoadFromMain(eAdFormat format);
    void OnMainEvent(eAdFormat format, eAdReport event);
    void OnFallbackEvent(eAdFormat format, eAdReport event);
    void ReportVisible(bool visible);
    void ReportResult(Result& result) const;

    void OpenRewardWindow(std::string_view msg, bool question);
    void OnRewardWindowYes();
    void OnRewardWindowNo();
    void OnRewardWindowClose();
    void HideRewardWindow();

    bool isSupported = false;
    bool initialized = false;
    int showRewardDelaySec = kDefaultDelay;
    int showDoubleRewardDelaySec = kDefaultDelay;
    int showInterstitialDelaySec = kDefaultDelay;
    int rewardedInterstitialDisplayChancePercent = 0;
    Timer reward;
    Timer doubleReward;
    Timer interstitial;

    Pending showReward;
    AnswerCallback questionResultCallback;
    Pending showRewardedInterstitial;
    Result rewardedVideo;
    Result rewardedInterstitial;

    bool fullScreenAdRequested = false;
    bool fullScreenAdVisible = false;
    bool fullScreenAdVisibleChanged = false;

    // The main network, by format.
    bool mainInitialized = false;
    std::array<bool, 3> requested{};
    std::array<bool, 3> held{};
    std::array<bool, 3> releaseAfterClose{};
    bool interstitialLoadFailed = false;

    bool fallbackInitialized = false;
    bool fallbackRewardedEnabled = false;
    bool fallbackInterstitialEnabled = false;
    bool fallbackInterstitialRequested = false;

    bool offerWallFromService = true;
    bool offerWallStarted = false;
    bool offerWallConnected = false;
    bool offerWallPlacementSetUp = false;
    bool offerWallReady = false;
    float balanceDueTime = 0;  // game time; 0 for none
    int pendingSpend = 0;

    Ref<Object> rewardWindow;
    Ref<TextMesh> rewardWindowText;
    Ref<Object> rewardWindowButtonYes;
    Ref<Object> rewardWindowButtonNo;
    Ref<Object> rewardWindowButtonClose;
    Ref<Object> offerWallHost;

    static constexpr int kDefaultDelay = 240;
};

}  // namespace dovrask
