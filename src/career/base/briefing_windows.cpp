/*
 * Leads the player from the choice of a mission's kind to its briefing. BriefingChooseWindow
 * either offers the choice or has it settled by rule, then hides its own object and shows the
 * briefing window, where MenuBriefing first checks that the squadron can take off. Both do their
 * work when enabled, so switching objects on and off is what passes control along. They share
 * missionBriefingOpened, which Fill sets and OnBack clears, and both work on the mission that
 * MissionGenerator holds as current.
 */
#include "career/base/briefing_windows.h"

#include "career/base/base_menu.h"
#include "career/base/base_parts.h"
#include "career/base/message_box.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "missions/generation/mission_generator.h"
#include "records/player.h"
#include "records/premium.h"
#include "shop/ads/ads_manager.h"
#include "ui/text/set_text.h"
#include "ui/text/text_fitting.h"

namespace dovrask {
namespace {

constexpr int kTutorialMissions = 3;
constexpr int kMissionsBetweenRaids = 7;
constexpr int kMostBriefingLines = 12;
constexpr float kObjectivesWidth = 8.5f;

/// The lines of the story, before the objectives, which are set narrower.
int StoryLines() {
    // The result is the line from which Fill narrows the text, so it has to follow the length of
    // the story: a wrong count would narrow the story itself or leave objectives wide.
    if (MissionGenerator::Current().customMission) return 10;
    return Player::advancedMode ? 4 : 7;
}

// With 0, 1 or 2 missions finished it is the tutorial; after that 7, 14, 21 and so on give the
// base raid. The tutorial is tested first because 0 is a multiple of 7 too. Empty means that the
// player may choose.
std::optional<int> CampaignByRule() {
    if (Player::Career().finishedMissions < kTutorialMissions) return MissionGenerator::kTutorial;
    if (Player::Career().finishedMissions % kMissionsBetweenRaids == 0) return MissionGenerator::kBase;
    return std::nullopt;
}

/// What the officer says when the squadron cannot take off; empty when it can.
std::string Objection() {
    // The first obstacle found is the one told. A custom mission skips all the checks, fuel
    // included. If the planes need 120 and the tanks hold 100, the text names the missing 20; an
    // exact match is enough to fly.
    if (MissionGenerator::Current().customMission) return "";
    if (!MissionGenerator::Current().locationPrefab) return Trl::Get("t_NoOrders");
    if (std::ranges::none_of(Player::Career().planes, &PlayerPlane::WillFly)) return Trl::Get("t_NoPlanesForFly");
    const int shortfall = Player::GetFuelAmountForPlanes() - Player::GetFuel();
    return shortfall > 0 ? Trl::GetFormat("t_NoFuelForPlanes", shortfall) : "";
}

/// The kind of mission whose picture stands beside the objectives, if it has one.
int KindOfMission() {
    // The result is an index into kindIcons, and -1 matches none of them. A base raid shares
    // picture 0 with kDefense, from which the other campaigns are counted.
    if (MissionGenerator::Current().customMission) return -1;
    if (MissionGenerator::Current().campaignID == MissionGenerator::kBase) return 0;
    return MissionGenerator::Current().campaignID - MissionGenerator::kDefense;
}

}  // namespace

void BriefingChooseWindow::Describe(TypeBuilder<BriefingChooseWindow>& type) {
    type.Field("windowBriefing", &BriefingChooseWindow::windowBriefing)
        .Needed()
        .Field("premiumButton", &BriefingChooseWindow::premiumButton)
        .Field("premiumInfo", &BriefingChooseWindow::premiumInfo)
        .Field("missionTypeRewards", &BriefingChooseWindow::missionTypeRewards)
        .Field("textLabelPremium", &BriefingChooseWindow::textLabelPremium)
        .Method("SetMissionType", &BriefingChooseWindow::SetMissionType);
}

void BriefingChooseWindow::WhenEnabled() {
    ShowPaidWording(textLabelPremium, "tPremiumMission_paid");
    const std::optional<int> campaign = CampaignByRule();
    // A briefing that was already opened keeps its mission and is shown again without asking. A
    // campaign set by rule is set each time, whether or not its briefing was opened.
    if (!campaign && !missionBriefingOpened) return OfferChoice();
    if (campaign) MissionGenerator::SetCampaign(*campaign);
    GoOn();
}

void BriefingChooseWindow::OfferChoice() {
    // The position of a label in the list is the campaign ID whose extra reward it shows, so the
    // order set in the scene matters.
    for (int campaign = 0; campaign < std::ssize(missionTypeRewards); ++campaign) {
        SetText(missionTypeRewards[campaign],
                fmt::format("+{}", MissionGenerator::GetCampaignTypeExtraReward(campaign, false)));
    }
    // Either kind of premium access is enough, and exactly one of the button and the notice is
    // switched on.
    const bool premium = Premium::IsPremiumMissionAvailable() || Premium::IsPremiumMode();
    SetActive(premiumButton, premium);
    SetActive(premiumInfo, !premium);
}

void BriefingChooseWindow::SetMissionType(int choice) {
    // The kind is set before GoOn, because showing the briefing window makes MenuBriefing examine
    // the current mission.
    MissionGenerator::instance->SetMissionType(choice);
    GoOn();
}

void BriefingChooseWindow::GoOn() const {
    object().SetActive(false);
    windowBriefing->SetActive(true);
}

void MenuBriefing::Describe(TypeBuilder<MenuBriefing>& type) {
    type.Field("textBriefing", &MenuBriefing::textBriefing)
        .Needed()
        .Field("kindIcons", &MenuBriefing::kindIcons)
        .Field("windowBriefiendChoose", &MenuBriefing::windowBriefiendChoose)
        .Needed()
        .Field("doubleRewardByVideoButton", &MenuBriefing::doubleRewardByVideoButton)
        .Field("doubleRewardByVideoButtonText", &MenuBriefing::doubleRewardByVideoButtonText)
        .Method("OnDoubleRewardByVideoAd", &MenuBriefing::OnDoubleRewardByVideoAd)
        .Method("OnStart", &MenuBriefing::OnStart)
        .Method("OnBack", &MenuBriefing::OnBack);
}

void MenuBriefing::WhenEnabled() {
    const std::string objection = Objection();
    // Only a briefing without objection reaches Fill, which marks it as opened. Otherwise the
    // reason goes to the message box, and this window and its tab close behind it.
    if (objection.empty()) return Fill();
    MessageBox::Show(objection);
    object().SetActive(false);
    if (BaseMenu::instance) BaseMenu::instance->OnMenuTabForceClosed();
}

void MenuBriefing::Fill() const {
    windowBriefiendChoose->missionBriefingOpened = true;
    // This comes before the lines are counted, since the limit below depends on whether the button
    // is active.
    UpdateDoubleRewardButton();
    for (int kind = 0; kind < std::ssize(kindIcons); ++kind) SetActive(kindIcons[kind], kind == KindOfMission());
    if (auto* wrap = textBriefing->object().Get<MUI_setup_LineBreak>()) {
        // The whole text is wrapped first, because StoryLines counts lines as they stand after
        // wrapping.
        wrap->BreakNow();
        wrap->BreakLinesFromLine(StoryLines(), kObjectivesWidth);
    }

    // The button beside the reward takes two lines of the objectives.
    const bool doubling = doubleRewardByVideoButton && doubleRewardByVideoButton->IsActiveSelf();
    const int mostLines = doubling ? kMostBriefingLines - 2 : kMostBriefingLines;
    std::string& text = textBriefing->text;
    // The limit is 10 lines beside the button and 12 without it. A negative index means that there
    // is no such break and the text stays whole. Otherwise it is cut one break earlier, to leave a
    // line for the note; the + 1 keeps that break, so the note starts on its own line.
    if (MUI_setup_LineBreak::IndexOfNth(text, '\n', mostLines) < 0) return;
    text.erase(MUI_setup_LineBreak::IndexOfNth(text, '\n', mostLines - 1) + 1);
    text += Trl::Get("tMoreObjectivesOnList");
}

void MenuBriefing::UpdateDoubleRewardButton() const {
    if (!doubleRewardByVideoButton) return;
    const bool doubled = MissionGenerator::Current().doubledRewardByVideo;
    // A reward that is already doubled keeps its button in view, disabled and with the wording for
    // done, even when no further video can be shown.
    const bool offered = doubled || AdsManager::CanShowRewardedVideo(eVideoRewardType::doubleReward);
    doubleRewardByVideoButton->SetActive(offered);
    if (!offered) return;
    doubleRewardByVideoButton->Send("SetDisabled", doubled);
    if (doubleRewardByVideoButtonText) {
        SetText(doubleRewardByVideoButtonText.Get(),
                Trl::Get(doubled ? "tVideoRewardDoubleDone" : "tVideoRewardDoubleRewardLongButton"));
    }
}

void MenuBriefing::OnDoubleRewardByVideoAd() {
    // The first flag covers the half second in which DoubleTheReward waits, the second the time
    // after it, so a mission is not doubled twice.
    if (isExecutingDoubleReward || MissionGenerator::Current().doubledRewardByVideo) return;
    // The window may be gone when the video ends, so the callback holds a Ref and tests it. A
    // video that was not completed changes nothing.
    AdsManager::ShowRewardedVideo(eVideoRewardType::doubleReward, 0, 0,
                                  [self = Ref<MenuBriefing>(this)](bool completed, eVideoRewardType, int, int) {
                                      if (self && completed) self->Run(self->DoubleTheReward());
                                  });
}

Routine MenuBriefing::DoubleTheReward() {
    isExecutingDoubleReward = true;
    co_await Seconds(0.5f);
    MissionGenerator::SetDoubledRewardByVideo();
    // The button is refreshed after the mission is marked, so that it turns to its done state.
    UpdateDoubleRewardButton();
    isExecutingDoubleReward = false;
}

void MenuBriefing::OnStart() {
    // From now on OnBack leaves a custom mission in place instead of cancelling it.
    started = true;
    // The flight's scene begins once the career is on the disk, and the fade hides the wait.
    Player::SaveBehind();
}

void MenuBriefing::OnBack() {
    if (!started && MissionGenerator::Current().customMission) MissionGenerator::OnCancelCustomMissionType();
    // With the flag cleared, the chooser offers the kinds again next time, unless a rule settles
    // the campaign.
    windowBriefiendChoose->missionBriefingOpened = false;
    object().SetActive(false);
}

}  // namespace dovrask
