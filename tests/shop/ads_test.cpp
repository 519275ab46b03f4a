/*
 * Runs AdsManager against a scripted ad network and a scripted consent form, so each test decides
 * whether loads succeed and what a shown ad reports. Most answers are posted through ServiceEvents
 * and arrive only while frames are stepped, which is why nearly every request is followed by Step,
 * StepSeconds or Watch. Networks, consent and configuration have to be in place before the scene
 * with the service is staged. Time passes only through stepped frames, and Preferences carry what
 * one run leaves to the next.
 */
#include "engine/platform/clock.h"
#include "engine/platform/input_queue.h"
#include "engine/platform/preferences.h"
#include "engine/platform/service_events.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/game_config.h"
#include "shop/ads/ads_manager.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using enum eAdFormat;

/// A network that answers loads at once and whose shown ad reports what the test tells it, a frame later.
class ScriptedNetwork final : public AdNetwork {
public:
    // The list decides only what Serves answers; Load and Show accept a format that is not in it.
    explicit ScriptedNetwork(std::vector<eAdFormat> formats = {rewarded, interstitial, rewardedInterstitial})
        : formats(std::move(formats)) {}

    bool Serves(eAdFormat format) const override { return std::ranges::count(formats, format) > 0; }
    void Initialize(std::function<void()> done) override { ServiceEvents::Post(std::move(done)); }
    // The answer is fixed when the load is asked for, so changing loadsSucceed affects later loads
    // only. The slot is filled before done is called, so CanShow is already right inside the
    // callback. The posted event holds this, so the network has to live until the event has run.
    void Load(eAdFormat format, std::function<void(bool)> done) override {
        ++loads[Slot(format)];
        const bool answer = loadsSucceed;
        ServiceEvents::Post([this, format, done, answer] {
            loaded[Slot(format)] = answer;
            done(answer);
        });
    }
    bool CanShow(eAdFormat format) const override { return loaded[Slot(format)]; }
    // Showing uses up the loaded ad, so the same format needs another Load before CanShow is true
    // again. Only the latest callback is kept, and Report speaks to that one.
    void Show(eAdFormat format, std::function<void(eAdReport)> events) override {
        loaded[Slot(format)] = false;
        shown.push_back(format);
        showing = std::move(events);
    }
    void Release(eAdFormat format) override { loaded[Slot(format)] = false; }
    void SetPaused(bool paused) override { pauses.push_back(paused); }

    /// What the ad on screen reports, in this order.
    void Report(std::initializer_list<eAdReport> reports) {
        // Each report looks up showing when its event runs, not when it is posted. Some ad must
        // have been shown by then, as calling an empty std::function throws.
        for (const eAdReport report : reports) ServiceEvents::Post([this, report] { showing(report); });
    }

    // The index into loaded and loads, which have three places each, so a format must convert to
    // 0, 1 or 2.
    static size_t Slot(eAdFormat format) { return static_cast<size_t>(ToInt(format)); }

    std::vector<eAdFormat> formats;
    bool loadsSucceed = true;
    std::array<bool, 3> loaded{};
    // Counts loads as they are asked for, including those that will fail.
    std::array<int, 3> loads{};
    std::vector<eAdFormat> shown;
    std::function<void(eAdReport)> showing;
    std::vector<bool> pauses;
};

// Two independent answers steer this form: ok is what Update reports, and allows is what
// CanRequestAds says. A form is available in either case, so a missing consent window in a test
// comes from the service's own decision.
class ScriptedConsent final : public ConsentForm {
public:
    explicit ScriptedConsent(bool ok, bool allows) : ok(ok), allows(allows) {}
    void Update(const ConsentDebug& given, std::function<void(bool)> done) override {
        debug = given;
        ServiceEvents::Post([this, done] { done(ok); });
    }
    void AskIfRequired(std::function<void(bool)> done) override {
        ServiceEvents::Post([done] { done(true); });
    }
    bool CanRequestAds() const override { return allows; }
    bool IsFormAvailable() const override { return true; }
    // Answers within the call, while Update and AskIfRequired answer through a posted event.
    void Ask(std::function<void(bool)> done) override { done(true); }

    bool ok;
    bool allows;
    ConsentDebug debug;
};

// Counting the calls tells a callback that never came from one that came with false. The callback
// holds this, so the object has to stay in place until the last frame that may call it.
struct Finished {
    int calls = 0;
    bool completed = false;
    AdsManager::RewardCallback Callback() {
        return [this](bool done, eVideoRewardType, int, int) {
            ++calls;
            completed = done;
        };
    }
};

class Ads : public testing::Test {
protected:
    void SetUp() override { Clock::Set({1944, 6, 6, 12}); }

    /// The service object outlives scenes; this is the end of the run.
    static void Quit() {
        // Preferences are left alone, so a Start after this sees what the ended run stored.
        if (AdsManager::instance) AdsManager::instance->object().Destroy();
        Step();
    }

    /// The service with a scripted main network, started and holding what it loaded.
    void Start(std::string configuration = "", std::unique_ptr<ConsentForm> consent = nullptr) {
        // GameConfig keeps what it has read, so a test that starts again with another
        // configuration calls GameConfig::Forget first.
        Platform::dev_mode_contents = std::move(configuration);
        auto owned = std::make_unique<ScriptedNetwork>();
        // The plain pointer is taken before ownership moves to AdsManager. It serves to steer the
        // network while the service holds it, and the next Start replaces it.
        network = owned.get();
        AdsManager::Install({.consent = std::move(consent), .main = std::move(owned)});
        Stage("- {name: Ads, AdsManager: }");
        // Initialisation, consent and loads answer through posted events, one following from
        // another, so a single frame would not be enough.
        Step(6);
    }

    void Watch(std::initializer_list<eAdReport> reports) {
        network->Report(reports);
        // Heard, passed on, and the next one loaded.
        Step(3);
    }

    ScriptedNetwork* network = nullptr;
};

TEST_F(Ads, WithoutTheServiceNothingCanBeShownAndNoCallbackComes) {
    Finished finished;
    AdsManager::ShowRewardedVideo(eVideoRewardType::normal, 0, 0, finished.Callback());
    AdsManager::ShowFullScreenAd();
    EXPECT_FALSE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
    EXPECT_FALSE(AdsManager::CanShowFullScreenAd());
    EXPECT_FALSE(AdsManager::DrawShowRewardedInterstitialAd());
    // Without a service the answer is -1, which differs from the 0 given when a video can be
    // watched now.
    EXPECT_EQ(AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType::normal), -1);
    EXPECT_EQ(AdsManager::GetRewardedInterstitialDisplayChancePercent(), 0);

    // A desktop with no network installed has a service that never shows anything.
    Stage("- {name: Ads, AdsManager: }");
    Step(6);
    EXPECT_FALSE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
    EXPECT_FALSE(AdsManager::IsEditAdsConsentWindowAvailable());
    EXPECT_EQ(finished.calls, 0);
}

TEST_F(Ads, AWatchedVideoPaysOnceAndRestsItsOwnTimerAcrossARestart) {
    Start();
    ASSERT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
    Finished finished;
    AdsManager::ShowRewardedVideo(eVideoRewardType::normal, 0, 0, finished.Callback());
    // The reward is reported before the closing, so the callback gets true. The paid report that
    // comes after the closing must not call it a second time.
    Watch({eAdReport::opened, eAdReport::rewardEarned, eAdReport::closed, eAdReport::paid});
    EXPECT_EQ(finished.calls, 1);
    EXPECT_TRUE(finished.completed);
    EXPECT_FALSE(AdsManager::IsFullScreenAdVisible());
    EXPECT_EQ(Preferences::GetString("RewardedVideoLastTime"), Clock::Local().ToSortable());

    // The next video was loaded meanwhile; it may double a reward, but not give another free one yet.
    EXPECT_FALSE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
    // The rest applies to the kind of reward, not to the loaded ad: the same waiting video is
    // refused as normal and granted as doubleReward.
    EXPECT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::doubleReward));
    StepSeconds(100.4f);
    // The number fits a rest of 240 seconds: after 100.4 about 139.6 are left, told as whole
    // seconds without rounding up.
    EXPECT_EQ(AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType::normal), 139);

    // The new service object knows of the watched video only through the stored time, so a refusal
    // right after the start shows that it was read back.
    Quit();
    Start();
    EXPECT_FALSE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
    StepSeconds(140);
    EXPECT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
    EXPECT_EQ(AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType::normal), 0);
}

TEST_F(Ads, AVideoClosedEarlyPaysNothingAndKeepsTheOffer) {
    Start();
    Finished finished;
    AdsManager::ShowRewardedVideo(eVideoRewardType::normal, 0, 0, finished.Callback());
    // The same reports without rewardEarned: the callback still comes once, but with false, and no
    // time is stored, so the free video stays on offer.
    Watch({eAdReport::opened, eAdReport::closed, eAdReport::paid});
    EXPECT_EQ(finished.calls, 1);
    EXPECT_FALSE(finished.completed);
    EXPECT_FALSE(Preferences::HasKey("RewardedVideoLastTime"));
    EXPECT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
}

TEST_F(Ads, ARequestThatCannotBeShownIsDroppedWithoutACallback) {
    Start();
    // Start has already loaded every format, so the held ads are cleared as well; failing loads
    // alone would leave those to be shown.
    network->loadsSucceed = false;
    network->loaded = {};
    Finished finished;
    AdsManager::ShowRewardedVideo(eVideoRewardType::normal, 0, 0, finished.Callback());
    AdsManager::ShowRewardedInterstitialAd(eVideoRewardType::normal, 20, 0, finished.Callback());
    Step(3);
    EXPECT_TRUE(network->shown.empty());
    // Dropped means no call at all, not a call with false.
    EXPECT_EQ(finished.calls, 0);
}

TEST_F(Ads, InterstitialsWaitHalfADelayAfterTheStartAndAWholeOneAfterEach) {
    Start();
    EXPECT_FALSE(AdsManager::CanShowFullScreenAd());
    // The steps fit a delay of 240 seconds. Half of it is 120, so 121 is just past the first wait.
    // After the ad, 230 falls short of the whole delay and 230 + 11 = 241 is past it.
    StepSeconds(121);
    ASSERT_TRUE(AdsManager::CanShowFullScreenAd());
    AdsManager::ShowFullScreenAd();
    // Requested is true as soon as the ad is asked for; visible follows only once the network
    // reports it opened.
    EXPECT_TRUE(AdsManager::IsFullScreenAdRequested());
    Watch({eAdReport::opened});
    EXPECT_TRUE(AdsManager::IsFullScreenAdVisible());
    Watch({eAdReport::closed, eAdReport::paid});
    EXPECT_FALSE(AdsManager::IsFullScreenAdVisible());
    EXPECT_THAT(network->shown, testing::ElementsAre(interstitial));

    StepSeconds(230);
    EXPECT_FALSE(AdsManager::CanShowFullScreenAd());
    StepSeconds(11);
    EXPECT_TRUE(AdsManager::CanShowFullScreenAd());

    // A purchase keeps them away for good; rewarded videos stay.
    AdsManager::paidForPeace = [] { return true; };
    // The hook is asked anew each time, so replacing it in the middle of a run shows at once, even
    // though the delay has passed and an ad is ready.
    EXPECT_FALSE(AdsManager::CanShowFullScreenAd());
    EXPECT_FALSE(AdsManager::CanShowRewardedInterstitialAd());
    EXPECT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
}

TEST_F(Ads, WhenTheMainNetworkHasNoInterstitialTheSecondLoadsOneOnceAndShowsIt) {
    // The main network serves interstitials but fails to load them, which is what brings in the
    // second. Start installs one network only, so this test sets up both by hand.
    auto main = std::make_unique<ScriptedNetwork>();
    auto second = std::make_unique<ScriptedNetwork>(std::vector{rewarded, interstitial});
    main->loadsSucceed = false;
    // Moving the unique_ptr hands over ownership without moving the object, so the reference stays
    // good while AdsManager keeps the network.
    ScriptedNetwork& fallback = *second;
    AdsManager::Install({.main = std::move(main), .fallback = std::move(second)});
    Stage("- {name: Ads, AdsManager: }");
    Step(6);
    // Half of the first delay is left; the second network waits until a minute of it remains.
    StepSeconds(50);
    EXPECT_EQ(fallback.loads[ScriptedNetwork::Slot(interstitial)], 0);
    // With a first wait of 120 seconds, 70 are left after 50, which is more than a minute. After
    // 20 more, 50 are left and the load is asked for. The last 60 bring the total to 130, past the
    // wait.
    StepSeconds(20);
    EXPECT_EQ(fallback.loads[ScriptedNetwork::Slot(interstitial)], 1);
    StepSeconds(60);
    ASSERT_TRUE(AdsManager::CanShowFullScreenAd());
    AdsManager::ShowFullScreenAd();
    EXPECT_THAT(fallback.shown, testing::ElementsAre(interstitial));
    fallback.Report({eAdReport::opened, eAdReport::closed});
    Step(3);
    EXPECT_FALSE(AdsManager::IsFullScreenAdVisible());
    // Still one load: the shown ad is not replaced at once, because the whole delay has only just
    // begun.
    EXPECT_EQ(fallback.loads[ScriptedNetwork::Slot(interstitial)], 1);
}

TEST_F(Ads, TheSecondNetworkIsPausedAndResumedWithTheGameOnceItRuns) {
    for (const bool enabled : {true, false}) {
        // Without this the second pass would still use the configuration read in the first.
        GameConfig::Forget();
        Platform::dev_mode_contents =
            enabled ? "" : "Android_FallbackRewardedEnabled=0\nAndroid_FallbackInterstitialEnabled=0";
        auto main = std::make_unique<ScriptedNetwork>();
        auto second = std::make_unique<ScriptedNetwork>(std::vector{rewarded, interstitial});
        const ScriptedNetwork& first = *main;
        const ScriptedNetwork& fallback = *second;
        AdsManager::Install({.main = std::move(main), .fallback = std::move(second)});
        Stage("- {name: Ads, AdsManager: }");
        Step(6);
        InputQueue::Focus(false);
        Step();
        InputQueue::Focus(true);
        Step();
        // Losing focus should tell true and regaining it false. With both of its formats switched
        // off, the second network must hear neither. The main network is told nothing in either
        // pass.
        const std::vector<bool> told = enabled ? std::vector{true, false} : std::vector<bool>{};
        EXPECT_EQ(fallback.pauses, told) << enabled;
        EXPECT_TRUE(first.pauses.empty());
        // Ends this pass's service, so that the next pass starts its own with the networks it
        // installs.
        Quit();
    }
}

TEST_F(Ads, DecliningTheOfferLeavesHalfADelay) {
    // A chance of 100 makes the draw certain, so the test does not depend on the random numbers.
    Start("RewardedInterstitialDisplayChancePercent=100");
    StepSeconds(121);
    ASSERT_TRUE(AdsManager::DrawShowRewardedInterstitialAd());
    AdsManager::OnSkipShowRewardedInterstitialAd();
    EXPECT_FALSE(AdsManager::CanShowFullScreenAd());
    // 121 seconds are enough after declining, where an ad that was shown asks for the whole 240.
    StepSeconds(121);
    EXPECT_TRUE(AdsManager::CanShowFullScreenAd());
}

TEST_F(Ads, TheConfigurationSetsDelaysAndChance) {
    struct Case {
        std::string configuration;
        bool interstitialAfterFiveMinutes;
        bool offerDrawn;
    };
    // Five minutes are well past the first wait of 120 seconds, so in the first and third cases
    // only the chance decides about the offer. A delay of 0 does not mean ads without a pause: it
    // turns off interstitials, and the offer with them, even at a chance of 100.
    for (const auto& [configuration, interstitialLater, offer] : std::vector<Case>{
             {"RewardedInterstitialDisplayChancePercent=0", true, false},
             {"InterstitialAdDelaySec=0\nRewardedInterstitialDisplayChancePercent=100", false, false},
             {"RewardedInterstitialDisplayChancePercent=100", true, true},
             {"Ads_testMode=1\nInterstitialAdDelaySec=600\nRewardedInterstitialDisplayChancePercent=100", true, true},
         }) {
        GameConfig::Forget();
        Start(configuration);
        StepSeconds(300);
        EXPECT_EQ(AdsManager::CanShowFullScreenAd(), interstitialLater) << configuration;
        EXPECT_EQ(AdsManager::DrawShowRewardedInterstitialAd(), offer) << configuration;
        if (!offer) {
            // A format that will not be offered must not be loaded either.
            EXPECT_EQ(network->loads[ScriptedNetwork::Slot(rewardedInterstitial)], 0) << configuration;
        }
        Quit();
        // The configuration can turn this static flag on, and destroying the service does not turn
        // it off, so it is reset before another case.
        AdsManager::testMode = false;
    }
}

TEST_F(Ads, ADamagedStoredTimeCountsAsLongExpired) {
    // Stored before Start, because the service reads the time as it starts. The line about it is
    // looked up without ExpectError, so it has to be logged below the error level, or the listener
    // would fail the test.
    Preferences::SetString("RewardedVideoLastTime", "yesterday-ish");
    Start();
    EXPECT_TRUE(HasLogged("RewardedVideoLastTime=yesterday-ish cannot be read"));
    EXPECT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
}

TEST_F(Ads, AConsentThatFailsOrRefusesStopsAdsForTheRun) {
    // Two separate ways to lose ads: the update fails although ads would be allowed, or it
    // succeeds and ads are refused. In both, not even a load is asked for in five minutes.
    for (const auto& [ok, allows] : {std::pair{false, true}, std::pair{true, false}}) {
        Start("", std::make_unique<ScriptedConsent>(ok, allows));
        StepSeconds(300);
        EXPECT_FALSE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
        EXPECT_FALSE(AdsManager::CanShowFullScreenAd());
        EXPECT_FALSE(AdsManager::IsEditAdsConsentWindowAvailable());
        EXPECT_EQ(network->loads[ScriptedNetwork::Slot(rewarded)], 0);
        Quit();
    }
    // The counterpart: when both answers are good the consent window is offered, so the refusals
    // above do come from the answers.
    Start("", std::make_unique<ScriptedConsent>(true, true));
    EXPECT_TRUE(AdsManager::IsEditAdsConsentWindowAvailable());
}

TEST_F(Ads, TheConsentTestSettingsReachTheForm) {
    auto owned = std::make_unique<ScriptedConsent>(true, true);
    const ScriptedConsent& consent = *owned;
    // The form is owned by the service after this call. It keeps a copy of the settings given to
    // Update, which the reference reads afterwards.
    Start("Ads_testDevicesConsent=1\nAds_testAreaConsent=1", std::move(owned));
    EXPECT_EQ(consent.debug.geography, ConsentDebug::consentArea);
    EXPECT_EQ(consent.debug.testDevices, std::vector{Platform::DeviceUniqueIdentifier()});
}

}  // namespace
}  // namespace dovrask
