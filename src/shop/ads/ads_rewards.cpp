/*
 * Rewarded ads leave their outcome as flags in rewardedVideo and rewardedInterstitial; the two
 * passing methods consume those flags and call the waiting callback. The reward window serves two
 * uses with one set of buttons: an answer held in questionResultCallback or a video request held
 * in showReward, and the methods that open it fill one and clear the other. The offer wall turns
 * its currency into stored credit in steps: ask for the balance, spend it, then record it once the
 * spend is confirmed. StartOfferWall connects the events, and StepOfferWall has to be called
 * repeatedly afterwards to make the requests that fall due.
 */
#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "foundation/platform/platform.h"
#include "shop/ads/ads_manager.h"
#include "shop/ads/ads_parts.h"
#include "ui/text/set_text.h"

// What the player is paid: the outcome of a rewarded ad passed on to its caller, the service's own reward window, and
// the offer wall's currency.

namespace dovrask {

using namespace ads;

namespace {

constexpr float kBalanceAfterEarning = 1;
constexpr float kBalanceAfterDismissal = 5;

}  // namespace

// Taking the closed flag first means that one result is passed on once, however often this is
// called. Timers and stored times change for a completed ad alone, but the caller also hears of an
// incomplete one, with false.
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
    // The callback is taken out before it runs, so one that requests another rewarded video can
    // store its own without losing it on return.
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

// The reward window

void AdsManager::ShowMessage(std::string_view msg, AnswerCallback result) {
    if (!instance) return;
    instance->showReward = {};
    instance->questionResultCallback = std::move(result);
    instance->OpenRewardWindow(msg, false);
}

void AdsManager::ShowQuestionMessage(std::string_view msg, AnswerCallback result) {
    if (!instance) return;
    // Drops an earlier video request without calling its callback; left in place, it would receive
    // the No that is meant for this question.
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
    // A waiting question comes first. With none, Yes agrees to the request that
    // ShowRewardedVideoWithConfirmMessage left in showReward.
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
    if (!offerWallHost || !Services().offerWall) return;
    bool enabled = !Platform::editor() && isSupported && Platform::google() && !Platform::google_4_PC() &&
                   !Platform::google_ChromeOS();
    // The key is read after the platform checks have passed, so the configuration can switch the
    // offer wall off but cannot switch it on where the platform rules it out.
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
                // While a spend is under way, further balance reports are ignored, so pendingSpend
                // keeps the amount that was really sent to Spend.
                if (!self || balance <= 0 || self->pendingSpend > 0) return;
                self->pendingSpend = balance;
                Services().offerWall->Spend(balance);
            },
        .spent =
            [self](int) {
                // Credit is recorded on confirmation, not on request. With a balance of 120,
                // pendingSpend is 120 until this event adds it to the credit and sets it to 0; a
                // repeated confirmation then finds 0 and adds nothing.
                if (!self || self->pendingSpend <= 0) return;
                Preferences::SetInt(kOfferWallCreditKey, AddUp(std::max(0, Preferences::GetInt(kOfferWallCreditKey)),
                                                               std::exchange(self->pendingSpend, 0)));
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
                Services().offerWall->RequestContent();
                // Replaces a time set by an earning: earned at 10 gives 11, but a dismissal at
                // 10.5 moves the request to 15.5.
                self->balanceDueTime = Time::Now() + kBalanceAfterDismissal;
            },
    };
    Services().offerWall->Connect(std::move(events), [self](bool connected) {
        if (self) self->offerWallConnected = connected;
        if (!connected) Log("the offer wall cannot be reached");
    });
    offerWallStarted = true;
}

void AdsManager::StepOfferWall() {
    if (!offerWallStarted) return;
    // The connection is tested before the exchange, so the flag stays false until there is a
    // connection and the first requests are then made once.
    if (offerWallConnected && !std::exchange(offerWallPlacementSetUp, true)) {
        Services().offerWall->RequestContent();
        Services().offerWall->AskBalance();
    }
    // Zero means that no balance request is due; resetting it makes each scheduled request run
    // once.
    if (balanceDueTime > 0 && Time::Now() >= balanceDueTime) {
        balanceDueTime = 0;
        Services().offerWall->AskBalance();
    }
}

bool AdsManager::IsOfferWallAvailable() {
    return instance && instance->offerWallFromService && instance->offerWallReady;
}

void AdsManager::ShowOfferWall() {
    // offerWallPlacementSetUp becomes true only in StepOfferWall after a start and a connection,
    // so it also vouches for the offer wall service used on the next line.
    if (!instance || !instance->offerWallFromService || !instance->offerWallPlacementSetUp) return;
    if (Services().offerWall->IsContentReady()) Services().offerWall->Show();
}

}  // namespace dovrask
