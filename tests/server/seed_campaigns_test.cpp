#include <fstream>

#include "campaigns/custom_campaign_data.h"
#include "career/records/player.h"
#include "missions/generation/mission_generator.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

/// The campaign texts of the seed that the server ships.
std::vector<std::string> SeededCampaigns() {
    std::ifstream seed(DOVRASK_SERVER_SEED);
    std::vector<std::string> texts;
    for (std::string line; std::getline(seed, line);) {
        if (line.starts_with("text = ")) texts.push_back(line.substr(7));
    }
    return texts;
}

TEST(SeededCampaigns, EveryMissionIsOneThatTheGeneratorMakes) {
    Stage("[{from: MISSIONS/Generator, with: {initOnStart: false}}]");
    Step(2);
    Player::SetAdvancedMode(true);
    Player::SetNation(eNation::us);
    Player::finishedMissions = 4;

    const std::vector<std::string> texts = SeededCampaigns();
    ASSERT_GE(texts.size(), 13u);
    for (const std::string& text : texts) {
        const std::optional<CustomCampaignData> campaign = CustomCampaignData::Parse(text);
        ASSERT_TRUE(campaign) << text;
        const auto shared = std::make_shared<CustomCampaignData>(*campaign);
        for (const auto& mission : shared->missions) {
            MissionGenerator::InitCustomMissionType(shared, mission, true);
            EXPECT_TRUE(MissionGenerator::instance->InitCurrentMission()) << mission->StoreToString();
            EXPECT_FALSE(MissionGenerator::tasks.empty()) << mission->StoreToString();
            MissionGenerator::ResetCustomMissionType();
            Step();
        }
    }
}

}  // namespace
}  // namespace dovrask
