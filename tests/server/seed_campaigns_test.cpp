#include <fstream>

#include "campaigns/custom_campaign_data.h"
#include "engine/scene/scene.h"
#include "missions/generation/mission_generator.h"
#include "records/player.h"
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

struct SeededCampaign : testing::TestWithParam<size_t> {};

TEST_P(SeededCampaign, EachMissionTakesOffWithItsPlanes) {
    const auto campaign =
        std::make_shared<CustomCampaignData>(CustomCampaignData::Parse(SeededCampaigns().at(GetParam())).value());
    Player::SetCommunityMode(true);
    for (const auto& mission : campaign->missions) {
        MissionGenerator::InitCustomMissionType(campaign, mission, false);
        Scene::Load("base");
        StepSeconds(5);
        ASSERT_TRUE(Scene::Is("mission")) << mission->StoreToString();
        EXPECT_TRUE(Scene::Find(mission->planes.at(0).prefabID)) << mission->StoreToString();
    }
}

// One test for each campaign, so that they fly side by side.
INSTANTIATE_TEST_SUITE_P(Server, SeededCampaign, testing::Range<size_t>(0, SeededCampaigns().size()));

}  // namespace
}  // namespace dovrask
