/*
 * Checks the public side of the server: listing, filtering, sorting and rating campaigns,
 * publishing them through a save upload, player names, the daily leaderboard, translation and
 * content files. Most tests use the fixture's server, which starts from a small test seed with
 * five campaigns, 4101 to 4105, so exact lists and counts can be expected. One test starts a
 * server with its own seed and reads each campaign with the game's parser. Items and parameters
 * arrive as assignments separated by commas and are compared as maps of strings.
 */
#include <fstream>
#include <set>

#include "campaigns/custom_campaign_data.h"
#include "cloud/cloud_save_utils.h"
#include "server/server_process.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;

// One page of the list. The total counts all matches and not just this page; it stays -1 if the
// reply names none, which sets a refusal apart from an empty list. The ids repeat those of the
// items in the same order.
struct Listing {
    int total = -1;
    std::vector<std::string> ids;
    std::vector<StringMap<std::string>> items;
};

struct CommunityTest : ServerTest {
    // Starts from fields that filter nothing and lets the caller's changes replace them.
    Listing List(const HttpFields& changes, int start = 0, int count = 20) {
        HttpFields fields = {{"Nation", "-1"},
                             {"Difficulty", "0"},
                             {"Author", ""},
                             {"SortByType", "0"},
                             {"StartIndex", std::to_string(start)},
                             {"MaxCount", std::to_string(count)},
                             {"TopId", "0"}};
        for (const auto& [name, value] : changes) {
            // A field of the same name is overwritten, so it isn't sent twice: {"Nation", "1"}
            // replaces the "-1". OnlyId is not among the defaults and is appended.
            const auto field = std::ranges::find(fields, name, &std::pair<std::string, std::string>::first);
            if (field == fields.end())
                fields.emplace_back(name, value);
            else
                field->second = value;
        }
        const std::string reply = server.Post("GetGameSavesListV2", fields);
        Listing listing;
        listing.total = CloudSave_Utils::GetIntValueOfTag(reply, "<TOTAL_COUNT=").value_or(-1);
        for (const std::string& item : CloudSave_Utils::GetValuesInsideTags(reply, "SAVE")) {
            listing.items.push_back(CloudSave_Utils::ParseKeysAssignedValues(item, ','));
            listing.ids.push_back(listing.items.back()["id"]);
        }
        return listing;
    }

    // Asks for the parameters without the save itself. An unknown id gives an empty map, on which
    // the tests' at() would then throw.
    StringMap<std::string> Params(std::string_view id) {
        const auto params = CloudSave_Utils::GetValueInsideTag(
            server.Post("GetGameSaveV2", {{"SaveId", std::string(id)}, {"RetSave", "0"}}), "PARAMS");
        return params ? CloudSave_Utils::ParseKeysAssignedValues(*params, ',') : StringMap<std::string>{};
    }

    // Votes are sent without an account, so the caller has to say in the Prev fields what it voted
    // before.
    std::string Rate(std::string_view id, const HttpFields& votes) {
        HttpFields fields = {{"SaveId", std::string(id)}};
        fields.insert(fields.end(), votes.begin(), votes.end());
        return server.Post("SetGameSaveParamsV2", fields);
    }

    // Tests that expect fixed ids, counts or names depend on this seed; changing it means changing
    // them.
    ServerProcess server{{"--seed", DOVRASK_SERVER_TEST_SEED}};
};

TEST(ServerSeed, ItsCampaignsAreWholeCampaignsOfTheGameOfEveryKind) {
    // No seed is named here, so these are the campaigns that the server brings along itself.
    const ServerProcess server;
    const std::string reply = server.Post("GetGameSavesListV2", {{"Nation", "-1"},
                                                                 {"Difficulty", "0"},
                                                                 {"Author", ""},
                                                                 {"SortByType", "2"},
                                                                 {"StartIndex", "0"},
                                                                 {"MaxCount", "100"},
                                                                 {"TopId", "0"}});
    // A single request for up to 100 items takes the place of paging.
    std::vector<StringMap<std::string>> items;
    for (const std::string& item : CloudSave_Utils::GetValuesInsideTags(reply, "SAVE"))
        items.push_back(CloudSave_Utils::ParseKeysAssignedValues(item, ','));
    ASSERT_GE(items.size(), 13u);  // three pages of the community screen
    std::set<std::string> nations, difficulties;
    bool single = false, nameless = false;
    for (const auto& item : items) {
        // RetSave 1 asks for the save text, which stands between tags of its own beside the
        // parameters.
        const std::string reply = server.Post("GetGameSaveV2", {{"SaveId", item.at("id")}, {"RetSave", "1"}});
        const auto text = CloudSave_Utils::GetValueInsideTag(reply, "##SAVE");
        ASSERT_TRUE(text) << item.at("id");
        const auto campaign = CustomCampaignData::Parse(*text);
        ASSERT_TRUE(campaign) << *text;
        EXPECT_FALSE(campaign->changed) << "an enemy that the campaign's nation does not fight: " << *text;
        // The number of missions and the title in the list are kept apart from the save, so they
        // are compared with what the parser reads from it.
        EXPECT_EQ(std::to_string(campaign->missions.size()), item.at("missions"));
        EXPECT_EQ(CloudSave_Utils::DecodeBase64(item.at("title")), campaign->campaignName.StoreToString());
        nations.insert(item.at("nation"));
        difficulties.insert(item.at("author_difficulty"));
        // Collected over the whole list: at least one campaign must have a single mission, and at
        // least one an author without a name.
        single |= campaign->missions.size() == 1;
        nameless |= item.at("player_name").empty();
    }
    // Sets drop duplicates, so these are the numbers of different nations and difficulties that
    // occur.
    EXPECT_EQ(nations.size(), 5u);
    EXPECT_EQ(difficulties.size(), 3u);
    EXPECT_TRUE(single);
    EXPECT_TRUE(nameless);
}

TEST_P(CommunityTest, FiltersNarrowTheListAndItsTotal) {
    const std::string kestrel = ToBase64("kestrel");  // names compare ignoring case
    struct Case {
        HttpFields filter;
        std::vector<std::string> ids;
    };
    // Filters combine, as the last case shows: nation 4 leaves one of the two campaigns by this
    // author. An id that doesn't exist, such as 99, is passed over without an error.
    for (const Case& c : std::vector<Case>{
             {{{"Nation", "1"}}, {"4101"}},
             {{{"Difficulty", "3"}}, {"4102", "4103"}},  // players found the winter front harder than its author
             {{{"Author", kestrel}}, {"4101", "4105"}},
             {{{"OnlyId", "4103;4104;99"}}, {"4103", "4104"}},
             {{{"Author", kestrel}, {"Nation", "4"}}, {"4105"}},
         }) {
        const Listing listing = List(c.filter);
        EXPECT_THAT(listing.ids, UnorderedElementsAreArray(c.ids)) << c.filter[0].first;
        // All matches fit on one page of 20, so the total must equal the number of ids; a total
        // taken before filtering would be 5.
        EXPECT_EQ(listing.total, static_cast<int>(listing.ids.size()));
    }
    // An author whom nobody knows gets a reply of its own. One who exists but has published
    // nothing gets an ordinary list with a total of 0.
    EXPECT_EQ(server.Post("GetGameSavesListV2", {{"Nation", "-1"},
                                                 {"Difficulty", "0"},
                                                 {"Author", ToBase64("Nobody")},
                                                 {"SortByType", "0"},
                                                 {"StartIndex", "0"},
                                                 {"MaxCount", "5"},
                                                 {"TopId", "0"}}),
              "<AUTHOR_NOT_FOUND>");
}

TEST_P(CommunityTest, EachOrderPagesThroughTheSameWholeList) {
    // Flown most, rated best (with few votes counting for less), newest.
    EXPECT_THAT(List({{"SortByType", "0"}}).ids, ElementsAre("4101", "4102", "4105", "4103", "4104"));
    EXPECT_THAT(List({{"SortByType", "1"}}).ids, ElementsAre("4101", "4103", "4102", "4105", "4104"));
    EXPECT_THAT(List({{"SortByType", "2"}}).ids, ElementsAre("4104", "4103", "4105", "4102", "4101"));

    for (const char* sort : {"0", "1", "2", "3"}) {
        std::vector<std::string> paged;
        int total = 0;
        // Pages of two start at 0, 2 and 4 and hold 2, 2 and 1 campaigns. A campaign that is
        // repeated or left out between pages breaks the comparison below.
        for (int start = 0; start < 5; start += 2) {
            const Listing page = List({{"SortByType", sort}}, start, 2);
            paged.insert(paged.end(), page.ids.begin(), page.ids.end());
            total = page.total;
        }
        EXPECT_EQ(total, 5);
        // Sort 3 is the random order, so what is compared is which campaigns came and not their
        // sequence.
        EXPECT_THAT(paged, UnorderedElementsAre("4101", "4102", "4103", "4104", "4105")) << sort;
    }
    // The campaign flown last stands first in any order.
    EXPECT_THAT(List({{"SortByType", "2"}, {"TopId", "4102"}}).ids,
                ElementsAre("4102", "4104", "4103", "4105", "4101"));
}

TEST_P(CommunityTest, ARandomOrderHoldsFromPageToPageAndIsDrawnAnewFromTheFirst) {
    // Takes the places 2 to 4 of the order, without asking for its beginning.
    const auto second = [&] { return List({{"SortByType", "3"}}, 2, 3).ids; };
    const std::vector<std::string> first = List({{"SortByType", "3"}}, 0, 5).ids;
    EXPECT_THAT(second(), ElementsAre(first[2], first[3], first[4]));
    // Asked a second time, because a later page must not draw a new order; only a request from 0
    // does.
    EXPECT_THAT(second(), ElementsAre(first[2], first[3], first[4]));

    bool drawnAnew = false;
    // A new draw can happen to equal the old one: five campaigns have 120 orders. Up to 20 draws
    // keep such a chance from failing the test.
    for (int draw = 0; draw < 20 && !drawnAnew; ++draw) drawnAnew = List({{"SortByType", "3"}}, 0, 5).ids != first;
    EXPECT_TRUE(drawnAnew);
}

// A previous vote of -1 means that there was none, so the vote is added; any other value is taken
// out of the sum again and the count stays.
TEST_P(CommunityTest, AVoteIsAddedOnceAndThenReplaced) {
    const StringMap<std::string> before = Params("4104");
    ASSERT_EQ(before.at("rating_cnt"), "0");
    EXPECT_EQ(Rate("4104", {{"Rating", "4"}, {"PrevRating", "-1"}, {"Difficulty", "3"}, {"PrevDifficulty", "-1"}}),
              "<SETPARAMS_OK>");
    // Replaces the 4 by a 2, so after this there is still one vote. The 5 that follows is a second
    // one: (2 + 5) / 2 gives the 3.50 below.
    EXPECT_EQ(Rate("4104", {{"Rating", "2"}, {"PrevRating", "4"}}), "<SETPARAMS_OK>");
    EXPECT_EQ(Rate("4104",
                   {{"Rating", "5"}, {"PrevRating", "-1"}, {"IncreaseGamesCount", "1"}, {"IncreaseGames2Count", "1"}}),
              "<SETPARAMS_OK>");
    const StringMap<std::string> after = Params("4104");
    EXPECT_EQ(after.at("rating_cnt"), "2");
    EXPECT_EQ(after.at("rating_avrg"), "3.50");
    // Difficulty was sent with the first request alone, and the later ratings must leave it as it
    // is.
    EXPECT_EQ(after.at("difficulty_cnt"), "1");
    EXPECT_EQ(after.at("difficulty_avrg"), "3.00");
    EXPECT_EQ(after.at("totalgames_cnt"), "4");
    EXPECT_EQ(after.at("totalgames2_cnt"), "4");

    // In turn: a rating above the range, a vote without its previous one, a previous vote that is
    // neither -1 nor a possible vote, and a step that is no number.
    for (const HttpFields& bad : std::vector<HttpFields>{{{"Rating", "6"}, {"PrevRating", "-1"}},
                                                         {{"Rating", "3"}},
                                                         {{"Difficulty", "2"}, {"PrevDifficulty", "0"}},
                                                         {{"IncreaseGamesCount", "many"}}}) {
        EXPECT_THAT(Rate("4104", bad), HasSubstr("<ERROR=tCloudErrorBadRequest#")) << bad[0].first;
    }
    EXPECT_EQ(Rate("99", {{"IncreaseGamesCount", "1"}}), "<ERROR=tCloudErrorNoCampaign>");
    // The whole map is compared, so a refused request must not have changed even a value that it
    // didn't name.
    EXPECT_EQ(Params("4104"), after);
}

TEST_P(CommunityTest, APublishedUploadJoinsTheListUnderOneIdAndLeavesWithTheSave) {
    constexpr std::string_view kMail = "tester@dovrask.test";
    const std::string text = "9|0|EN#EN#Midway|1|3|1|EN#EN#Midway;7;1;5;2;1;1;1;75;1;1;1;Af__F4F_Wildcat;0;1;4";
    // Describes the save with the same function that the game uses, and replaces only the "active"
    // property, which decides whether the campaign is listed.
    const auto upload = [&](std::string_view active) {
        const auto properties = CustomCampaignData::GetSaveCloudProperties(text);
        HttpFields fields = {{"DataMD5_Custom_9", server.Checksum(text)}, {"SaveData_Custom_9", text}};
        // Each property is sent as two fields, a name and a value, joined by a number that counts
        // from 0.
        for (size_t i = 0; i < properties.size(); ++i) {
            const std::string prefix = "SaveData_Custom_9_prop_" + std::to_string(i);
            fields.emplace_back(prefix + "_name", properties[i].first);
            fields.emplace_back(prefix + "_value", properties[i].first == "active" ? active : properties[i].second);
        }
        return server.PostAs("StoreGameSaveV2", kMail, "tester", fields);
    };
    ASSERT_EQ(upload("1"), "<SAVE_OK>");
    const Listing mine = List({{"Author", ToBase64("Tester")}});
    // The id is chosen by the server, so it is read from the list here and used in all later
    // steps.
    ASSERT_EQ(mine.ids.size(), 1u);
    EXPECT_EQ(mine.items[0].at("missions"), "1");
    EXPECT_EQ(mine.items[0].at("player_name"), ToBase64("Tester"));
    // Leaves a mark on the campaign: a second upload that replaced it with a new one would lose
    // this count.
    EXPECT_EQ(Rate(mine.ids[0], {{"IncreaseGamesCount", "1"}}), "<SETPARAMS_OK>");

    ASSERT_EQ(upload("1"), "<SAVE_OK>");
    EXPECT_EQ(List({{"Author", ToBase64("Tester")}}).ids, mine.ids);
    EXPECT_EQ(Params(mine.ids[0]).at("totalgames_cnt"), "1");
    // An inactive campaign leaves the list but keeps its id, as the next active upload shows.
    ASSERT_EQ(upload("0"), "<SAVE_OK>");
    EXPECT_EQ(List({{"Author", ToBase64("Tester")}}).total, 0);

    ASSERT_EQ(upload("1"), "<SAVE_OK>");
    EXPECT_EQ(List({{"Author", ToBase64("Tester")}}).ids, mine.ids);
    // A save without any fields no longer contains the campaign. This removes it altogether, so
    // that afterwards even its id leads nowhere.
    ASSERT_EQ(server.PostAs("StoreGameSaveV2", kMail, "tester", {}), "<SAVE_OK>");
    EXPECT_EQ(List({{"Author", ToBase64("Tester")}}).total, 0);
    EXPECT_EQ(server.Post("GetGameSaveV2", {{"SaveId", mine.ids[0]}, {"RetSave", "1"}}),
              "<ERROR=tCloudErrorNoCampaign>");
}

TEST_P(CommunityTest, PlayerNamesAreOnesEachAndNotForTheBanned) {
    const auto rename = [&](std::string_view mail, std::string_view password, std::string_view name) {
        return server.PostAs("Multi_ChangePlayerName", mail, password, {{"PlayerName", std::string(name)}});
    };
    EXPECT_EQ(rename("tester@dovrask.test", "tester", "Red Baron"), "<CHANGENAME_OK>");
    // Names that differ only in case count as the same one.
    EXPECT_EQ(rename("sokol@dovrask.test", "sokol", "red baron"), "<ERROR=tCloudErrorNameTaken>");
    // The banned account gives its right password, so what is refused is the renaming and not the
    // login.
    EXPECT_EQ(rename("banned@dovrask.test", "banned", "Innocent"), "<ERROR=tCloudErrorBanned>");
    EXPECT_EQ(rename("sokol@dovrask.test", "sokol", "Sokol the Elder"), "<CHANGENAME_OK>");
    // The new name shows on a campaign that was published under the old one.
    EXPECT_EQ(List({{"Nation", "2"}}).items.at(0).at("player_name"), ToBase64("Sokol the Elder"));
    // This name has 30 characters, and the 15 of the one before were accepted. The reply names the
    // faulty field after the '#'.
    EXPECT_EQ(rename("sokol@dovrask.test", "sokol", "Ein Name, der viel zu lang ist"),
              "<ERROR=tCloudErrorBadRequest#PlayerName>");
}

TEST_P(CommunityTest, TheDailyLeaderboardRanksTheDaysPoints) {
    // Without an account the player's own score isn't asked for; with one, the mail and credential
    // go along in the same request.
    const auto board = [&](const HttpFields& account) {
        HttpFields fields = account;
        fields.emplace_back("IncludePlayerScore", account.empty() ? "0" : "2");
        std::vector<StringMap<std::string>> rows;
        for (const std::string& row : CloudSave_Utils::GetValuesInsideTags(
                 server.Post("GetChallangeOfTheDayLeaderboard", fields), "SCORE_PLAYER"))
            rows.push_back(CloudSave_Utils::ParseKeysAssignedValues(row, ','));
        return rows;
    };
    const auto rows = board({});
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0].at("NAME"), ToBase64("Falke"));
    EXPECT_EQ(rows[0].at("POSITION"), "1");
    EXPECT_EQ(rows[0].at("POINTS"), "412");

    const HttpFields tester = {{"Mail", "tester@dovrask.test"}, {"Password", Credential("tester")}};
    HttpFields score = tester;
    // Points is added last, so that the later requests can change it through back() and keep the
    // account fields.
    score.emplace_back("Points", "250");
    // An empty reply means success here; there is no tag for it.
    EXPECT_EQ(server.Post("CompletedChallangeOfTheDay", score), "");
    score.back().second = "200";
    EXPECT_EQ(server.Post("CompletedChallangeOfTheDay", score), "");
    const auto withTester = board(tester);
    // The account appears as one new row although it sent two scores.
    ASSERT_EQ(withTester.size(), 18u);
    EXPECT_EQ(withTester[0].at("NAME"), ToBase64("Tester"));
    // The day's points add up: 250 and 200 make 450, which passes the 412 that led before and
    // moves the others down by one place.
    EXPECT_EQ(withTester[0].at("POINTS"), "450");
    EXPECT_EQ(withTester[0].at("GAMES"), "2");
    EXPECT_EQ(withTester[1].at("POSITION"), "2");

    score.back().second = "-5";
    EXPECT_EQ(server.Post("CompletedChallangeOfTheDay", score), "<ERROR=tCloudErrorBadRequest#Points>");
}

TEST_P(CommunityTest, TheTranslationServiceTranslatesTheWordsItKnows) {
    // Uses the address and field names that the campaign editor uses, and returns the body as it
    // came, so that the nesting of the reply is checked as well.
    const auto translate = [&](std::string_view from, std::string_view to, std::string_view text) {
        const HttpReply reply = ServerProcess::Fetch({.url = server.Url("/translate_a/single"),
                                                      .form = {{"client", "gtx"},
                                                               {"sl", std::string(from)},
                                                               {"tl", std::string(to)},
                                                               {"dt", "t"},
                                                               {"q", std::string(text)}}});
        return reply.body;
    };
    // Words are replaced one by one, without regard to grammar, which gives "die Kanal". Commas
    // and numbers stay where they were.
    EXPECT_EQ(translate("en", "de", "Night patrol over the Channel, 1940"),
              R"([[["Nacht Patrouille über die Kanal, 1940"]]])");
    // Language codes may be in upper case, and a word that the service doesn't know, such as the
    // city, is passed through.
    EXPECT_EQ(translate("DE", "EN", "Winter über Moskau"), R"([[["Winter over Moskau"]]])");
    // For a language without any words, the text comes back unchanged instead of an error.
    EXPECT_EQ(translate("en", "fr", "Night patrol"), R"([[["Night patrol"]]])");
}

TEST_P(CommunityTest, ContentFilesAreServedFromTheirFolderAlone) {
    const HttpReply config = ServerProcess::Fetch({.url = server.Url("/Dovrask/Steam/GameConfig.txt")});
    EXPECT_EQ(config.error, "");
    EXPECT_THAT(config.body, HasSubstr("ConfigVersion=1.2\n"));
    EXPECT_THAT(config.body, HasSubstr("GamesPromoFile=GamesPromo.txt"));
    // The editor's translator is sent here, by the address that the game reaches us at.
    EXPECT_THAT(config.body, HasSubstr("\nCustomEditorTranslateAddress=" + server.Url("/translate_a/single") + "\n"));
    EXPECT_THAT(ServerProcess::Fetch({.url = server.Url("/Dovrask/Android/locDE.txt")}).body, HasSubstr("="));
    EXPECT_THAT(ServerProcess::Fetch({.url = server.Url("/Dovrask/Android/GamesPromo.txt")}).body,
                HasSubstr("Icon=SquadronsIcon.png"));
    // Compares the start of the PNG signature, whose first byte is not ASCII, so the image must
    // not be treated as text on its way.
    EXPECT_TRUE(
        ServerProcess::Fetch({.url = server.Url("/Dovrask/Android/SquadronsIcon.png")}).body.starts_with("\x89PNG"));

    // The file really exists, one folder above the content. Without it, a path that leads out of
    // the content folder would give 404 merely for want of a file. The temporary stream closes at
    // the end of the statement, so the text is on disk before the requests start.
    std::ofstream(server.Data() / "secret.txt") << "not for players";
    // The paths cover a missing file, a platform that doesn't exist, ways up to the parent folder,
    // both plain and percent-encoded, and a name that begins with a dot. They all get the same
    // 404.
    for (const char* path :
         {"/Dovrask/Android/missing.txt", "/Dovrask/Moon/GameConfig.txt", "/Dovrask/Android/..%2Fsecret.txt",
          "/Dovrask/Android/%2E%2E/secret.txt", "/Dovrask/../secret.txt", "/Dovrask/Android/.hidden"}) {
        EXPECT_EQ(ServerProcess::Fetch({.url = server.Url(path)}).status, 404) << path;
    }
    // An operator publishes a new file by putting it there.
    std::ofstream(server.Data() / "content" / "GameConfig.txt") << "GameID=Dovrask\nConfigVersion=1.2\n";
    // The file was written while the server was running and must be served without a restart.
    EXPECT_THAT(ServerProcess::Fetch({.url = server.Url("/Dovrask/iOS/GameConfig.txt")}).body,
                HasSubstr("ConfigVersion=1.2"));
}

// Runs the tests of this fixture once for each store, with the store's name in the test's name;
// ServerSeed is a plain TEST and runs once.
INSTANTIATE_TEST_SUITE_P(Stores, CommunityTest, EveryStore(), StoreName);

}  // namespace
}  // namespace dovrask
