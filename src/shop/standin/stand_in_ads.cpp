/*
 * Serves ads, consent and an offer wall from the game's own screens. `StandInAdServices` builds
 * the service objects, which hand the visible work to whichever component registered itself as
 * `instance` when it was created. Both networks share one `AdCard`, so one ad can be up at a time.
 * Answers reach the game through `ServiceEvents::Post` rather than straight from the call, while
 * the consent answer and the wall's balance live in `Preferences` and outlast the session.
 */
#include "shop/standin/stand_in_ads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/platform/service_events.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr std::string_view kConsentKey = AdConsentWindow::kAnswerKey;

/// The wall's stored balance; a damaged one below nothing counts as nothing, so that what is earned next is paid.
int WallBalance() {
    return std::max(0, Preferences::GetInt(OfferWallWindow::kBalanceKey));
}

// The task holds its own copy of `events`, so `AdCard::Finish` can clear the card's member right
// after posting. An empty function is not checked for here.
void Post(const std::function<void(eAdReport)>& events, eAdReport event) {
    ServiceEvents::Post([events, event] { events(event); });
}

/// Shows the card for every format it serves. The main one answers a load a frame later; the second one finds
/// rewarded videos by itself and loads only interstitials.
class StandInNetwork final : public AdNetwork {
public:
    StandInNetwork(std::vector<eAdFormat> formats, bool findsRewardedByItself)
        : formats(std::move(formats)), findsRewardedByItself(findsRewardedByItself) {}

    bool Serves(eAdFormat format) const override { return std::ranges::count(formats, format) > 0; }

    void Initialize(std::function<void()> done) override { ServiceEvents::Post(std::move(done)); }

    // The answer is worked out when the task runs, not at the call, so a card created in between
    // still counts. The result overwrites the slot: a failed load also clears an earlier good one.
    void Load(eAdFormat format, std::function<void(bool loaded)> done) override {
        ServiceEvents::Post([this, format, done = std::move(done)] {
            loaded[Slot(format)] = Serves(format) && AdCard::instance;
            done(loaded[Slot(format)]);
        });
    }

    // The second network offers a rewarded video without any `Load`, as long as the card is free;
    // its interstitials need one.
    bool CanShow(eAdFormat format) const override {
        const bool has = loaded[Slot(format)] || (findsRewardedByItself && format == eAdFormat::rewarded);
        return has && Serves(format) && AdCard::CanOpen();
    }

    void Show(eAdFormat format, std::function<void(eAdReport)> events) override {
        // The load is used up before the card is tried, so a failed show spends it too. `Open`
        // gets a copy of `events`, which leaves the original to report the failure; on success the
        // card itself posts `opened`.
        loaded[Slot(format)] = false;
        if (!AdCard::Open(format, events)) Post(events, eAdReport::failedToShow);
    }

    void Release(eAdFormat format) override { loaded[Slot(format)] = false; }

    void SetPaused(bool paused) override { AdCard::SetPaused(paused); }

private:
    // The enum's number is the index into `loaded`, so it has to stay within 0 to 2.
    static size_t Slot(eAdFormat format) { return static_cast<size_t>(ToInt(format)); }

    std::vector<eAdFormat> formats;
    bool findsRewardedByItself;
    std::array<bool, 3> loaded{};
};

class StandInConsent final : public ConsentForm {
public:
    void Update(const ConsentDebug& debug, std::function<void(bool ok)> done) override {
        // A tester's area counts for this device only when it is named a test device, or when no device is named.
        const bool thisDevice =
            debug.testDevices.empty() || std::ranges::count(debug.testDevices, Platform::DeviceUniqueIdentifier()) > 0;
        // If devices are named and this one is not among them, the area falls back to `notSet`,
        // whatever `debug.geography` says.
        geography = thisDevice ? debug.geography : ConsentDebug::notSet;
        if (geography != ConsentDebug::notSet)
            Log::Info("Ads: the consent form takes this device to be in area {}", geography);
        ServiceEvents::Post([done] { done(true); });
    }

    void AskIfRequired(std::function<void(bool ok)> done) override {
        // Outside the area where it is asked, the answer is not needed; inside a tester's, it is asked every time.
        const bool kept = Preferences::HasKey(kConsentKey) && geography != ConsentDebug::consentArea;
        // With `notSet`, a kept answer ends it here; `elsewhere` ends it here even with no answer.
        // In `consentArea`, `kept` is false, so the window opens although an answer may be stored.
        if (kept || geography == ConsentDebug::elsewhere) return ServiceEvents::Post([done] { done(true); });
        Ask(std::move(done));
    }

    bool CanRequestAds() const override {
        // A stored answer outranks the area: with 0 stored, `elsewhere` still falls through to the
        // comparison and gives false.
        if (geography == ConsentDebug::elsewhere && !Preferences::HasKey(kConsentKey)) return true;
        return Preferences::GetInt(kConsentKey) == 1;
    }
    bool IsFormAvailable() const override { return Preferences::HasKey(kConsentKey); }

    // `done` says whether the player was asked, not what was answered: a refusal gives true as
    // well, and `CanRequestAds` tells the answer. That is stored before `done` is posted, so the
    // game finds it there. Without a window nothing is stored.
    void Ask(std::function<void(bool ok)> done) override {
        const bool asked = AdConsentWindow::Open([done](bool accepted) {
            Preferences::SetInt(kConsentKey, accepted ? 1 : 0);
            Preferences::Flush();
            ServiceEvents::Post([done] { done(true); });
        });
        if (!asked) ServiceEvents::Post([done] { done(false); });
    }

private:
    int geography = ConsentDebug::notSet;
};

class StandInOfferWall final : public OfferWall {
public:
    void Connect(Events given, std::function<void(bool connected)> connected) override {
        events = std::move(given);
        // The hook is static and holds `this`, so the wall connected last receives what is earned.
        // The new balance is stored before the event is posted, and the event carries the amount
        // just earned, not the total.
        OfferWallWindow::earned = [this](int amount) {
            Preferences::SetInt(OfferWallWindow::kBalanceKey, AddUp(WallBalance(), amount));
            Preferences::Flush();
            Tell(events.earned, amount);
        };
        const bool reachable = OfferWallWindow::instance;
        ServiceEvents::Post([connected, reachable] { connected(reachable); });
    }

    void RequestContent() override {
        ServiceEvents::Post([this] {
            ready = OfferWallWindow::instance;
            if (ready && events.ready) events.ready();
        });
    }

    bool IsContentReady() const override { return ready; }

    void Show() override {
        const bool shown = OfferWallWindow::Open([this] {
            // One showing uses up the content: `IsContentReady` then stays false until
            // `RequestContent` finds the window again.
            ready = false;
            Tell(events.dismissed);
        });
        if (shown) Tell(events.shown);
    }

    void AskBalance() override { Tell(events.balance, WallBalance()); }

    void Spend(int amount) override {
        const int balance = WallBalance();
        // A negative amount would raise the balance, so it fails like one that is too large. With
        // 50 on the wall, spending 20 stores 30 and posts `spent` with 20 and 30; spending 60
        // posts `spendFailed` and leaves the 50 alone.
        if (amount < 0 || amount > balance) return Tell(events.spendFailed);
        Preferences::SetInt(OfferWallWindow::kBalanceKey, balance - amount);
        Preferences::Flush();
        Tell(events.spent, balance - amount);
    }

private:
    template <typename... Args>
    static void Tell(const std::function<void(Args...)>& event, Args... args) {
        if (event) ServiceEvents::Post([event, args...] { event(args...); });
    }

    Events events;
    bool ready = false;
};

}  // namespace

AdServices StandInAdServices() {
    using enum eAdFormat;
    return {.consent = std::make_unique<StandInConsent>(),
            .main = std::make_unique<StandInNetwork>(std::vector{rewarded, interstitial, rewardedInterstitial}, false),
            .fallback = std::make_unique<StandInNetwork>(std::vector{rewarded, interstitial}, true),
            .offerWall = std::make_unique<StandInOfferWall>()};
}

// The card

void AdCard::Describe(TypeBuilder<AdCard>& type) {
    type.Field("posters", &AdCard::posters)
        .Field("countdownText", &AdCard::countdownText)
        .Field("closeButton", &AdCard::closeButton)
        .Field("rewardedSeconds", &AdCard::rewardedSeconds)
        .Field("interstitialSeconds", &AdCard::interstitialSeconds)
        .Method("OnClose", &AdCard::OnClose);
}

void AdCard::WhenCreated() {
    instance = this;
    object().SetActive(false);
}

void AdCard::WhenDestroyed() {
    // A newer card may already have taken over `instance`, and then it must stay. A card destroyed
    // while it is up gives the time scale back, or the game would remain stopped.
    if (instance == this) instance = {};
    if (open) Time::SetScale(timeScaleBefore);
}

bool AdCard::Open(eAdFormat format, std::function<void(eAdReport)> events) {
    if (!CanOpen()) return false;
    AdCard& card = *instance;
    card.open = true;
    card.format = format;
    card.events = std::move(events);
    card.left = format == eAdFormat::interstitial ? card.interstitialSeconds : card.rewardedSeconds;
    // Differs from the countdown's first number, so the text is written even if the last ad ended
    // on the same one.
    card.shownSeconds = -1;
    const int shown = card.posters.empty() ? -1 : Random::Range(0, static_cast<int>(card.posters.size()));
    for (int i = 0; i < static_cast<int>(card.posters.size()); ++i) {
        if (card.posters[i]) card.posters[i]->SetActive(i == shown);
    }
    card.timeScaleBefore = Time::Scale();
    Time::SetScale(0);
    card.object().SetActive(true);
    card.ShowCountdown(static_cast<int>(std::ceil(card.left)));
    Post(card.events, eAdReport::opened);
    return true;
}

void AdCard::Update() {
    if (!open || paused) return;
    // The time scale is 0 while the card is up, so a scaled delta would never bring the countdown
    // to its end.
    left -= Time::UnscaledDelta();
    if (left <= 0) return Finish(format != eAdFormat::interstitial);
    ShowCountdown(static_cast<int>(std::ceil(left)));
}

// Callers round up, so 4.9 and 4.2 seconds left both show 5, and the text is rebuilt when the
// whole number changes, not in every frame.
void AdCard::ShowCountdown(int seconds) {
    if (seconds == std::exchange(shownSeconds, seconds) || !countdownText) return;
    const bool rewarded = format != eAdFormat::interstitial;
    SetText(countdownText.Get(), Trl::GetFormat(rewarded ? "tAdCardRewardIn" : "tAdCardGoOnIn", seconds));
}

void AdCard::OnClose() {
    if (open) Finish(false);
}

void AdCard::Finish(bool rewardEarned) {
    open = false;
    Time::SetScale(timeScaleBefore);
    object().SetActive(false);
    // The reward before the close, and what the network was paid only after it, as the game expects.
    if (rewardEarned) Post(events, eAdReport::rewardEarned);
    Post(events, eAdReport::closed);
    Post(events, eAdReport::paid);
    events = {};
}

// The consent window

void AdConsentWindow::Describe(TypeBuilder<AdConsentWindow>& type) {
    type.Field("window", &AdConsentWindow::window)
        .Method("OnAccept", &AdConsentWindow::OnAccept)
        .Method("OnRefuse", &AdConsentWindow::OnRefuse);
}

void AdConsentWindow::WhenCreated() {
    instance = this;
    if (window) window->SetActive(false);
}

void AdConsentWindow::WhenDestroyed() {
    if (instance == this) instance = {};
}

bool AdConsentWindow::Open(std::function<void(bool accepted)> answered) {
    if (!instance || !instance->window) return false;
    instance->answered = std::move(answered);
    instance->window->SetActive(true);
    return true;
}

void AdConsentWindow::Answer(bool accepted) {
    if (window) window->SetActive(false);
    // The callback is taken out before it runs, so a second press finds nothing to call, and a
    // callback that opens the window again keeps its new one.
    if (auto callback = std::exchange(answered, {})) callback(accepted);
}

// The offer wall

void OfferWallWindow::Describe(TypeBuilder<OfferWallWindow>& type) {
    type.Field("window", &OfferWallWindow::window)
        .Method("OnCompleteOffer", &OfferWallWindow::OnCompleteOffer)
        .Method("OnClose", &OfferWallWindow::OnClose);
}

void OfferWallWindow::WhenCreated() {
    instance = this;
    if (window) window->SetActive(false);
}

void OfferWallWindow::WhenDestroyed() {
    if (instance == this) instance = {};
}

bool OfferWallWindow::Open(std::function<void()> dismissedThen) {
    if (!instance || !instance->window) return false;
    instance->dismissed = std::move(dismissedThen);
    instance->window->SetActive(true);
    return true;
}

void OfferWallWindow::OnCompleteOffer(int amount) {
    // The wall stays open, so several offers can pay in one showing. `earned` is empty until
    // `StandInOfferWall::Connect` sets it.
    if (amount > 0 && earned) earned(amount);
}

void OfferWallWindow::OnClose() {
    if (window) window->SetActive(false);
    if (auto callback = std::exchange(dismissed, {})) callback();
}

}  // namespace dovrask
