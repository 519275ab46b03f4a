#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "shop/ads/ad_network.h"

namespace dovrask {

/// The game's own full-screen ad: a poster for one of its features or planes, with a countdown and a close button that
/// works from the first moment. It takes the screen over the scene changes behind it, and holds the game's time while
/// it is up. Closing a rewarded one before the countdown ends earns nothing.
class AdCard final : public Component {
public:
    static void Describe(TypeBuilder<AdCard>& type);

    /// False when there is no card, or one is up.
    static bool CanOpen() { return instance && !instance->open; }
    static bool Open(eAdFormat format, std::function<void(eAdReport)> events);
    /// While the game is in the background the countdown stands still.
    static void SetPaused(bool paused) {
        if (instance) instance->paused = paused;
    }

    static inline Ref<AdCard> instance;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Update() override;
    void OnClose();
    void Finish(bool rewardEarned);
    void ShowCountdown(int seconds);

    std::vector<Ref<Object>> posters;
    Ref<TextMesh> countdownText;
    Ref<Object> closeButton;
    float rewardedSeconds = 15;
    float interstitialSeconds = 5;

    bool open = false;
    eAdFormat format = eAdFormat::interstitial;
    std::function<void(eAdReport)> events;
    float left = 0;
    int shownSeconds = -1;
    float timeScaleBefore = 1;
    bool paused = false;
};

/// Asks once, on the first start, whether the game may show ads, and again when the player opens it from the
/// settings. The answer is kept.
class AdConsentWindow final : public Component {
public:
    static void Describe(TypeBuilder<AdConsentWindow>& type);

    static bool Open(std::function<void(bool accepted)> answered);
    static inline Ref<AdConsentWindow> instance;
    /// 1 when the player let the game show ads, 0 when not; absent until asked.
    static constexpr std::string_view kAnswerKey = "AdsConsent";

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnAccept() { Answer(true); }
    void OnRefuse() { Answer(false); }
    void Answer(bool accepted);

    Ref<Object> window;
    std::function<void(bool accepted)> answered;
};

/// The offer wall of the game's own: a few offers of pretend sponsors, each of which pays its currency when the
/// player marks it done. The wall keeps its balance until the game spends it.
class OfferWallWindow final : public Component {
public:
    static void Describe(TypeBuilder<OfferWallWindow>& type);

    static bool Open(std::function<void()> dismissed);
    static inline Ref<OfferWallWindow> instance;
    /// Earned on the wall and not yet spent by the game.
    static constexpr std::string_view kBalanceKey = "StandInOfferWallBalance";
    static inline std::function<void(int amount)> earned;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnCompleteOffer(int amount);
    void OnClose();

    Ref<Object> window;
    std::function<void()> dismissed;
};

/// The services of the game's own: the consent window, two networks that show the ad card (the second serves
/// rewarded videos and interstitials only) and the offer wall.
AdServices StandInAdServices();

}  // namespace dovrask
