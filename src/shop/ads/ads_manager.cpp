#include "shop/ads/ads_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "engine/scene/type_builder.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/game_config.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr double kDay = 24 * 60 * 60;
constexpr int kTestDelay = 60;
constexpr std::string_view kRewardTimeKey = "RewardedVideoLastTime";
constexpr std::string_view kDoubleRewardTimeKey = "DoubleRewardedVideoLastTime";
constexpr float kBalanceAfterEarning = 1;
constexpr float kBalanceAfterDismissal = 5;

AdServices services;

size_t Slot(eAdFormat format) {
    return static_cast<size_t>(ToInt(format));
}

/// Reads an integer of the configuration into `value` when the key is there.
template <typename T>
void ReadKey(std::string_view key, T& value) {
    if (!GameConfig::HaveConfigValue(key)) return;
    if constexpr (std::is_same_v<T, bool>) {
        value = GameConfig::GetConfigValueAsBool(key);
    } else {
        value = GameConfig::GetConfigValueAsInt(key);
    }
}

void StoreNow(std::string_view key) {
    Preferences::SetString(key, Clock::Local().ToSortable());
    Preferences::Flush();
}

}  // namespace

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
    services = std::move(installed);
}

void AdsManager::Forget() {
    services = {};
    servicesOfTheBuild = {};
    paidForPeace = {};
    onShowFullScreenEvent.clear();
    testMode = testLog = testDevices = testAdUnits = testOnlyFallback = testDevicesConsent = false;
    testAreaConsent = -1;
}

double AdsManager::Now() {
    return Clock::LocalSeconds();
}

void AdsManager::WhenCreated() {
    instance = this;
    object().Persist();
    if (!services.Any() && servicesOfTheBuild) services = servicesOfTheBuild();
    const double now = Now();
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
    if (instance == this) instance = {};
    fallbackInitialized = false;
    GameConfig::UnregisterConfigValuesDownloadedCallback(OnGameConfigUpdated);
}

// The game is paused while its window is in the background.
void AdsManager::WhenFocusChanged(bool focused) {
    if (fallbackInitialized) services.fallback->SetPaused(!focused);
}

void AdsManager::OnGameConfigUpdated() {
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
    if (Platform::editor()) testLog = true;

    if (testMode) {
        showRewardDelaySec = showDoubleRewardDelaySec = showInterstitialDelaySec = kTestDelay;
    } else {
        ReadKey("RewardedVideoDelaySec", showRewardDelaySec);
        ReadKey("DoubleRewardedVideoDelaySec", showDoubleRewardDelaySec);
        ReadKey("InterstitialAdDelaySec", showInterstitialDelaySec);
    }
    ReadKey("RewardedInterstitialDisplayChancePercent", rewardedInterstitialDisplayChancePercent);

    const double now = Now();
    reward.stamp = testMode ? now - kDay : StoredStamp(kRewardTimeKey);
    reward.request = reward.stamp;
    doubleReward.stamp = testMode ? now - kDay : StoredStamp(kDoubleRewardTimeKey);
    doubleReward.request = doubleReward.stamp;
}

double AdsManager::StoredStamp(std::string_view key) const {
    if (!Preferences::HasKey(key)) return Now() - kDay;
    const std::string text = Preferences::GetString(key);
    if (const auto time = DateTime::Parse(text)) return Clock::SecondsOf(*time);
    // Long expired, rather than never again.
    Log::Warning("Ads: the stored time {}={} cannot be read", key, text);
    return Clock::SecondsOf(DateTime{});
}

// Start-up

Routine AdsManager::StartUp() {
    ApplyConfiguration();
    isSupported = (Platform::mobile() || services.main || services.fallback) && !Platform::noAds();
    Log::Info(
        "Ads: supported={} testMode={} testLog={} testDevices={} testAdUnits={} testOnlyFallback={} "
        "testDevicesConsent={} testAreaConsent={}",
        isSupported, testMode, testLog, testDevices, testAdUnits, testOnlyFallback, testDevicesConsent,
        testAreaConsent);
    if (Platform::editor() || !isSupported) {
        initialized = true;
        co_return;
    }

    if (ConsentForm* consent = services.consent.get()) {
        std::optional<bool> answered;
        ConsentDebug debug{.geography = testAreaConsent};
        if (testDevicesConsent) debug.testDevices.push_back(Platform::DeviceUniqueIdentifier());
        consent->Update(debug, [&answered](bool ok) { answered = ok; });
        co_await Until([&answered] { return answered.has_value(); });
        if (!*answered) co_return Log::Warning("Ads: the consent form cannot be reached; no ads in this run");

        answered.reset();
        consent->AskIfRequired([&answered](bool ok) { answered = ok; });
        co_await Until([&answered] { return answered.has_value(); });
        if (!*answered) co_return Log::Warning("Ads: the consent form failed; no ads in this run");
        if (!consent->CanRequestAds()) co_return Log::Info("Ads: the player keeps ads away");
    }

    if (services.main) {
        services.main->Initialize([self = Ref<AdsManager>(this)] {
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
    fallbackRewardedEnabled = fallbackInterstitialEnabled = false;
    if (!services.fallback || Platform::editor() || !isSupported) return;
    if (!Platform::google() && !Platform::udp() && !Platform::iOS()) return;
    fallbackRewardedEnabled = fallbackInterstitialEnabled = true;
    const std::string_view system = Platform::iOS() ? "iOS" : "Android";
    ReadKey(fmt::format("{}_FallbackRewardedEnabled", system), fallbackRewardedEnabled);
    ReadKey(fmt::format("{}_FallbackInterstitialEnabled", system), fallbackInterstitialEnabled);
    if (!fallbackRewardedEnabled && !fallbackInterstitialEnabled) return;
    services.fallback->Initialize([] {});
    fallbackInitialized = true;
}

// The per-frame step

void AdsManager::Update() {
    if (!Ready()) return;
    StepOfferWall();
    Preload();
    PassVisibilityOn();
    ReleaseClosedAds();
    PassRewardedResultOn();
    PassRewardedInterstitialResultOn();
}

void AdsManager::Preload() {
    const double margin = testMode ? 10 : 60;
    const double rewardedInterstitialMargin = testMode ? 15 : 65;
    const double now = Now();
    // Single precision, as the delays are configured.
    const auto due = [now](double since, int delay, double less) {
        return now - since > static_cast<double>(static_cast<float>(delay) - static_cast<float>(less));
    };

    if (due(reward.request, showRewardDelaySec, margin) || due(doubleReward.request, showDoubleRewardDelaySec, margin))
        LoadFromMain(eAdFormat::rewarded);

    if ((Blocked() && !testMode) || showInterstitialDelaySec <= 0) return;
    if (due(interstitial.request, showInterstitialDelaySec, margin)) LoadFromMain(eAdFormat::interstitial);
    if (rewardedInterstitialDisplayChancePercent > 0 &&
        due(interstitial.request, showInterstitialDelaySec, rewardedInterstitialMargin))
        LoadFromMain(eAdFormat::rewardedInterstitial);
    if ((interstitialLoadFailed || testOnlyFallback) && fallbackInterstitialEnabled && !fallbackInterstitialRequested &&
        due(interstitial.stamp, showInterstitialDelaySec, margin)) {
        fallbackInterstitialRequested = true;
        services.fallback->Load(eAdFormat::interstitial, [](bool loaded) {
            // A failed load keeps the mark, so that no other is tried in this run.
            if (!loaded) Log("the fallback interstitial did not load");
        });
    }
}

void AdsManager::LoadFromMain(eAdFormat format) {
    const size_t slot = Slot(format);
    if (!services.main || !services.main->Serves(format) || requested[slot] || held[slot]) return;
    requested[slot] = true;
    services.main->Load(format, [self = Ref<AdsManager>(this), format, slot](bool loaded) {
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
            self->interstitial.request = now;
        } else if (format == eAdFormat::rewarded) {
            self->reward.request = self->doubleReward.request = now;
        }
        Log(fmt::format("{} did not load", NameOf(format)));
    });
}

void AdsManager::PassVisibilityOn() {
    if (!std::exchange(fullScreenAdVisibleChanged, false)) return;
    for (const auto& listener : std::vector(onShowFullScreenEvent)) listener(fullScreenAdVisible);
}

void AdsManager::ReleaseClosedAds() {
    for (const eAdFormat format : {eAdFormat::interstitial, eAdFormat::rewardedInterstitial, eAdFormat::rewarded}) {
        const size_t slot = Slot(format);
        if (!std::exchange(releaseAfterClose[slot], false)) continue;
        if (std::exchange(held[slot], false)) services.main->Release(format);
    }
}

void AdsManager::PassRewardedResultOn() {
    if (!std::exchange(rewardedVideo.closed, false)) return;
    const bool completed = std::exchange(rewardedVideo.completed, false);
    if (completed) {
        if (showReward.type == eVideoRewardType::doubleReward) {
            Restart(doubleReward);
            StoreNow(kDoubleRewardTimeKey);
            // No interstitial for a whole delay after a doubled reward.
            Restart(interstitial);
        } else {
            Restart(reward);
            StoreNow(kRewardTimeKey);
        }
    }
    if (auto callback = std::exchange(showReward.callback, {}))
        callback(completed, showReward.type, showReward.param1, showReward.param2);
}

void AdsManager::PassRewardedInterstitialResultOn() {
    if (!std::exchange(rewardedInterstitial.closed, false)) return;
    const bool completed = std::exchange(rewardedInterstitial.completed, false);
    const Pending& pending = showRewardedInterstitial;
    if (auto callback = std::exchange(showRewardedInterstitial.callback, {}))
        callback(completed, pending.type, pending.param1, pending.param2);
}

// Timers and rules

bool AdsManager::Blocked() const {
    return Platform::paidGame() || (paidForPeace && paidForPeace());
}

bool AdsManager::Expired(const Timer& timer, int delay) const {
    return Now() - timer.stamp >= delay;
}

void AdsManager::Restart(Timer& timer) const {
    timer.stamp = timer.request = Now();
}

bool AdsManager::CanShowRewardedVideo(eVideoRewardType id) {
    if (!instance || !instance->Ready()) return false;
    const bool normal = id == eVideoRewardType::normal;
    const Timer& timer = normal ? instance->reward : instance->doubleReward;
    if (!instance->Expired(timer, normal ? instance->showRewardDelaySec : instance->showDoubleRewardDelaySec))
        return false;
    return IsRewardedVideoLoaded();
}

bool AdsManager::IsRewardedVideoLoaded() {
    if (!instance || !instance->Ready()) return false;
    if (Platform::editor()) return true;
    const bool main =
        !testOnlyFallback && instance->held[Slot(eAdFormat::rewarded)] && services.main->CanShow(eAdFormat::rewarded);
    const bool fallback =
        instance->fallbackRewardedEnabled && services.fallback && services.fallback->CanShow(eAdFormat::rewarded);
    return main || fallback;
}

int AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType id) {
    if (!instance || !instance->Ready()) return -1;
    const bool normal = id == eVideoRewardType::normal;
    const Timer& timer = normal ? instance->reward : instance->doubleReward;
    const int delay = normal ? instance->showRewardDelaySec : instance->showDoubleRewardDelaySec;
    const double left = delay - (Now() - timer.stamp);
    return left > 0 ? static_cast<int>(left) : 0;
}

void AdsManager::ShowRewardedVideo(eVideoRewardType id, int param1, int param2, RewardCallback finished) {
    if (!instance) return Log("no service for a rewarded video");
    instance->showReward = {id, param1, param2, std::move(finished)};
    instance->questionResultCallback = {};
    instance->ShowPendingRewardedVideo();
}

void AdsManager::ShowPendingRewardedVideo() {
    if (!CanShowRewardedVideo(showReward.type)) return;
    if (Platform::editor()) {
        rewardedVideo = {true, true};
        return;
    }
    const auto events = [self = Ref<AdsManager>(this)](bool main) {
        return [self, main](eAdReport event) {
            if (!self) return;
            if (main) {
                self->OnMainEvent(eAdFormat::rewarded, event);
            } else {
                self->OnFallbackEvent(eAdFormat::rewarded, event);
            }
        };
    };
    if (!testOnlyFallback && held[Slot(eAdFormat::rewarded)] && services.main->CanShow(eAdFormat::rewarded)) {
        services.main->Show(eAdFormat::rewarded, events(true));
    } else if (fallbackRewardedEnabled && services.fallback && services.fallback->CanShow(eAdFormat::rewarded)) {
        services.fallback->Show(eAdFormat::rewarded, events(false));
    }
}

bool AdsManager::CanShowFullScreenAd() {
    if (!instance || !instance->Ready()) return false;
    if (instance->Blocked() && !testMode) return false;
    if (instance->showInterstitialDelaySec < 1) return false;
    if (!instance->Expired(instance->interstitial, instance->showInterstitialDelaySec)) return false;
    if (Platform::editor()) return true;
    const bool main = !testOnlyFallback && instance->held[Slot(eAdFormat::interstitial)] &&
                      services.main->CanShow(eAdFormat::interstitial);
    const bool fallback = instance->fallbackInterstitialEnabled && services.fallback &&
                          services.fallback->CanShow(eAdFormat::interstitial);
    return main || fallback;
}

void AdsManager::ShowFullScreenAd() {
    if (!CanShowFullScreenAd()) return;
    AdsManager& self = *instance;
    if (!Platform::editor()) {
        self.fullScreenAdRequested = true;
        const auto events = [ref = Ref<AdsManager>(&self)](bool main) {
            return [ref, main](eAdReport event) {
                if (!ref) return;
                if (main) {
                    ref->OnMainEvent(eAdFormat::interstitial, event);
                } else {
                    ref->OnFallbackEvent(eAdFormat::interstitial, event);
                }
            };
        };
        if (!testOnlyFallback && self.held[Slot(eAdFormat::interstitial)] &&
            services.main->CanShow(eAdFormat::interstitial)) {
            services.main->Show(eAdFormat::interstitial, events(true));
        } else {
            services.fallback->Show(eAdFormat::interstitial, events(false));
        }
    }
    self.Restart(self.interstitial);
}

bool AdsManager::CanShowRewardedInterstitialAd() {
    if (!instance || !instance->Ready()) return false;
    if (instance->Blocked() && !testMode) return false;
    if (instance->showInterstitialDelaySec < 1) return false;
    if (!instance->Expired(instance->interstitial, instance->showInterstitialDelaySec)) return false;
    if (Platform::editor()) return true;
    return !testOnlyFallback && instance->held[Slot(eAdFormat::rewardedInterstitial)] &&
           services.main->CanShow(eAdFormat::rewardedInterstitial);
}

int AdsManager::GetRewardedInterstitialDisplayChancePercent() {
    return instance ? instance->rewardedInterstitialDisplayChancePercent : 0;
}

bool AdsManager::DrawShowRewardedInterstitialAd() {
    const int chance = GetRewardedInterstitialDisplayChancePercent();
    if (!CanShowRewardedInterstitialAd() || chance <= 0) return false;
    return Random::Range(0, 100) < chance;
}

void AdsManager::ShowRewardedInterstitialAd(eVideoRewardType id, int param1, int param2, RewardCallback finished) {
    if (!instance) return Log("no service for a rewarded interstitial");
    AdsManager& self = *instance;
    self.showRewardedInterstitial = {id, param1, param2, std::move(finished)};
    if (!CanShowRewardedInterstitialAd()) return;
    if (Platform::editor()) {
        self.rewardedInterstitial = {true, true};
    } else {
        services.main->Show(eAdFormat::rewardedInterstitial, [ref = Ref<AdsManager>(&self)](eAdReport event) {
            if (ref) ref->OnMainEvent(eAdFormat::rewardedInterstitial, event);
        });
    }
    self.Restart(self.interstitial);
}

void AdsManager::OnSkipShowRewardedInterstitialAd() {
    if (!instance) return;
    instance->interstitial.stamp = instance->interstitial.request = Now() - instance->showInterstitialDelaySec / 2.0;
}

void AdsManager::DevTestResetVideoRewardTimer() {
    if (!instance) return;
    const double dayAgo = Now() - kDay;
    instance->reward = instance->doubleReward = instance->interstitial = {dayAgo, dayAgo};
    const std::string stored = (Clock::Local() + std::chrono::seconds(-static_cast<int>(kDay))).ToSortable();
    Preferences::SetString(kRewardTimeKey, stored);
    Preferences::SetString(kDoubleRewardTimeKey, stored);
    Preferences::Flush();
}

void AdsManager::Log(std::string_view msg) {
    if (testLog) Log::Info("Ads: ({:.1f}) {}", Time::UnscaledNow(), msg);
}

// What the networks report

void AdsManager::ReportVisible(bool visible) {
    fullScreenAdRequested = false;
    if (visible == fullScreenAdVisible) return;
    fullScreenAdVisible = visible;
    fullScreenAdVisibleChanged = true;
}

void AdsManager::ReportResult(Result& result) const {
    if (!result.closed) result = {true, false};
}

void AdsManager::OnMainEvent(eAdFormat format, eAdReport event) {
    Log(fmt::format("{} {}", NameOf(format), NameOf(event)));
    if (event == eAdReport::paid) return ReportVisible(false);
    if (event == eAdReport::opened) return ReportVisible(true);
    const size_t slot = Slot(format);
    switch (format) {
        case eAdFormat::rewarded:
            if (event == eAdReport::rewardEarned) {
                rewardedVideo = {true, true};
                return;
            }
            ReportVisible(false);
            ReportResult(rewardedVideo);
            releaseAfterClose[slot] = true;
            if (event == eAdReport::failedToShow) reward.request = doubleReward.request = Now();
            return;
        case eAdFormat::interstitial:
            if (event == eAdReport::rewardEarned) return;
            ReportVisible(false);
            releaseAfterClose[slot] = true;
            return;
        case eAdFormat::rewardedInterstitial:
            if (event == eAdReport::rewardEarned) {
                rewardedInterstitial = {true, true};
            } else {
                ReportVisible(false);
                ReportResult(rewardedInterstitial);
            }
            releaseAfterClose[slot] = true;
            return;
    }
}

void AdsManager::OnFallbackEvent(eAdFormat format, eAdReport event) {
    Log(fmt::format("fallback {} {}", NameOf(format), NameOf(event)));
    switch (event) {
        case eAdReport::opened: return ReportVisible(true);
        case eAdReport::rewardEarned:
            if (format == eAdFormat::rewarded) rewardedVideo = {true, true};
            return;
        case eAdReport::closed:
            ReportVisible(false);
            if (format == eAdFormat::rewarded) ReportResult(rewardedVideo);
            if (format == eAdFormat::interstitial) fallbackInterstitialRequested = false;
            return;
        case eAdReport::failedToShow:
        case eAdReport::paid: return ReportVisible(false);
    }
}

// Consent

bool AdsManager::IsEditAdsConsentWindowAvailable() {
    if (!instance) return false;
    if (!Platform::mobile() && !services.main && !services.fallback) return false;
    if (Platform::noAds()) return false;
    if (Platform::editor()) return true;
    if (!instance->initialized) return false;
    return services.consent && services.consent->IsFormAvailable();
}

void AdsManager::EditAdsConsentWindow() {
    if (!IsEditAdsConsentWindowAvailable() || !services.consent) return;
    services.consent->Ask([](bool ok) { Log(ok ? "consent form answered" : "consent form failed"); });
}

// The reward window

void AdsManager::ShowMessage(std::string_view msg, AnswerCallback result) {
    if (!instance) return;
    instance->showReward = {};
    instance->questionResultCallback = std::move(result);
    instance->OpenRewardWindow(msg, false);
}

void AdsManager::ShowQuestionMessage(std::string_view msg, AnswerCallback result) {
    if (!instance) return;
    instance->showReward = {};
    instance->questionResultCallback = std::move(result);
    instance->OpenRewardWindow(msg, true);
}

void AdsManager::ShowRewardedVideoWithConfirmMessage(std::string_view msg, eVideoRewardType id, int param1, int param2,
                                                     RewardCallback finished) {
    if (!instance) return;
    instance->showReward = {id, param1, param2, std::move(finished)};
    instance->questionResultCallback = {};
    instance->OpenRewardWindow(msg, true);
}

void AdsManager::OpenRewardWindow(std::string_view msg, bool question) {
    if (!rewardWindow || !rewardWindowText) return;
    SetText(rewardWindowText.Get(), std::string(msg));
    rewardWindow->SetActive(true);
    if (rewardWindowButtonYes) rewardWindowButtonYes->SetActive(question);
    if (rewardWindowButtonNo) rewardWindowButtonNo->SetActive(question);
    if (rewardWindowButtonClose) rewardWindowButtonClose->SetActive(!question);
}

void AdsManager::HideRewardWindow() {
    if (rewardWindow) rewardWindow->SetActive(false);
}

void AdsManager::OnRewardWindowYes() {
    HideRewardWindow();
    if (auto answer = std::exchange(questionResultCallback, {})) return answer(true);
    ShowPendingRewardedVideo();
}

void AdsManager::OnRewardWindowNo() {
    HideRewardWindow();
    if (auto callback = std::exchange(showReward.callback, {}))
        return callback(false, showReward.type, showReward.param1, showReward.param2);
    if (auto answer = std::exchange(questionResultCallback, {})) answer(false);
}

void AdsManager::OnRewardWindowClose() {
    HideRewardWindow();
    if (auto answer = std::exchange(questionResultCallback, {})) answer(false);
}

// The offer wall

void AdsManager::StartOfferWall() {
    offerWallFromService = true;
    ReadKey("Android_OfferWallFromService", offerWallFromService);
    if (!offerWallHost || !services.offerWall) return;
    bool enabled = !Platform::editor() && isSupported && Platform::google() && !Platform::google_4_PC() &&
                   !Platform::google_ChromeOS();
    if (enabled) ReadKey("Android_OfferWallEnabled", enabled);
    if (!enabled) return;

    offerWallHost->SetActive(true);
    const Ref<AdsManager> self(this);
    OfferWall::Events events{
        .earned =
            [self](int) {
                if (self) self->balanceDueTime = Time::Now() + kBalanceAfterEarning;
            },
        .balance =
            [self](int balance) {
                if (!self || balance <= 0 || self->pendingSpend > 0) return;
                self->pendingSpend = balance;
                services.offerWall->Spend(balance);
            },
        .spent =
            [self](int) {
                if (!self || self->pendingSpend <= 0) return;
                Preferences::SetInt(kOfferWallCreditKey,
                                    Preferences::GetInt(kOfferWallCreditKey) + std::exchange(self->pendingSpend, 0));
                Preferences::Flush();
            },
        .spendFailed =
            [self] {
                if (self) self->pendingSpend = 0;
            },
        .ready =
            [self] {
                if (self) self->offerWallReady = true;
            },
        .shown =
            [self] {
                if (self) self->ReportVisible(true);
            },
        .dismissed =
            [self] {
                if (!self) return;
                self->ReportVisible(false);
                self->offerWallReady = false;
                services.offerWall->RequestContent();
                self->balanceDueTime = Time::Now() + kBalanceAfterDismissal;
            },
    };
    services.offerWall->Connect(std::move(events), [self](bool connected) {
        if (self) self->offerWallConnected = connected;
        if (!connected) Log("the offer wall cannot be reached");
    });
    offerWallStarted = true;
}

void AdsManager::StepOfferWall() {
    if (!offerWallStarted) return;
    if (offerWallConnected && !std::exchange(offerWallPlacementSetUp, true)) {
        services.offerWall->RequestContent();
        services.offerWall->AskBalance();
    }
    if (balanceDueTime > 0 && Time::Now() >= balanceDueTime) {
        balanceDueTime = 0;
        services.offerWall->AskBalance();
    }
}

bool AdsManager::IsOfferWallAvailable() {
    return instance && instance->offerWallFromService && instance->offerWallReady;
}

void AdsManager::ShowOfferWall() {
    if (!instance || !instance->offerWallFromService || !instance->offerWallPlacementSetUp) return;
    if (services.offerWall->IsContentReady()) services.offerWall->Show();
}

}  // namespace dovrask
