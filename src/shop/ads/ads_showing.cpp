/*
 * A request is stored first, then goes to the main network if it holds a showable ad, or for
 * rewarded videos and interstitials to the fallback. The networks answer through lambdas that lead
 * to OnMainEvent or OnFallbackEvent. Those handlers do not call the game: they record visibility
 * and results in flags, which PassVisibilityOn and the methods that pass results on consume later.
 * In the editor no network is asked, and rewarded formats are marked as completed at once.
 */
#include "engine/core/log.h"
#include "engine/text/text_mesh.h"
#include "foundation/platform/platform.h"
#include "shop/ads/ads_manager.h"
#include "shop/ads/ads_parts.h"

// Showing an ad through the networks, and what they report of it.

namespace dovrask {

using namespace ads;

void AdsManager::ShowRewardedVideo(eVideoRewardType id, int param1, int param2, RewardCallback finished) {
    if (!instance) return Log("no service for a rewarded video");
    // The request is stored before it is known whether an ad can be shown, since
    // ShowPendingRewardedVideo takes its type from here and the callback must outlive this call.
    instance->showReward = {id, param1, param2, std::move(finished)};
    instance->questionResultCallback = {};
    instance->ShowPendingRewardedVideo();
}

void AdsManager::ShowPendingRewardedVideo() {
    if (!CanShowRewardedVideo(showReward.type)) return;
    if (Platform::editor()) {
        // Closed and completed together, so the next PassRewardedResultOn pays the reward as if an
        // ad had been watched.
        rewardedVideo = {true, true};
        return;
    }
    // Builds the report handler for one network; `main` decides which method receives the reports.
    // The Ref is tested at each report because the ad may outlast the manager.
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
    if (!testOnlyFallback && held[Slot(eAdFormat::rewarded)] && Services().main->CanShow(eAdFormat::rewarded)) {
        Services().main->Show(eAdFormat::rewarded, events(true));
    } else if (fallbackRewardedEnabled && Services().fallback && Services().fallback->CanShow(eAdFormat::rewarded)) {
        Services().fallback->Show(eAdFormat::rewarded, events(false));
    }
}

void AdsManager::ShowFullScreenAd() {
    // A true answer must imply that instance exists, and that the fallback does whenever the main
    // network is not chosen, because both are used below without another test.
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
            Services().main->CanShow(eAdFormat::interstitial)) {
            Services().main->Show(eAdFormat::interstitial, events(true));
        } else {
            Services().fallback->Show(eAdFormat::interstitial, events(false));
        }
    }
    // The interstitial delay starts again when the ad is requested, not when it closes, and in the
    // editor too.
    self.Restart(self.interstitial);
}

void AdsManager::ShowRewardedInterstitialAd(eVideoRewardType id, int param1, int param2, RewardCallback finished) {
    if (!instance) return Log("no service for a rewarded interstitial");
    AdsManager& self = *instance;
    self.showRewardedInterstitial = {id, param1, param2, std::move(finished)};
    if (!CanShowRewardedInterstitialAd()) return;
    if (Platform::editor()) {
        self.rewardedInterstitial = {true, true};
    } else {
        Services().main->Show(eAdFormat::rewardedInterstitial, [ref = Ref<AdsManager>(&self)](eAdReport event) {
            if (ref) ref->OnMainEvent(eAdFormat::rewardedInterstitial, event);
        });
    }
    // A rewarded interstitial shares the ordinary interstitial's timer, so showing one also puts
    // off the other.
    self.Restart(self.interstitial);
}

// What the networks report

void AdsManager::PassVisibilityOn() {
    // Visibility changes that come between two calls are merged: opened and then closed before
    // this runs gives listeners one call, with false.
    if (!std::exchange(fullScreenAdVisibleChanged, false)) return;
    // The loop runs over a copy, so a listener may add or remove listeners without invalidating
    // the iteration.
    for (const auto& listener : std::vector(onShowFullScreenEvent)) listener(fullScreenAdVisible);
}

void AdsManager::ReportVisible(bool visible) {
    // Cleared even when the visibility stays the same, as after an ad that failed before opening;
    // otherwise the request would remain marked.
    fullScreenAdRequested = false;
    if (visible == fullScreenAdVisible) return;
    fullScreenAdVisible = visible;
    fullScreenAdVisibleChanged = true;
}

void AdsManager::ReportResult(Result& result) const {
    // Keeps a result that is already recorded. After rewardEarned has set {true, true}, the close
    // leaves it alone; a close with no reward before it gives {true, false}.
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
                // Sets closed along with completed, so the payment does not wait for the report
                // that the ad was closed.
                rewardedVideo = {true, true};
                return;
            }
            ReportVisible(false);
            ReportResult(rewardedVideo);
            releaseAfterClose[slot] = true;
            // One rewarded ad serves both the single and the doubled reward, so a failure stamps
            // the request time of both timers.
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

// Unlike OnMainEvent, this leaves releaseAfterClose alone: those slots go with the ads held from
// the main network.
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

}  // namespace dovrask
