#pragma once

#include <functional>
#include <memory>

#include "engine/core/named_enum.h"

namespace dovrask {

NAMED_ENUM(eAdFormat, rewarded, interstitial, rewardedInterstitial);
/// What a full-screen ad reports while it is up. A network may report `paid` at any moment after `opened`.
NAMED_ENUM(eAdReport, opened, rewardEarned, closed, failedToShow, paid);

/// A seller of full-screen ads. The main network serves every format; a second one, taken when the first has nothing,
/// serves rewarded videos and interstitials. Each answer may come from another thread, so a network posts it through
/// `ServiceEvents` and the game hears it on the main thread in the next frame.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual bool Serves(eAdFormat format) const = 0;
    virtual void Initialize(std::function<void()> done) = 0;
    /// `done` hears whether an ad came. A network may also hold an ad that it found by itself.
    virtual void Load(eAdFormat format, std::function<void(bool loaded)> done) = 0;
    virtual bool CanShow(eAdFormat format) const = 0;
    virtual void Show(eAdFormat format, std::function<void(eAdReport)> events) = 0;
    /// Lets go of the ad of that format, shown or not.
    virtual void Release(eAdFormat format) = 0;
    /// The game has gone into the background, or come back. Only the second network is told.
    virtual void SetPaused(bool paused) = 0;
};

/// What a tester asks of the consent step: the devices that it treats as test devices, and the area that it takes
/// them to be in.
struct ConsentDebug {
    enum Geography { notSet = -1, unknown = 0, consentArea = 1, elsewhere = 2 };

    std::vector<std::string> testDevices;
    int geography = notSet;
};

/// Asks the player, before any ad is requested, whether ads may be shown, and lets the answer be changed later.
class ConsentForm {
public:
    virtual ~ConsentForm() = default;

    /// Learns whether an answer is needed. `done` hears false on an error.
    virtual void Update(const ConsentDebug& debug, std::function<void(bool ok)> done) = 0;
    /// Asks the player when no answer is kept.
    virtual void AskIfRequired(std::function<void(bool ok)> done) = 0;
    virtual bool CanRequestAds() const = 0;
    /// Whether the player may open the form again to change the answer.
    virtual bool IsFormAvailable() const = 0;
    virtual void Ask(std::function<void(bool ok)> done) = 0;
};

/// A full list of outside offers through which the player earns a currency of the wall's own, which the game then
/// spends on the wall and pays out as gold.
class OfferWall {
public:
    virtual ~OfferWall() = default;

    struct Events {
        std::function<void(int amount)> earned;
        std::function<void(int balance)> balance;
        std::function<void(int remaining)> spent;
        std::function<void()> spendFailed;
        std::function<void()> ready;
        std::function<void()> shown;
        std::function<void()> dismissed;
    };

    /// `connected` hears whether the wall can be reached.
    virtual void Connect(Events events, std::function<void(bool connected)> connected) = 0;
    virtual void RequestContent() = 0;
    virtual bool IsContentReady() const = 0;
    virtual void Show() = 0;
    virtual void AskBalance() = 0;
    virtual void Spend(int amount) = 0;
};

/// The services that a build has. Any of them may be missing: the game then does without.
struct AdServices {
    std::unique_ptr<ConsentForm> consent;
    std::unique_ptr<AdNetwork> main;
    std::unique_ptr<AdNetwork> fallback;
    std::unique_ptr<OfferWall> offerWall;

    bool Any() const { return consent || main || fallback || offerWall; }
};

}  // namespace dovrask
