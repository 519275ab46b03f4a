// The window of a success, and the claim of its reward.

#include "cloud/cloud_save_user_session.h"
#include "engine/core/strings.h"
#include "engine/physics/collider.h"
#include "flight/player/plane_steering.h"
#include "foundation/language/translate.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/mui_data.h"
#include "missions/base_calls.h"
#include "missions/generation/mission_generator.h"
#include "missions/sortie/mission.h"
#include "missions/tutorial/tutorial.h"
#include "records/achievements.h"
#include "records/daily_reward.h"
#include "records/player.h"
#include "records/premium.h"
#include "ui/effects/conditions.h"
#include "ui/layout/measure.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

// Indexes both the window's labels and the items, and the first entries also index the generator's
// reward, so the order must match all three.
enum Label { kGold, kSilver, kFuel, kExp, kSecondary, kSecondaryExp, kHardcore, kPremium, kUpkeep, kLabelCount };

constexpr int kSecondarySilver = 50;
constexpr int kSecondaryReputation = 5;
constexpr float kRewardRow = 1.1F;  // the step between the lines of the reward
constexpr std::string_view kClaim = "tMissionClaim";
constexpr std::string_view kNothingToClaim = "tMissionLeave";

int PremiumBonus() {
    return MissionGenerator::IsPremiumMission() ? MissionGenerator::GetPremiumMissionOrModeGoldReward(true) : 0;
}

/// The reward taken apart into the lines of the window.
std::array<int, kLabelCount> Itemise() {
    std::array<int, kLabelCount> items{};
    std::ranges::copy(MissionGenerator::Current().reward, items.begin());
    // The record's gold already contains the premium bonus, so it is taken out of the pay before
    // it gets a line of its own: 30 gold with a bonus of 10 shows as 20 and 10.
    items[kPremium] = PremiumBonus();
    items[kGold] -= items[kPremium];

    if (MUI_data::Get(eCheck::hardcoreMode)) {
        items[kHardcore] = Player::basicMode ? MissionGenerator::GetHardcoreMode_basicModeGoldReward(true)
                                             : MissionGenerator::GetHardcoreMode_advancedModeGoldReward(true);
        // The hardcore bonus is likewise part of the record, in gold in basic mode and in
        // experience otherwise.
        items[Player::basicMode ? kGold : kExp] -= items[kHardcore];
    }
    // Unlike the two bonuses above, this one is not yet in the record, so nothing is subtracted.
    // PrintRewards adds it there afterwards.
    if (Mission::secondaryCompleted) {
        items[kSecondary] = Player::basicMode ? MissionGenerator::GetSecondaryReward_basicModeGold() : kSecondarySilver;
        items[kSecondaryExp] = Player::basicMode ? 0 : kSecondaryReputation;
    }
    if (!Player::basicMode) items[kUpkeep] = -Player::BaseCost();
    return items;
}

/// In basic mode the bonus is paid in gold too, and stands in the column of the pay's gold.
void AlignUnder(const TextMesh& pay, const TextMesh& bonus) {
    // The amounts are placed through their parents. Only x is changed, so the bonus stays on its
    // own line.
    const Object* payAmount = pay.object().Parent();
    Object* bonusAmount = bonus.object().Parent();
    if (!payAmount || !bonusAmount) return;
    Transform& place = bonusAmount->transform();
    SetLocalXY(place, {payAmount->transform().LocalPosition().x, place.LocalPosition().y});
}

/// Takes `height` out of the middle of a window built from the window template, so that a row left out leaves no gap.
void Shorten(Object& window, Object& body, float height) {
    // The frame loses the height evenly above and below, so the title and body sink by half of it
    // and the button rises by half. For a height of 2.2 each moves 1.1. The collider shrinks
    // along, to match the visible window.
    if (Object* frame = window.Find("Frame")) {
        Transform& transform = frame->transform();
        transform.SetLocalScale(transform.LocalScale() - kUp * height);
        frame->Offer("Calculate");
    }
    for (const char* top : {"Title", "TitleRule"})
        if (Object* piece = window.Find(top)) Raise(piece->transform(), -height / 2);
    Raise(body.transform(), -height / 2);
    if (Object* button = window.Find("Claim")) Raise(button->transform(), height / 2);
    if (auto* collider = window.Get<BoxCollider>())
        collider->SetShape(collider->Center(), collider->Size() - kUp * height);
}

}  // namespace

// Fills the success window and adds the secondary bonus to the record. Rows and frame are moved
// from where they stand, so a second call would shift them again; EndMission sees to it that there
// is one.
void Mission::Print() {
    SetActive(successWndCommunityMode, Player::communityMode);
    SetActive(successWndNormalMode, !Player::communityMode);
    Player::communityMode ? PrintCommunityResult() : PrintRewards();
    // A flight of the community's or a test flight pays nothing, so there is nothing to claim.
    if (claimLabel) {
        claimLabel->oryginalText =
            Player::communityMode || MissionGenerator::Current().customMission ? kNothingToClaim : kClaim;
        claimLabel->TranslateText();
    }

    // The upkeep is only for advanced careers, and the last row only for premium and hardcore missions: the rows that
    // stay close up, and the window shrinks round them.
    Object* body = successWndNormalMode;
    if (Player::communityMode || !body || !body->Parent()) return;
    const bool lastRow = MissionGenerator::IsPremiumMission() || MUI_data::Get(eCheck::hardcoreMode);
    // In basic mode the row of the upkeep is left out, so the last row moves up one step into its
    // place.
    if (lastRow && Player::basicMode)
        for (const char* row : {"Premium", "Hardcore"})
            if (Object* line = body->Find(row)) Raise(line->transform(), kRewardRow);
    // Basic mode without a premium or hardcore row lacks two rows and shrinks the window by 2.2.
    // An advanced mission with that row lacks none, and the window keeps its size.
    const int missing = (Player::basicMode ? 1 : 0) + (lastRow ? 0 : 1);
    if (missing > 0) Shorten(*body->Parent(), *body, kRewardRow * static_cast<float>(missing));
}

void Mission::PrintCommunityResult() const {
    const bool testFlight = MissionGenerator::Current().customMissionIsTest;
    SetText(killPointsCommunityMode, std::to_string(killsCount));
    SetActive(textInfoCommunityNotLoggedToCloud, !testFlight && !CloudSave_UserSession::IsLoggedIn());
    SetActive(textInfoCommunityInEditor, testFlight);
}

void Mission::PrintRewards() const {
    if (Platform::paidGame()) SetText(textLabelPremium, Trl::Get("tRewardPremium_paid"));

    const bool testFlight =
        MissionGenerator::Current().customMission && MissionGenerator::Current().customMissionIsTest;
    // Taken before the record is raised below, or the secondary bonus would show both in the pay
    // and on its own line. A test flight shows zeros.
    const auto items = testFlight ? std::array<int, kLabelCount>{} : Itemise();
    for (size_t i = 0; i < std::min(reward.size(), items.size()); ++i) {
        if (Player::basicMode) reward[i]->color = reward[kGold]->color;
        SetText(reward[i], std::to_string(items[i]));
    }
    if (Player::basicMode && reward.size() > kSecondary) AlignUnder(*reward[kGold], *reward[kSecondary]);

    // The career pays what the record holds.
    MissionGenerator::Current().reward[Player::basicMode ? kGold : kSilver] += items[kSecondary];
    // With the secondary objective met, an advanced career gains 5 experience here, on top of the
    // 50 silver just added. In basic mode the item is 0, as the bonus was gold.
    MissionGenerator::Current().reward[kExp] += items[kSecondaryExp];
}

void Mission::ClaimMissionReward() {
    // Shared with OnSkipTutorial: whichever comes first settles the mission, and a second click
    // does nothing.
    if (std::exchange(settled, true)) return;
    Player::EndMission();
    // Custom missions stop here, so they touch neither premium, achievements nor the daily reward.
    if (MissionGenerator::Current().customMission) return;

    if (MissionGenerator::IsPremiumMission()) Premium::FinishedPremiumMission();
    Premium::EndMission(solo);
    Achievements::EndMission(solo);
    DailyReward::FinishedMission();
    BaseCalls::missionSettled();
    if (Tutorial::IsFinished()) PlaneSteering::ApplyPlanesHP();
    // Saved last, so that the save includes what the calls above have changed in the player's
    // record.
    Player::Save();
}

void Mission::OnSkipTutorial() {
    if (std::exchange(settled, true)) return;
    Tutorial::SkipTutorial();
    Player::Save();
}

void Mission::Condition_Is(ShowWhenScriptConditionResult& result) const {
    // Exactly one of "basic" and "advanced" holds at a time. "basic premium" is true for a premium
    // mission in basic mode, and a word not known here makes the whole condition false.
    result.ret = std::ranges::all_of(Split(Trim(result.param), ' '), [](std::string_view kind) {
        return kind == (Player::basicMode ? "basic" : "advanced") ||
               (kind == "premium" && MissionGenerator::IsPremiumMission()) ||
               (kind == "hardcore" && MUI_data::Get(eCheck::hardcoreMode));
    });
}

void Mission::Condition_IsBaseGoldReward(ShowWhenScriptConditionResult& result) const {
    // In an advanced career the line shows only if gold remains beside the premium bonus: 10 gold
    // with a bonus of 10 hides it.
    result.ret = Player::basicMode || MissionGenerator::Current().reward[kGold] > PremiumBonus();
}

void Mission::Condition_IsCommunityMode(ShowWhenScriptConditionResult& result) const {
    result.ret = Player::communityMode;
}
void Mission::Condition_IsNotCommunityMode(ShowWhenScriptConditionResult& result) const {
    result.ret = !Player::communityMode;
}

}  // namespace dovrask
