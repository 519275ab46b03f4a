/*
 * Runs the ads service as one lasting component that the static methods reach through `instance`.
 * Start-up is a routine that goes from configuration to consent, the main network, the fallback
 * and the offer wall, and sets `initialized` at its end; until then Update does nothing and the
 * queries say no. After that, each frame loads ads ahead of time, releases used ones and passes
 * results on. Callbacks of the networks mostly set flags, on which the frame step then acts. Each
 * timer holds two times: `stamp` rules showing and `request` rules loading, so a failed load can
 * put off the next attempt without making the player wait longer.
 */
#include "shop/ads/ads_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/game_config.h"
#include "shop/ads/ads_parts.h"

// The service's life, its configuration and start-up, its step each frame, and the rules of when what may be shown.
// Showing and what the networks report are in ads_showing.cpp; what the player is paid, the reward window and the
// offer wall in ads_rewards.cpp.

namespace dovrask {

using namespace ads;

namespace {

constexpr int kTestDelay = 60;

}  // namespace

// The set is made on first use, so it can be filled before any service object exists. It outlives
// the service object.
AdServices& ads::Services() {
    static AdServices services;
    return services;
}

// Being a member, it can name the private fields and handlers.
void AdsManager::Describe(TypeBuilder<AdsManager>& type) {
    using Self = AdsManager;
    type.Field("rewardWindow", &Self::rewardWindow)
        .Field("rewardWindowText", &Self::rewardWindowText)
        .Field("rewardWindowButtonYes", &Self::rewardWindowButtonYes)
        .Field("rewardWindowButtonNo", &Self::rewardWindowButtonNo)
        .Field("rewardWindowButtonClose", &Self::rewardWindowButtonClose)
        .Field("offerWallHost", &Self::offerWallHost)
        .Method("OnRewardWindowYes", &Self::OnRewardWindowYes)
        .Method("OnRewardWindowNo", &Self::OnRewardWindowNo)
        .Method("OnRewardWindowClose", &Self::OnRewardWindowClose)
        .Method("EditAdsConsentWindow", &Self::EditAdsConsentWindow);
}

void AdsManager::Install(AdServices installed) {
    // Replaces the whole set and destroys the services held before, so nothing may still be using
    // them.
    Services() = std::move(installed);
}

// Clears the static state only. A living service object keeps its timers and flags, so it should
// be gone by then.
void AdsManager::Forget() {
    Services() = {};
    servicesOfTheBuild = {};
    paidForPeace = {};
    onShowFullScreenEvent.clear();
    testMode = testLog = testDevices = testAdUnits = testOnlyFallback = testDevicesConsent = false;
    testAreaConsent = -1;
}

// Clock time rather than game time, because the stamps are compared with times kept in the
// preferences from earlier runs.
double AdsManager::Now() {
    return Clock::LocalSeconds();
}

void AdsManager::WhenCreated() {
    instance = this;
    object().Persist();
    // Services installed earlier win; those of the build are made only when there are none at all.
    if (!Services().Any() && servicesOfTheBuild) Services() = servicesOfTheBuild();
    const double now = Now();
    // A day back, so that both rewards count as due until ApplyConfiguration reads the stored
    // times.
    reward = doubleReward = {now - kDay, now - kDay};
    // The first interstitial of a run may come half a delay after the start.
    interstitial.stamp = interstitial.request = now - showInterstitialDelaySec / 2.0;
    GameConfig::RegisterConfigValuesDownloadedCallback(OnGameConfigUpdated);
    if (rewardWindow) rewardWindow->SetActive(false);
}

void AdsManager::WhenStarted() {
    Run(StartUp());
}

void AdsManager::WhenDestroyed() {
    // If a newer service object has already taken over, its reference must stay.
    if (instance == this) instance = {};
    fallbackInitialized = false;
    GameConfig::UnregisterConfigValuesDownloadedCallback(OnGameConfigUpdated);
}

// The game is paused while its window is in the background.
void AdsManager::WhenFocusChanged(bool focused) {
    // The flag is set only after StartFallback has found the network, so the pointer needs no
    // check of its own.
    if (fallbackInitialized) Services().fallback->SetPaused(!focused);
}

void AdsManager::OnGameConfigUpdated() {
    // The configuration may arrive when there is no service object; the next one reads it in
    // StartUp.
    if (instance) instance->ApplyConfiguration();
}

// Configuration

void AdsManager::ApplyConfiguration() {
    ReadKey("Ads_testLog", testLog);
    ReadKey("Ads_testMode", testMode);
    ReadKey("Ads_testDevices", testDevices);
    ReadKey("Ads_testAdUnits", testAdUnits);
    ReadKey("Ads_testOnlyFallback", testOnlyFallback);
    ReadKey("Ads_testDevicesConsent", testDevicesConsent);
    ReadKey("Ads_testAreaConsent", testAreaConsent);
    // Comes after the keys, so the configuration cannot turn the log off in the editor.
    if (Platform::editor()) testLog = true;

    // `testMode` has to be read before this point, since it decides whether the configured delays
    // count at all.
    if (testMode) {
        showRewardDelaySec = showDoubleRewardDelaySec = showInterstitialDelaySec = kTestDelay;
    } else {
        ReadKey("RewardedVideoDelaySec", showRewardDelaySec);
        ReadKey("DoubleRewardedVideoDelaySec", showDoubleRewardDelaySec);
        ReadKey("InterstitialAdDelaySec", showInterstitialDelaySec);
    }
    ReadKey("RewardedInterstitialDisplayChancePercent", rewardedInterstitialDisplayChancePercent);

    // This also runs when a new configuration arrives. The stamps then go back to the stored
    // times, and `request` with them, so a load put off after a failure may be tried again at
    // once. The interstitial timer is left alone and keeps the wait it has.
    const double now = Now();
    reward.stamp = testMode ? now - kDay : StoredStamp(kRewardTimeKey);
    reward.request = reward.stamp;
    doubleReward.stamp = testMode ? now - kDay : StoredStamp(kDoubleRewardTimeKey);
    doubleReward.request = doubleReward.stamp;
}

double AdsManager::StoredStamp(std::string_view key) const {
    // Without a stored time the reward counts as last given a day ago, so any delay up to a day
    // has passed.
    if (!Preferences::HasKey(key)) return Now() - kDay;
    const std::string text = Preferences::GetString(key);
    if (const auto time = DateTime::Parse(text)) return Clock::SecondsOf(*time);
    // Long expired, rather than never again.
    Log::Warning("Ads: the stored time {}={} cannot be read", key, text);
    return Clock::SecondsOf(DateTime{});
}

// Start-up

Routine AdsManager::StartUp() {
    // Comes first, because the consent step and the timers use what it reads.
    ApplyConfiguration();
    isSupported = (Platform::mobile() || Services().main || Services().fallback) && !Platform::noAds();
    Log::Info(
        "Ads: supported={} testMode={} testLog={} testDevices={} testAdUnits={} testOnlyFallback={} "
        "testDevicesConsent={} testAreaConsent={}",
        isSupported, testMode, testLog, testDevices, testAdUnits, testOnlyFallback, testDevicesConsent,
        testAreaConsent);
    if (Platform::editor() || !isSupported) {
        // In the editor no network is started, yet the service becomes ready, and the queries
        // answer true there once their timers allow it. Where ads are not supported, Ready() stays
        // false whatever this flag says.
        initialized = true;
        co_return;
    }

    // A build without a consent form goes straight on to the networks. The plain pointer is used
    // across the waits below, so the services must not be replaced until they are over.
    if (ConsentForm* consent = Services().consent.get()) {
        // Empty means that no answer has come yet, which a plain bool could not tell from a
        // refusal. The callbacks write to it by reference; it lives on in the routine while that
        // waits.
        std::optional<bool> answered;
        ConsentDebug debug{.geography = testAreaConsent};
        if (testDevicesConsent) debug.testDevices.push_back(Platform::DeviceUniqueIdentifier());
        consent->Update(debug, [&answered](bool ok) { answered = ok; });
        co_await Until([&answered] { return answered.has_value(); });
        // Leaving here or at the checks below keeps `initialized` false, so no network is started
        // and Update stays idle for the rest of the run.
        if (!answered.value_or(false))
            co_return Log::Warning("Ads: the consent form cannot be reached; no ads in this run");

        // Without the reset, the wait below would end at once on the answer to the first question.
        answered.reset();
        consent->AskIfRequired([&answered](bool ok) { answered = ok; });
        co_await Until([&answered] { return answered.has_value(); });
        if (!answered.value_or(false)) co_return Log::Warning("Ads: the consent form failed; no ads in this run");
        if (!consent->CanRequestAds()) co_return Log::Info("Ads: the player keeps ads away");
    }

    if (Services().main) {
        // The answer may come after the service object is gone; the Ref is then empty and the
        // answer is ignored.
        Services().main->Initialize([self = Ref<AdsManager>(this)] {
            if (self) self->mainInitialized = true;
        });
        co_await Until([this] { return mainInitialized; });
    }
    StartFallback();
    StartOfferWall();
    initialized = true;
    Log("initialized");
}

void AdsManager::StartFallback() {
    // Turned on again only past the checks below, so an enabled flag means that a fallback network
    // was found. Preload relies on this when it calls the network without a check.
    fallbackRewardedEnabled = fallbackInterstitialEnabled = false;
    if (!Services().fallback || Platform::editor() || !isSupported) return;
    if (!Platform::google() && !Platform::udp() && !Platform::iOS()) return;
    fallbackRewardedEnabled = fallbackInterstitialEnabled = true;
    const std::string_view system = Platform::iOS() ? "iOS" : "Android";
    // The key depends on the system, for example "iOS_FallbackRewardedEnabled", so each can be
    // configured by itself.
    ReadKey(fmt::format("{}_FallbackRewardedEnabled", system), fallbackRewardedEnabled);
    ReadKey(fmt::format("{}_FallbackInterstitialEnabled", system), fallbackInterstitialEnabled);
    if (!fallbackRewardedEnabled && !fallbackInterstitialEnabled) return;
    // Unlike the main network, this one is not waited for.
    Services().fallback->Initialize([] {});
    fallbackInitialized = true;
}

// The per-frame step

void AdsManager::Update() {
    if (!Ready()) return;
    StepOfferWall();
    // Runs before ReleaseClosedAds, so a slot freed in this frame is filled again in the next at
    // the earliest.
    Preload();
    PassVisibilityOn();
    ReleaseClosedAds();
    PassRewardedResultOn();
    PassRewardedInterstitialResultOn();
}

void AdsManager::Preload() {
    // Loading starts this many seconds before the ad may be shown: with a delay of 240, once more
    // than 180 have passed. The rewarded interstitial follows the same timer with 5 seconds more,
    // so it is asked for a little earlier.
    const double margin = testMode ? 10 : 60;
    const double rewardedInterstitialMargin = testMode ? 15 : 65;
    const double now = Now();
    // Single precision, as the delays are configured.
    const auto due = [now](double since, int delay, double less) {
        return now - since > static_cast<double>(static_cast<float>(delay) - static_cast<float>(less));
    };

    // Both rewards share one rewarded video, so it is loaded as soon as either timer asks for it.
    if (due(reward.request, showRewardDelaySec, margin) || due(doubleReward.request, showDoubleRewardDelaySec, margin))
        LoadFromMain(eAdFormat::rewarded);

    // Only the interstitial kinds stop here; a player who has paid can still get rewarded videos.
    // A delay of 0 or less turns the interstitials off.
    if ((Blocked() && !testMode) || showInterstitialDelaySec <= 0) return;
    if (due(interstitial.request, showInterstitialDelaySec, margin)) LoadFromMain(eAdFormat::interstitial);
    if (rewardedInterstitialDisplayChancePercent > 0 &&
        due(interstitial.request, showInterstitialDelaySec, rewardedInterstitialMargin))
        LoadFromMain(eAdFormat::rewardedInterstitial);
    // Measured from `stamp`, not `request`: a failed main load has just moved `request` to now,
    // which would hold the fallback back for nearly a whole delay.
    if ((interstitialLoadFailed || testOnlyFallback) && fallbackInterstitialEnabled && !fallbackInterstitialRequested &&
        due(interstitial.stamp, showInterstitialDelaySec, margin)) {
        // Set before the call, as Preload comes by here again in the next frame.
        fallbackInterstitialRequested = true;
        Services().fallback->Load(eAdFormat::interstitial, [](bool loaded) {
            // A failed load keeps the mark, so that no other is tried in this run.
            if (!loaded) Log("the fallback interstitial did not load");
        });
    }
}

void AdsManager::LoadFromMain(eAdFormat format) {
    const size_t slot = Slot(format);
    // Preload calls this in every frame while a load is due. These checks keep it to one request
    // at a time for a format, and to none while an ad is held.
    if (!Services().main || !Services().main->Serves(format) || requested[slot] || held[slot]) return;
    requested[slot] = true;
    Services().main->Load(format, [self = Ref<AdsManager>(this), format, slot](bool loaded) {
        if (!self) return;
        self->requested[slot] = false;
        if (loaded) {
            self->held[slot] = true;
            if (format == eAdFormat::interstitial) self->interstitialLoadFailed = false;
            return;
        }
        self->releaseAfterClose[slot] = true;
        const double now = Now();
        if (format == eAdFormat::interstitial) {
            self->interstitialLoadFailed = true;
            // Moving `request` spaces the attempts: with a delay of 240 the next comes after about
            // 180 seconds. `stamp` stays, so a fallback ad may still be shown on time.
            self->interstitial.request = now;
        } else if (format == eAdFormat::rewarded) {
            // Both timers move, because either one left as it was would ask for the same video
            // again in the next frame.
            self->reward.request = self->doubleReward.request = now;
        }
        Log(fmt::format("{} did not load", NameOf(format)));
    });
}

void AdsManager::ReleaseClosedAds() {
    for (const eAdFormat format : {eAdFormat::interstitial, eAdFormat::rewardedInterstitial, eAdFormat::rewarded}) {
        const size_t slot = Slot(format);
        // The exchange clears the mark in any case, so it counts once. Release is called only for
        // a held ad, and since an ad can be held only after the main network loaded it, the
        // network needs no check here.
        if (!std::exchange(releaseAfterClose[slot], false)) continue;
        if (std::exchange(held[slot], false)) Services().main->Release(format);
    }
}

// Timers and rules

bool AdsManager::Blocked() const {
    return Platform::paidGame() || (paidForPeace && paidForPeace());
}

bool AdsManager::Expired(const Timer& timer, int delay) const {
    return Now() - timer.stamp >= delay;
}

// Setting both times starts the wait for showing and the wait for loading together.
void AdsManager::Restart(Timer& timer) const {
    timer.stamp = timer.request = Now();
}

bool AdsManager::CanShowRewardedVideo(eVideoRewardType id) {
    const AdsManager* self = instance.Get();
    if (!self || !self->Ready()) return false;
    // Any type other than `normal` goes by the double reward's timer and delay.
    const bool normal = id == eVideoRewardType::normal;
    const Timer& timer = normal ? self->reward : self->doubleReward;
    if (!self->Expired(timer, normal ? self->showRewardDelaySec : self->showDoubleRewardDelaySec)) return false;
    return IsRewardedVideoLoaded();
}

// Leaves the timers out: true means that a video is there, not that the player may watch it yet.
bool AdsManager::IsRewardedVideoLoaded() {
    if (!instance || !instance->Ready()) return false;
    if (Platform::editor()) return true;
    // `held` is tested first and also guards the pointer. CanShow is still asked, as the network
    // may no longer be able to show what it loaded.
    const bool main =
        !testOnlyFallback && instance->held[Slot(eAdFormat::rewarded)] && Services().main->CanShow(eAdFormat::rewarded);
    const bool fallback =
        instance->fallbackRewardedEnabled && Services().fallback && Services().fallback->CanShow(eAdFormat::rewarded);
    return main || fallback;
}

int AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType id) {
    const AdsManager* self = instance.Get();
    if (!self || !self->Ready()) return -1;
    const bool normal = id == eVideoRewardType::normal;
    const Timer& timer = normal ? self->reward : self->doubleReward;
    const int delay = normal ? self->showRewardDelaySec : self->showDoubleRewardDelaySec;
    const double left = delay - (Now() - timer.stamp);
    // Cut down to whole seconds: 209.6 gives 209, and 0.5 gives 0 a moment before
    // CanShowRewardedVideo agrees. The -1 above means that the service is not ready.
    return left > 0 ? static_cast<int>(left) : 0;
}

bool AdsManager::CanShowFullScreenAd() {
    if (!instance || !instance->Ready()) return false;
    if (instance->Blocked() && !testMode) return false;
    if (instance->showInterstitialDelaySec < 1) return false;
    if (!instance->Expired(instance->interstitial, instance->showInterstitialDelaySec)) return false;
    if (Platform::editor()) return true;
    const bool main = !testOnlyFallback && instance->held[Slot(eAdFormat::interstitial)] &&
                      Services().main->CanShow(eAdFormat::interstitial);
    const bool fallback = instance->fallbackInterstitialEnabled && Services().fallback &&
                          Services().fallback->CanShow(eAdFormat::interstitial);
    return main || fallback;
}

// Follows the interstitial's timer and blocking rules, but has no fallback, since the second
// network does not serve this format.
bool AdsManager::CanShowRewardedInterstitialAd() {
    if (!instance || !instance->Ready()) return false;
    if (instance->Blocked() && !testMode) return false;
    if (instance->showInterstitialDelaySec < 1) return false;
    if (!instance->Expired(instance->interstitial, instance->showInterstitialDelaySec)) return false;
    if (Platform::editor()) return true;
    return !testOnlyFallback && instance->held[Slot(eAdFormat::rewardedInterstitial)] &&
           Services().main->CanShow(eAdFormat::rewardedInterstitial);
}

int AdsManager::GetRewardedInterstitialDisplayChancePercent() {
    return instance ? instance->rewardedInterstitialDisplayChancePercent : 0;
}

bool AdsManager::DrawShowRewardedInterstitialAd() {
    const int chance = GetRewardedInterstitialDisplayChancePercent();
    if (!CanShowRewardedInterstitialAd() || chance <= 0) return false;
    // A chance of 30 passes on draws from 0 to 29. Each call draws anew, so ask once per occasion:
    // repeated calls would raise the odds.
    return Random::Range(0, 100) < chance;
}

void AdsManager::OnSkipShowRewardedInterstitialAd() {
    if (!instance) return;
    // Skipping costs half a wait: with a delay of 240, the next interstitial of either kind may
    // come after 120 seconds.
    instance->interstitial.stamp = instance->interstitial.request = Now() - instance->showInterstitialDelaySec / 2.0;
}

void AdsManager::DevTestResetVideoRewardTimer() {
    if (!instance) return;
    const double dayAgo = Now() - kDay;
    instance->reward = instance->doubleReward = instance->interstitial = {dayAgo, dayAgo};
    // The stored times must be moved as well, or the next ApplyConfiguration would read the old
    // ones and bring the waits back.
    const std::string stored = (Clock::Local() + std::chrono::seconds(-static_cast<int>(kDay))).ToSortable();
    Preferences::SetString(kRewardTimeKey, stored);
    Preferences::SetString(kDoubleRewardTimeKey, stored);
    Preferences::Flush();
}

void AdsManager::Log(std::string_view msg) {
    // Before `::` only namespaces and types are looked up, so `Log::Info` means the logger even
    // though this method is also called Log.
    if (testLog) Log::Info("Ads: ({:.1f}) {}", Time::UnscaledNow(), msg);
}

// Consent

bool AdsManager::IsEditAdsConsentWindowAvailable() {
    if (!instance) return false;
    if (!Platform::mobile() && !Services().main && !Services().fallback) return false;
    if (Platform::noAds()) return false;
    if (Platform::editor()) return true;
    // Also keeps the form from being opened a second time while start-up is still asking.
    if (!instance->initialized) return false;
    return Services().consent && Services().consent->IsFormAvailable();
}

void AdsManager::EditAdsConsentWindow() {
    // The consent service is checked again because the editor reports the window as available even
    // without one.
    if (!IsEditAdsConsentWindowAvailable() || !Services().consent) return;
    Services().consent->Ask([](bool ok) { Log(ok ? "consent form answered" : "consent form failed"); });
}

}  // namespace dovrask
