/*
 * Puts ad rewards on the base screen: a button that trades a rewarded video, or in the paid
 * edition finished missions, for gold, a token or a booster; a one-time offer after a mission; and
 * an offer-wall button that pays out stored credit. The reward button fixes its reward first,
 * shows it, and later pays exactly that, so a new one is chosen only after the old one has been
 * granted and told. Availability is polled on unscaled time. Ad results come back through
 * callbacks that hold a reference to their component and test it first, as it may be gone by then.
 */
#include "career/rewards/ad_rewards.h"

#include <cmath>

#include "career/base/base_menu.h"
#include "career/base/message_box.h"
#include "career/rewards/tokens.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/platform/game_analitycs.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/game_config.h"
#include "records/picture.h"
#include "records/player.h"
#include "records/premium.h"
#include "shop/ads/ads_manager.h"
#include "ui/fade.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

// Measured on unscaled time, so a slowed or stopped game clock does not hold up the checks.
constexpr float kCheckEverySeconds = 0.5f;
// The fraction is cut off for display, so the count starts at 6 and each number stays about a
// second. It reaches 0 once less than one second is left, about six seconds after the start.
constexpr float kOfferCountdown = 6.999f;
constexpr int kRotationLength = 4;
constexpr auto kNormal = eVideoRewardType::normal;

// The nation's number is part of the key, so each nation keeps its own mark of when the last free
// reward was taken.
std::string LastFreeRewardKey() {
    return fmt::format("LastRewardWithoutAdsFinishedMissionsCnt_{}", ToInt(Player::nation));
}

// A text that was not assigned is skipped. The call inside is qualified so that it reaches the
// shared function and not this one again.
void SetText(const Ref<TextMesh>& mesh, std::string text) {
    if (mesh) dovrask::SetText(mesh.Get(), std::move(text));
}

/// Pop-ups that come by themselves wait for a quiet base.
bool BaseIsIdle() {
    return !Fade::IsFadingIn() && !MessageBox::IsOpen() && !BaseMenu::IsOpenedAnyBaseWindow();
}

}  // namespace

// The free-reward button

void AdsRewardedVideoButton::Describe(TypeBuilder<AdsRewardedVideoButton>& type) {
    using Self = AdsRewardedVideoButton;
    type.Field("requiredTutorial", &Self::requiredTutorial)
        .Field("rewardType", &Self::rewardType)
        .Field("rewardIcons", &Self::rewardIcons)
        .Field("rewardNames", &Self::rewardNames)
        .Field("showObjects", &Self::showObjects)
        .Field("posButtonIfNoDailyReward", &Self::posButtonIfNoDailyReward)
        .Field("windowConfirm", &Self::windowConfirm)
        .Field("confirmTitle", &Self::confirmTitle)
        .Field("confirmDescription", &Self::confirmDescription)
        .Field("confirmButton", &Self::confirmButton)
        .Field("confirmButtonText", &Self::confirmButtonText)
        .Field("confirmInfoButton", &Self::confirmInfoButton)
        .Field("windowInfoBooster", &Self::windowInfoBooster)
        .Field("windowInfoToken", &Self::windowInfoToken)
        .Method("OnClickShowInfoVideoReward", &Self::OnClickShowInfoVideoReward)
        .Method("OnClickVideoReward", &Self::OnClickVideoReward)
        .Method("OnClickConfirmShowVideoReward", &Self::OnClickConfirmShowVideoReward)
        .Method("OnClickCloseConfirmVideoReward", &Self::OnClickCloseConfirmVideoReward)
        .Method("OnClickCloseWindowBooster", &Self::OnClickCloseWindowBooster)
        .Method("OnClickCloseWindowToken", &Self::OnClickCloseWindowToken);
}

// The home position has to be read before TestAvailability first moves the object into the daily
// reward's place; read later, the borrowed place would be taken for home.
void AdsRewardedVideoButton::WhenCreated() {
    if (!showObjects.empty() && showObjects.front())
        buttonPosDefault = showObjects.front()->transform().LocalPosition();
}

void AdsRewardedVideoButton::WhenStarted() {
    const bool paid = Platform::paidGame();
    const std::string_view countKey =
        paid ? "FinishedMissionsCountForRewardWithoutAds_paid" : "FinishedMissionsCountForRewardWithoutAds";
    // Without a configured value the default of 5 missions stays.
    if (GameConfig::HaveConfigValue(countKey))
        finishedMissionsCountForRewardWithoutAds = GameConfig::GetConfigValueAsInt(countKey);
    if (GameConfig::HaveConfigValue("OnlyTokensAndBoostersRewards_paid"))
        onlyTokensAndBoostersRewards_paid = GameConfig::GetConfigValueAsBool("OnlyTokensAndBoostersRewards_paid");
    // With no mark stored it stays 0, so the first free reward counts from the very first mission.
    if (Preferences::HasKey(LastFreeRewardKey()))
        lastRewardWithoutAdsFinishedMissionsCnt = Preferences::GetInt(LastFreeRewardKey());
    // A count of zero or less leaves the paid edition with videos. This must be settled before
    // SelectReward, which takes the booster's minutes from it, and before TestAvailability, which
    // picks its condition by it.
    rewardWithoutWatchingAds = paid && finishedMissionsCountForRewardWithoutAds > 0;
    SelectReward();
    TestAvailability(true);
}

void AdsRewardedVideoButton::Update() {
    // Closed in another way than by its own button, it leaves the offer closed too.
    if (openConfirmWindowAfterInfo && !openConfirmWindowAfterInfo->object().IsActiveSelf())
        openConfirmWindowAfterInfo = {};
    if (Time::UnscaledNow() - lastCheckTime > kCheckEverySeconds) TestAvailability(false);
}

// Maps the position 0 to 3 to a kind of reward. In the paid edition with its flag set, even
// positions give a token and odd ones a booster, or a token in basic mode. Otherwise 0 and 2 are
// gold, 1 is a token if the configuration lets tokens in, and 3 depends on the player's mode.
AdsRewardedVideoButton::eRewardType AdsRewardedVideoButton::RewardOfTheRotation() const {
    if (Platform::paidGame() && onlyTokensAndBoostersRewards_paid)
        return nCurrSelectedTypeNum % 2 == 1 && !Player::basicMode ? eRewardType::randomBooster
                                                                   : eRewardType::randomToken;
    // The key's presence alone lets tokens in, whatever it says.
    const eRewardType tokenOrGold =
        GameConfig::HaveConfigValue("AllowTokenAsRewardedVideo") ? eRewardType::randomToken : eRewardType::randomGold;
    switch (nCurrSelectedTypeNum) {
        case 1: return tokenOrGold;
        case 3:
            if (Player::advancedMode) return eRewardType::randomBooster;
            // The upper bound is exclusive, so this is an even draw between 0 and 1. When tokens
            // are not let in, both outcomes are gold.
            return Random::Range(0, 2) == 1 ? eRewardType::randomGold : tokenOrGold;
        default: return eRewardType::randomGold;
    }
}

// Settles kind, amount and minutes together, then icon and name. It overwrites what Grant and
// RewardName read, so it must not run between an offer and its payment or the message about it.
void AdsRewardedVideoButton::SelectReward() {
    selectedReward = rewardType;
    if (rewardType == eRewardType::randomBooster && Player::basicMode) selectedReward = eRewardType::randomGold;
    if (rewardType == eRewardType::selectDefault) {
        // The stored position is the last one clicked, not the last one shown, so an offer that
        // was never clicked comes back after a restart. After a stored 3 comes (3 + 1) % 4 = 0;
        // with nothing stored the turn starts at 0.
        nCurrSelectedTypeNum =
            Preferences::HasKey(kLastTypeKey) ? (Preferences::GetInt(kLastTypeKey) + 1) % kRotationLength : 0;
        selectedReward = RewardOfTheRotation();
    }

    rewardParam1 = rewardParam2 = 0;
    if (selectedReward == eRewardType::randomToken) {
        const eToken token = Premium::GetRandomTokenType();
        rewardParam1 = ToInt(token);
        // The value num means that there is no token to give, and the offer falls back to gold.
        // The parameter set just above is then replaced by the gold amount below.
        if (token == eToken::num) selectedReward = eRewardType::randomGold;
    } else if (selectedReward == eRewardType::randomBooster) {
        const eBooster booster = Premium::GetRandomBoosterType();
        rewardParam1 = ToInt(booster);
        // The minutes are fixed now and paid later as they are; a reward without a video has its
        // own duration.
        rewardParam2 = rewardWithoutWatchingAds ? Premium::rewardWithoutAdsRandomBoosterTimeMin
                                                : Premium::videoRewardRandomBoosterTimeMin;
        if (booster == eBooster::num) selectedReward = eRewardType::randomGold;
    }
    // Stands after both draws so that an offer that fell back to gold gets an amount too: 10 or
    // 15, with even chances.
    if (selectedReward == eRewardType::randomGold) rewardParam1 = Random::Range(0, 2) == 0 ? 10 : 15;

    MaterialPtr icon;
    if (selectedReward == eRewardType::randomGold) icon = PictureOf("Currency/Gold");
    if (selectedReward == eRewardType::randomToken) icon = Premium::GetTokenMaterial(static_cast<eToken>(rewardParam1));
    if (selectedReward == eRewardType::randomBooster)
        icon = Premium::GetBoosterMaterial(static_cast<eBooster>(rewardParam1));
    // Without a material the icons keep the one they had.
    for (const Ref<Renderer>& renderer : rewardIcons) {
        if (renderer && icon) renderer->SetMaterial(icon);
    }
    for (const Ref<TextMesh>& name : rewardNames) SetText(name, RewardName());
}

// Describes the current selection, so a message about a received reward has to be built before the
// next SelectReward. Kinds that this button does not pay give an empty name.
std::string AdsRewardedVideoButton::RewardName() const {
    switch (selectedReward) {
        case eRewardType::randomBooster:
            return Trl::GetFormat("tIAPBoosterNameFormat",
                                  Premium::GetBoosterName(static_cast<eBooster>(rewardParam1)));
        case eRewardType::randomToken:
            return Trl::GetFormat("tIAPTokenNameFormat",
                                  Premium::GetTokenName(static_cast<eToken>(rewardParam1), false));
        case eRewardType::randomGold: return Trl::GetFormat("tRewardGoldFormat", rewardParam1);
        default: return "";
    }
}

// Compares the wanted state with the present one and switches only on a change. At the start it
// switches in either case, because the objects may stand in the scene differently from what the
// flag says.
void AdsRewardedVideoButton::TestAvailability(bool atStart) {
    // Set on every call, so a check made after a grant also puts off the next timed one.
    lastCheckTime = Time::UnscaledNow();
    if (Tutorial::GetStep() < ToInt(requiredTutorial)) {
        if (!disabled || atStart) Switch(false);
        return;
    }
    // With the last reward taken at 12 finished missions and 5 required, the next is ready at 17.
    const bool available = rewardWithoutWatchingAds
                               ? Player::GetTotalFinishedMissions() - lastRewardWithoutAdsFinishedMissionsCnt >=
                                     finishedMissionsCountForRewardWithoutAds
                               : AdsManager::CanShowRewardedVideo(kNormal);
    if (available && (atStart || disabled)) {
        Switch(true);
        // Reported only when the button appears, not at each check while it stays visible.
        if (!rewardWithoutWatchingAds) GameAnalitycs::OnDisplayedRewardedVideoButton(kNormal);
    } else if (!available && (atStart || !disabled)) {
        Switch(false);
    }
    // Runs at every check past the tutorial test, since the daily reward's button can come and go
    // by itself. While that one is hidden, the first object moves into its place, and it returns
    // home when it is shown again.
    if (showObjects.empty() || !showObjects.front() || !posButtonIfNoDailyReward) return;
    const bool dailyRewardShown = posButtonIfNoDailyReward->IsActiveSelf();
    showObjects.front()->transform().SetLocalPosition(
        dailyRewardShown ? buttonPosDefault : posButtonIfNoDailyReward->transform().LocalPosition());
}

void AdsRewardedVideoButton::Switch(bool on) {
    disabled = !on;
    for (const Ref<Object>& shown : showObjects) {
        if (shown) shown->SetActive(on);
    }
}

void AdsRewardedVideoButton::OnClickVideoReward() {
    // The last check may be half a second old, and the video may have gone since.
    if (!rewardWithoutWatchingAds && !AdsManager::CanShowRewardedVideo(kNormal)) return;
    // Stored at the click, so the turn moves on at the next selection even if the video is then
    // skipped.
    Preferences::SetInt(kLastTypeKey, nCurrSelectedTypeNum);
    // Without a window of its own the button leaves the question to the ads manager, and the
    // answer arrives in OnVideoFinished as it does after a confirmed video.
    if (!windowConfirm) {
        AdsManager::ShowRewardedVideoWithConfirmMessage(
            Trl::GetFormat("tMessageRewardTypeForViewVideoAds", RewardName()), kNormal, 0, 0,
            [self = Ref<AdsRewardedVideoButton>(this)](bool completed, eVideoRewardType, int, int) {
                if (self) self->OnVideoFinished(completed);
            });
        return;
    }
    if (rewardWithoutWatchingAds) {
        OpenConfirm("tFreeRewardWndTitle",
                    Trl::GetFormat("tFreeRewardWndDescr", finishedMissionsCountForRewardWithoutAds), true);
        SetText(confirmButtonText, Trl::Get("tFreeRewardWndButton"));
    } else {
        OpenConfirm("tVideoRewardWndTitle", Trl::GetFormat("tVideoRewardWndDescr", RewardName()), true);
        SetText(confirmButtonText, Trl::Get("tVideoRewardWndButton"));
        GameAnalitycs::OnClickedRewardedVideoButton(kNormal);
    }
}

// Serves both the question and the later notice; the notice passes false, which hides the confirm
// and information buttons. Callers make sure that windowConfirm is there. The information button
// appears only for a token or booster whose explaining window is assigned.
void AdsRewardedVideoButton::OpenConfirm(std::string_view title, std::string description, bool withButton) {
    windowConfirm->SetActive(true);
    SetText(confirmTitle, Trl::Get(title));
    SetText(confirmDescription, std::move(description));
    if (confirmButton) confirmButton->SetActive(withButton);
    const bool explained = selectedReward == eRewardType::randomToken     ? static_cast<bool>(windowInfoToken)
                           : selectedReward == eRewardType::randomBooster ? static_cast<bool>(windowInfoBooster)
                                                                          : false;
    SetActive(confirmInfoButton, withButton && explained);
}

// Gold has nothing to explain, so nothing happens for it. Otherwise the offer is hidden and the
// information window remembered, which is what lets ReturnFromInfo bring the offer back.
void AdsRewardedVideoButton::OnClickShowInfoVideoReward() {
    TokenWindow* window = nullptr;
    if (selectedReward == eRewardType::randomBooster && windowInfoBooster) {
        window = windowInfoBooster.Get();
        window->Show(static_cast<eBooster>(rewardParam1));
    } else if (selectedReward == eRewardType::randomToken && windowInfoToken) {
        window = windowInfoToken.Get();
        window->ShowInfo(static_cast<eToken>(rewardParam1));
    }
    if (!window) return;
    SetActive(windowConfirm, false);
    openConfirmWindowAfterInfo = window;
}

// The information's own close button brings the offer back, still to be had.
void AdsRewardedVideoButton::ReturnFromInfo(const Ref<TokenWindow>& window) {
    // The information window may also be closed when it was not opened from this offer; only the
    // remembered one reopens it.
    if (!openConfirmWindowAfterInfo || openConfirmWindowAfterInfo != window) return;
    openConfirmWindowAfterInfo = {};
    SetActive(windowConfirm, true);
}

void AdsRewardedVideoButton::OnClickConfirmShowVideoReward() {
    if (rewardWithoutWatchingAds) {
        // The mark is the present total, so extra missions are not carried over: taken at 20
        // instead of 17, the next reward needs 25. The window stays open, and Grant refills it
        // with the notice.
        lastRewardWithoutAdsFinishedMissionsCnt = Player::GetTotalFinishedMissions();
        Preferences::SetInt(LastFreeRewardKey(), lastRewardWithoutAdsFinishedMissionsCnt);
        return Grant();
    }
    // Hidden while the ad runs. Grant opens it again with the notice; after a skipped video it
    // stays closed and the same reward remains on offer.
    if (windowConfirm) windowConfirm->SetActive(false);
    GameAnalitycs::OnStartedRewardedVideo(kNormal);
    AdsManager::ShowRewardedVideo(
        kNormal, 0, 0, [self = Ref<AdsRewardedVideoButton>(this)](bool completed, eVideoRewardType, int, int) {
            if (self) self->OnVideoFinished(completed);
        });
}

void AdsRewardedVideoButton::OnClickCloseConfirmVideoReward() {
    // Set only by Grant. Closing an offer that was not taken keeps its reward, so closing and
    // reopening cannot be used to draw another.
    if (!std::exchange(selectRewardAfterCloseWindow, false)) return;
    SelectReward();
    TestAvailability(false);
}

void AdsRewardedVideoButton::OnVideoFinished(bool completed) {
    if (!completed) return GameAnalitycs::OnSkippedRewardedVideo(kNormal);
    Grant();
    GameAnalitycs::OnCompletedRewardedVideo(kNormal);
}

void AdsRewardedVideoButton::Grant() {
    // What the button offered, whatever the ad handed back.
    switch (selectedReward) {
        case eRewardType::randomGold: Player::AddGold(rewardParam1); break;
        case eRewardType::randomToken: Premium::AddToken(static_cast<eToken>(rewardParam1)); break;
        case eRewardType::randomBooster: Premium::AddBooster(static_cast<eBooster>(rewardParam1), rewardParam2); break;
        default: break;
    }
    Player::Save();
    // With no window to wait for, the next reward is chosen at once, but only after the message
    // has named the one just paid.
    if (!windowConfirm) {
        AdsManager::ShowMessage(Trl::GetFormat("tMessageRewardTypeForViewVideoAdsReceived", RewardName()));
        SelectReward();
        return TestAvailability(false);
    }
    if (rewardWithoutWatchingAds) {
        OpenConfirm("tFreeRewardWndReceivedTitle",
                    Trl::GetFormat("tFreeRewardWndReceivedDescr", finishedMissionsCountForRewardWithoutAds), false);
    } else {
        OpenConfirm("tVideoRewardWndReceivedTitle", Trl::GetFormat("tVideoRewardWndReceivedDescr", RewardName()),
                    false);
    }
    // The next selection waits for the window to close, so that icons and names still match the
    // received reward while the notice is open.
    selectRewardAfterCloseWindow = true;
}

// The offer after a mission

void ShowRewardedInterstitialAd::Describe(TypeBuilder<ShowRewardedInterstitialAd>& type) {
    using Self = ShowRewardedInterstitialAd;
    type.Field("wnd", &Self::wnd)
        .Field("textReward", &Self::textReward)
        .Field("textCountdown", &Self::textCountdown)
        .Field("buttonSkip", &Self::buttonSkip)
        .Field("buttonClose", &Self::buttonClose)
        .Method("OnRISkip", &Self::OnRISkip)
        .Method("OnRIClose", &Self::OnRIClose);
}

void ShowRewardedInterstitialAd::WhenStarted() {
    // The flag is used up by this start whatever follows, so one arming gives one offer. When it
    // is not armed, or has no window, the component removes itself.
    if (!std::exchange(show, false) || !wnd) return Close();
    Run(Open());
}

Routine ShowRewardedInterstitialAd::Open() {
    // The countdown is for the player to read, so it waits for the base to come out of the dark.
    co_await Until([] { return !Fade::IsFadingIn(); });
    // Until here done is true, which keeps Update from counting down during the fade.
    done = false;
    wnd->SetActive(true);
    // 15 to 28, in fives: 15, 20 and 25, the last a little rarer.
    rewardValue = Random::Range(15, 29) / 5 * 5;
    SetText(textReward, Trl::GetFormat("tRewardedInterstitialInfo_Gold", rewardValue));
    SetActive(buttonSkip, true);
    SetActive(buttonClose, false);
    if (textCountdown) textCountdown->object().SetActive(true);
    currCountdown = kOfferCountdown;
    ShowCountdown();
}

void ShowRewardedInterstitialAd::ShowCountdown() {
    const int seconds = static_cast<int>(currCountdown);
    // The new value is stored and the old one compared, so the text is rebuilt only when the whole
    // second changes. The initial -1 matches no countdown value and lets the first one through.
    // Update relies on shownSeconds being current after this call.
    if (seconds == std::exchange(shownSeconds, seconds)) return;
    SetText(textCountdown, Trl::GetFormat("tRewardedInterstitialCountdown", seconds));
}

void ShowRewardedInterstitialAd::Update() {
    if (done) return;
    // The skip button stays switched on during the countdown, so a hidden window with the button
    // still on was closed in some other way. That counts as a skip.
    if (!wnd->IsActive() && buttonSkip && buttonSkip->IsActiveSelf()) return OnRISkip();
    // Game time, so that a pause holds it.
    currCountdown -= Time::Delta();
    ShowCountdown();
    if (shownSeconds > 0) return;
    // Set before the ad is requested, so that later frames neither count on nor request a second
    // one.
    done = true;
    SetActive(buttonSkip, false);
    if (textCountdown) textCountdown->object().SetActive(false);
    SetActive(buttonClose, true);
    AdsManager::ShowRewardedInterstitialAd(
        eVideoRewardType::normal, rewardValue, 0,
        [self = Ref<ShowRewardedInterstitialAd>(this)](bool completed, eVideoRewardType, int, int) {
            if (!self) return;
            // An ad that was not completed closes the offer unpaid. After a completed one the
            // window stays with its message until the player closes it.
            if (!completed) return self->Close();
            SetText(self->textReward, Trl::GetFormat("tRewardedInterstitialRewarded_Gold", self->rewardValue));
            Player::AddGold(self->rewardValue);
            Player::Save();
        });
}

void ShowRewardedInterstitialAd::OnRISkip() {
    AdsManager::OnSkipShowRewardedInterstitialAd();
    Close();
}

void ShowRewardedInterstitialAd::OnRIClose() {
    Close();
}

// Also reached without a window from WhenStarted, hence the test. Marking it done stops Update,
// and the removal ends the offer for this base.
void ShowRewardedInterstitialAd::Close() {
    done = true;
    if (wnd) wnd->SetActive(false);
    Remove();
}

// The offer-wall button

void OfferWallButton::Describe(TypeBuilder<OfferWallButton>& type) {
    using Self = OfferWallButton;
    type.Field("requiredTutorial", &Self::requiredTutorial)
        .Field("button", &Self::button)
        .Field("windowConfirm", &Self::windowConfirm)
        .Field("confirmTitle", &Self::confirmTitle)
        .Field("confirmDescription", &Self::confirmDescription)
        .Field("confirmButton", &Self::confirmButton)
        .Method("OnClickOfferWall", &Self::OnClickOfferWall)
        .Method("OnClickConfirmShowOfferWall", &Self::OnClickConfirmShowOfferWall)
        .Method("OnClickCloseConfirmOfferWall", &Self::OnClickCloseConfirmOfferWall);
}

void OfferWallButton::Update() {
    // Gates the payout as well as the button. The check at the start sets the time, so the first
    // payout attempt comes at least half a second later.
    if (Time::UnscaledNow() - lastCheckTime <= kCheckEverySeconds) return;
    Check(false);
    PayOut();
}

void OfferWallButton::Check(bool atStart) {
    lastCheckTime = Time::UnscaledNow();
    const bool available = Tutorial::GetStep() >= ToInt(requiredTutorial) && AdsManager::IsOfferWallAvailable();
    // Nothing to do while the state is unchanged, except at the start, when the button has to be
    // brought in line with the flag.
    if (available == !disabled && !atStart) return;
    disabled = !available;
    SetActive(button, available);
}

void OfferWallButton::PayOut() {
    // A credit that cannot be shown yet stays in the preferences and is tried again at the next
    // check, also in a later session. Without a window to announce it, it is not paid.
    if (!BaseIsIdle() || !Preferences::HasKey(AdsManager::kOfferWallCreditKey) || !windowConfirm) return;
    const int amount = Preferences::GetInt(AdsManager::kOfferWallCreditKey);
    // A damaged credit below nothing is dropped, rather than taken from the player's gold.
    if (amount <= 0) {
        Preferences::DeleteKey(AdsManager::kOfferWallCreditKey);
        return;
    }
    // The gold is added and saved before the credit is deleted, so an interruption before the save
    // leaves the credit waiting. The flush then writes out the deletion without delay.
    Player::AddGold(amount);
    Player::SaveImmediatelyAfterImportantChange();
    Preferences::DeleteKey(AdsManager::kOfferWallCreditKey);
    Preferences::Flush();
    OpenConfirm("tOfferWallRewardedTitle", Trl::GetFormat("tOfferWallRewardedInfo", amount), false);
}

// Callers have tested windowConfirm. The question shows the confirm button; the payout notice
// hides it.
void OfferWallButton::OpenConfirm(std::string_view title, std::string description, bool withButton) {
    windowConfirm->SetActive(true);
    SetText(confirmTitle, Trl::Get(title));
    SetText(confirmDescription, std::move(description));
    SetActive(confirmButton, withButton);
}

void OfferWallButton::OnClickOfferWall() {
    if (windowConfirm) OpenConfirm("tOfferWallShowQuestionTitle", Trl::Get("tOfferWallShowQuestion"), true);
}

void OfferWallButton::OnClickConfirmShowOfferWall() {
    if (windowConfirm) windowConfirm->SetActive(false);
    AdsManager::ShowOfferWall();
}

}  // namespace dovrask
