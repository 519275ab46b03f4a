/*
 * Sends sixteen requests at once to a running server and checks that its store ends in a state
 * that handling them one by one could have left. The fixture starts a server for each test, and
 * each test runs against every store that EveryStore() gives. One test compares a save's counters
 * before and after a burst of votes, the other looks for exactly one upload's saves after a burst
 * of competing ones.
 */
#include <set>

#include "cloud/cloud_save_utils.h"
#include "server/server_process.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using testing::Each;
using testing::HasSubstr;

constexpr std::string_view kMail = "tester@dovrask.test", kPassword = "tester";
constexpr int kAtOnce = 16;

// Requests that meet in the store must come out as if they had come one after another.
struct ConcurrencyTest : ServerTest {
    ServerProcess server;
};

TEST_P(ConcurrencyTest, EveryNewVoteSentAtOnceCounts) {
    const auto first = CloudSave_Utils::GetValuesInsideTags(server.Post("GetGameSavesListV2", {{"Nation", "-1"},
                                                                                               {"Difficulty", "0"},
                                                                                               {"Author", ""},
                                                                                               {"SortByType", "2"},
                                                                                               {"StartIndex", "0"},
                                                                                               {"MaxCount", "1"}}),
                                                            "SAVE");
    // Ends the test here when the list is empty, since front() below needs an element.
    ASSERT_EQ(first.size(), 1u);
    const std::string id = CloudSave_Utils::ParseKeysAssignedValues(first.front(), ',')["id"];
    // Asks the server anew on each call, so the same lambda gives the counters before and after
    // the burst.
    const auto counts = [&] {
        const auto params = CloudSave_Utils::GetValueInsideTag(
            server.Post("GetGameSaveV2", {{"SaveId", id}, {"RetSave", "0"}}), "PARAMS");
        auto values = CloudSave_Utils::ParseKeysAssignedValues(params.value_or(""), ',');
        return std::pair(std::stoi(values["rating_cnt"]), std::stoi(values["totalgames_cnt"]));
    };
    const auto [ratings, games] = counts();

    const std::vector<HttpFields> votes(
        kAtOnce, {{"SaveId", id}, {"Rating", "4"}, {"PrevRating", "-1"}, {"IncreaseGamesCount", "1"}});
    EXPECT_THAT(server.PostAtOnce("SetGameSaveParamsV2", votes), Each(HasSubstr("<SETPARAMS_OK>")));
    // With 10 ratings before, 26 must follow. Had two requests both read 10 and both written 11,
    // one vote would be lost and the count would end at 25.
    EXPECT_EQ(counts(), std::pair(ratings + kAtOnce, games + kAtOnce));
}

TEST_P(ConcurrencyTest, UploadsOfOneAccountAtOnceLeaveTheSavesOfOneOfThemWhole) {
    // Each upload holds a shared save and one of its own, and so deletes every other upload's own save.
    std::vector<HttpFields> uploads;
    // Sets compare without regard to the order in which the saves are loaded.
    std::vector<std::set<std::pair<std::string, std::string>>> sets;
    for (int i = 0; i < kAtOnce; ++i) {
        const std::string shared = "shared by upload " + std::to_string(i), own = "upload " + std::to_string(i);
        const std::string ownName = "Own_" + std::to_string(i);
        uploads.push_back({{"Mail", std::string(kMail)},
                           {"Password", Credential(kPassword)},
                           {"DataMD5_Shared", server.Checksum(shared)},
                           {"SaveData_Shared", shared},
                           {"DataMD5_" + ownName, server.Checksum(own)},
                           {"SaveData_" + ownName, own}});
        sets.push_back({{"Shared", shared}, {ownName, own}});
    }
    EXPECT_THAT(server.PostAtOnce("StoreGameSaveV2", uploads), Each(HasSubstr("<SAVE_OK>")));

    const std::string loaded = server.PostAs("LoadGameSaveV2", kMail, kPassword);
    std::set<std::pair<std::string, std::string>> stored;
    for (const EnvelopeSave& save : ReadEnvelope(loaded)) stored.emplace(save.name, save.text);
    // Shared from upload 3 beside Own_5 matches no entry, and neither does Own_3 left over beside
    // Own_5.
    EXPECT_TRUE(std::ranges::find(sets, stored) != sets.end()) << "not one upload whole: " << loaded;
}

INSTANTIATE_TEST_SUITE_P(Stores, ConcurrencyTest, EveryStore(), StoreName);

}  // namespace
}  // namespace dovrask
