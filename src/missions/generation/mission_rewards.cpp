// What a mission pays.

#include "foundation/platform/platform.h"
#include "foundation/settings/mui_data.h"
#include "missions/generation/mission_generator.h"
#include "records/player.h"

namespace dovrask {
namespace {

// Works out the four amounts that a mission pays and doubles them once a video has been watched.
// ReGenerateReward picks the gold-only or the advanced sums, which are built from undoubled parts
// because the total is doubled at the end; doubled parts would count twice.
// SetDoubledRewardByVideo changes the stored amounts in place, and its flag makes later
// regenerations agree.
int Doubled(int amount, bool checkDoubleReward) {
    return checkDoubleReward && MissionGenerator::Current().doubledRewardByVideo ? 2 * amount : amount;
}

int Level(eSkills skill) {
    return Player::GetSkill(skill);
}

std::array<int, 4> GoldOnlyReward() {
    // A premium mission with hardcore in basic mode comes to 15 + 20 + 5 = 40, or 80 after a
    // video.
    int gold = Player::communityMode ? 10 : 15;
    if (MissionGenerator::IsPremiumMission() && !Player::communityMode)
        gold += MissionGenerator::GetPremiumMissionOrModeGoldReward(false);
    if (MUI_data::Get(eCheck::hardcoreMode)) gold += MissionGenerator::GetHardcoreMode_basicModeGoldReward(false);
    return {gold, 0, 0, 0};
}

std::array<int, 4> AdvancedReward() {
    // Each campaign raises one amount only. A defense mission at `missionSilver` level 2 pays 200
    // + 70 + 60 = 330 as its second amount.
    const auto extraOf = [](int campaign) {
        return MissionGenerator::Current().campaignID == campaign
                   ? MissionGenerator::GetCampaignTypeExtraReward(campaign, false)
                   : 0;
    };
    const int hardcore =
        MUI_data::Get(eCheck::hardcoreMode) ? MissionGenerator::GetHardcoreMode_advancedModeGoldReward(false) : 0;
    return {(Platform::paidGame() ? 10 : 0) + extraOf(MissionGenerator::kPremium),
            200 + extraOf(MissionGenerator::kDefense) + 30 * Level(eSkills::missionSilver),
            250 + extraOf(MissionGenerator::kAttack) + 50 * Level(eSkills::missionFuel),
            10 + extraOf(MissionGenerator::kNaval) + 2 * Level(eSkills::missionExp) + hardcore};
}

}  // namespace

// Advanced mode pays this bonus in reputation, whatever its name says.
int MissionGenerator::GetHardcoreMode_advancedModeGoldReward(bool checkDoubleReward) {
    return Doubled(10, checkDoubleReward);
}
int MissionGenerator::GetHardcoreMode_basicModeGoldReward(bool checkDoubleReward) {
    return Doubled(5, checkDoubleReward);
}

int MissionGenerator::GetPremiumMissionOrModeGoldReward(bool checkDoubleReward) {
    // The paid game's base is 10 lower, but AdvancedReward adds 10 there, so both come to 20 plus
    // 3 for each level.
    const int advanced = (Platform::paidGame() ? 10 : 20) + 3 * Level(eSkills::missionGold);
    return Doubled(Player::basicMode ? 20 : advanced, checkDoubleReward);
}

int MissionGenerator::GetCampaignTypeExtraReward(int campaign, bool checkDoubleReward) {
    // Asked before basic mode, which has a premium bonus but no other extras.
    if (campaign == kPremium) return GetPremiumMissionOrModeGoldReward(checkDoubleReward);
    if (Player::basicMode) return 0;
    switch (campaign) {
        case kDefense: return 70;
        case kAttack: return 100;
        case kNaval: return 5;
        default: return 0;
    }
}

void MissionGenerator::ReGenerateReward() {
    current.reward = Player::basicMode || Player::communityMode ? GoldOnlyReward() : AdvancedReward();
    for (int& amount : current.reward) amount = current.customMission ? 0 : Doubled(amount, true);
}

void MissionGenerator::SetDoubledRewardByVideo() {
    // The flag's old value stops a second call from doubling again.
    if (std::exchange(current.doubledRewardByVideo, true)) return;
    for (int& amount : current.reward) amount *= 2;
    if (instance) instance->PrintReward();
}

}  // namespace dovrask
