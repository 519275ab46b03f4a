/*
 * Drives the community client against a server process and feeds its reply parsers and name checks
 * bare strings. The fixture points the deployment settings at its own server and clears the
 * session, because both are static and outlive a test. Requests answer through callbacks, so each
 * test captures local flags by reference and steps frames until they are set. The later tests need
 * neither server nor scene and pin down how damaged, partial or repeated input is read.
 */
#include "campaigns/server_www.h"

#include "campaigns/mission_editor.h"
#include "campaigns/word_filter.h"
#include "cloud/cloud_save_user_session.h"
#include "community/community_windows.h"
#include "engine/core/encoding.h"
#include "engine/scene/scene.h"
#include "foundation/language/trl.h"
#include "foundation/platform/deployment.h"
#include "server/server_process.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using Session = CloudSave_UserSession;
using Difficulty = CustomCampaignData::eDifficulty;
using SortBy = CustomCampaignData::eSortBy;

// The server is a member, so it exists before the constructor body asks it for its URL. The test
// framework builds a new fixture for each test, so votes and scores sent by one do not reach the
// next one's server object.
struct CommunityClientTest : testing::Test {
    CommunityClientTest() {
        Deployment::Settings().serverUrl = server.Url("/Game/Server.php");
        Deployment::Settings().accessKey = ServerProcess::kAccessKey;
        Deployment::Settings().checksumSalt = ServerProcess::kSalt;
        // The session's fields are static; without this, a login from an earlier test would still
        // count in the test that expects a refusal.
        Session::clearUserAndSession();
        Stage("- {name: Adapter, CloudSave_Game: }").Persist();
    }

    /// Frames until the flag is up, or 20 s.
    static void StepUntil(const bool& done) {
        // The steady clock does not jump when the system time is changed, so the limit stays 20
        // seconds of real waiting.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < until) Step();
        // A fatal assertion leaves this helper only. After a timeout the caller runs on with its
        // starting values, such as a total of -2 in a Page.
        ASSERT_TRUE(done);
    }

    // Holds either a list with its total or an error. The total starts at -2 because ReadList uses
    // -1 for a count it could not read, so -2 can only mean that no list arrived.
    struct Page {
        std::vector<ServerCustomCampaignItem> items;
        int total = -2;
        std::optional<ServerWWWErrorCode> error;
    };
    // Turns the asynchronous request into a plain call: whichever callback fires fills the page
    // first and raises the flag last.
    Page List(int start, int count, std::string_view author = "", std::span<const std::int64_t> ids = {}) {
        Page page;
        bool done = false;
        ServerWWW::GetLevelsList(
            -1, Difficulty::All, SortBy::New, author, ids, 0, start, count,
            [&](std::vector<ServerCustomCampaignItem> items, int total) {
                page = {std::move(items), total, {}};
                done = true;
            },
            [&](ServerWWWErrorCode code) {
                page.error = code;
                done = true;
            });
        StepUntil(done);
        return page;
    }

    // Writes the session's fields directly and sends nothing, so a wrong password would only come
    // to light with the next request.
    void LogIn(std::string_view mail, std::string_view password, std::uint32_t id) {
        Session::logged_email = mail;
        Session::logged_password = Credential(password);
        Session::logged_account_id = id;
    }

    ServerProcess server;
};

TEST_F(CommunityClientTest, TheSeededCampaignsArePagedAndEachCanBeFlown) {
    const Page first = List(0, 7);
    EXPECT_EQ(first.total, 13);
    ASSERT_EQ(first.items.size(), 7u);
    // Start 12 is the last of 13 campaigns, so a page of 7 is cut to a single item instead of
    // failing.
    EXPECT_EQ(List(12, 7).items.size(), 1u);

    std::set<int> nations;
    // Two pages cover everything: start 0 brings 7 campaigns and start 7 the other 6.
    for (int start = 0; start < 13; start += 7) {
        // Binding to the items member keeps the whole temporary Page alive until the loop over it
        // ends.
        for (const ServerCustomCampaignItem& listed : List(start, 7).items) {
            nations.insert(listed.nation);
            std::optional<ServerCustomCampaignItem> item;
            bool done = false;
            ServerWWW::GetLevelSave(listed.guid, [&](std::optional<ServerCustomCampaignItem> got) {
                item = std::move(got);
                done = true;
            });
            StepUntil(done);
            ASSERT_TRUE(item);
            EXPECT_EQ(item->guid, listed.guid);
            const auto campaign = CustomCampaignData::Parse(item->save);
            ASSERT_TRUE(campaign) << item->save;
            EXPECT_EQ(campaign->missions.size(), static_cast<size_t>(listed.missions));
            // An empty reason means that the campaign can be played; otherwise the failure prints
            // the reason beside the campaign's English title.
            EXPECT_EQ(MissionEditor::WhyUnplayable(*campaign, MissionEditor::locations), "")
                << listed.trlTitle.GetText("EN", true);
        }
    }
    EXPECT_EQ(nations, (std::set<int>{0, 1, 2, 3, 4}));

    // An author nobody knows comes back through the error callback and not as an empty list.
    const Page unknown = List(0, 7, "Nobody at all");
    EXPECT_EQ(unknown.error, ServerWWWErrorCode::ErrorAuthorNotFound);
    const std::int64_t ids[] = {first.items[2].guid};
    ASSERT_EQ(List(0, 7, "", ids).items.size(), 1u);
}

TEST_F(CommunityClientTest, AVoteCountsOnceAndANameChangeNeedsAnAccount) {
    const std::int64_t guid = List(0, 1).items.at(0).guid;
    // Asks the server anew on every call, so the two counts compared below are the server's own
    // and not the client's. Without an item, value() throws and the test fails.
    const auto votes = [&] {
        std::optional<ServerCustomCampaignItem> item;
        bool done = false;
        ServerWWW::GetLevelSaveParams(guid, [&](std::optional<ServerCustomCampaignItem> got) {
            item = std::move(got);
            done = true;
        });
        StepUntil(done);
        return item.value().rating_cnt;
    };
    const int before = votes();
    // The first round gives -1 for both earlier values, meaning no vote yet. The second repeats 2
    // and 4 and names them as the earlier ones too, so it replaces the first vote and the count
    // rises by one, not two.
    for (const int previous : {-1, 4}) {
        bool ok = false;
        ServerWWW::SetLevelParams(guid, 2, previous < 0 ? -1 : 2, 4, previous, true, false,
                                  [&](bool sent) { ok = sent; });
        // Waits for success itself and not for an answer: a vote reported as not sent runs into
        // the time limit.
        StepUntil(ok);
    }
    EXPECT_EQ(votes(), before + 1);

    std::optional<ServerWWWErrorCode> refused;
    ServerWWW::ChangePlayerName("Ace_One", {}, [&](ServerWWWErrorCode code) { refused = code; });
    // The refusal must arrive within three frames, not within the 20 seconds allowed for a server
    // reply.
    for (int frame = 0; frame < 3; ++frame) Step();
    EXPECT_EQ(refused, ServerWWWErrorCode::CloudSaveNotLoggedIn);

    LogIn("tester@dovrask.test", "tester", 1000001);
    bool answered = false, changed = false;
    // Two flags keep an answer apart from a success, so a refused name fails at the check below
    // without waiting for the limit.
    ServerWWW::ChangePlayerName("Ace_One", [&](bool ok) { answered = true, changed = ok; });
    StepUntil(answered);
    EXPECT_TRUE(changed);
    EXPECT_EQ(Session::logged_player_name, "Ace_One");
}

TEST_F(CommunityClientTest, TheLeaderboardIsKeptUntilAScoreIsSent) {
    LogIn("tester@dovrask.test", "tester", 1000001);
    const auto board = [] {
        std::vector<LeaderboardScore> rows;
        bool done = false;
        ServerWWW::GetCustomMissionsLeaderboard(true, [&](std::vector<LeaderboardScore> got) {
            rows = std::move(got);
            done = true;
        });
        StepUntil(done);
        return rows;
    };
    // Returns a copy, since the rows may be a temporary, as in own(board()). The account has to be
    // among them, because the result of the search is used unchecked.
    const auto own = [](const std::vector<LeaderboardScore>& rows) {
        return *std::ranges::find(rows, 1000001u, &LeaderboardScore::account_id);
    };
    const std::vector<LeaderboardScore> first = board();
    EXPECT_GE(first.size(), 17u);
    EXPECT_EQ(own(first).position, 0);

    ServerWWW::SendCustomMissionScore(500);
    bool kept = false;
    // Sent in the next frame; the board that follows must not be the one kept from before.
    for (int frame = 0; frame < 30; ++frame) Step();
    // The score is sent without a callback, so the board is fetched again until it reads 500, at
    // most 100 times.
    for (int tries = 0; tries < 100 && !kept; ++tries) {
        kept = own(board()).points == 500;
    }
    EXPECT_TRUE(kept);
}

TEST(CommunityReplies, BrokenItemsAndRowsReadAsNothing) {
    // The ID is the largest signed 64-bit number, so a detour through a narrower type or a double
    // would change it. A title that is not Base64 reads as empty and a nation that is not a number
    // as 0, while the fields around them are still read.
    const ServerCustomCampaignItem item = ServerWWW::ReadItem(
        fmt::format("ID=9223372036854775807,title=%%%,player_name={},nation=x,rating_avrg=4.35", ToBase64("Ace")));
    EXPECT_EQ(item.guid, 9223372036854775807);
    EXPECT_EQ(item.trlTitle.GetLocalizedText(), "");
    EXPECT_EQ(item.player_name, "Ace");
    EXPECT_EQ(item.nation, 0);
    EXPECT_FLOAT_EQ(item.rating_avrg, 4.35f);

    // The second row has no account and is dropped. The third repeats account 5 and overwrites
    // position, points and games with 3, 4 and 0, but the name from the first row stays, leaving
    // one row.
    const std::vector<LeaderboardScore> rows = ServerWWW::ReadLeaderboard(
        "<SCORE_PLAYER>ACCOUNT_ID=5,NAME=" + ToBase64("Falke") +
        ",POSITION=1,POINTS=9,GAMES=2</SCORE_PLAYER><SCORE_PLAYER>NAME=eA==,POINTS=99</SCORE_PLAYER>"
        "<SCORE_PLAYER>ACCOUNT_ID=5,NAME=eA==,POSITION=3,POINTS=4,GAMES=x</SCORE_PLAYER>");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].playerName, "Falke");
    EXPECT_EQ(std::tuple(rows[0].position, rows[0].points, rows[0].gamesCnt), std::tuple(3, 4, 0));
}

TEST(CommunityReplies, AListOrADownloadHoldsOnlyWhatItsReplyHolds) {
    const struct {
        const char* reply;
        // No value stands for a reply that yields no list at all; a total of -1 goes with a reply
        // whose count is absent or unreadable.
        std::optional<std::pair<size_t, int>> page;  // campaigns, total
    } lists[] = {
        {"<TOTAL_COUNT=13><SAVE>id=1</SAVE><SAVE>id=2</SAVE>", std::pair(2u, 13)},
        {"<TOTAL_COUNT=x1><SAVE>id=1</SAVE>", std::pair(1u, -1)},
        {"<ERROR=tCloudErrorServer#x>", std::pair(0u, -1)},
        {"<TOTAL_COUNT=0><author_not_found>", std::nullopt},
    };
    for (const auto& [reply, page] : lists) {
        const auto read = ServerWWW::ReadList(reply);
        ASSERT_EQ(read.has_value(), page.has_value()) << reply;
        if (read) {
            EXPECT_EQ(std::pair(read->items.size(), read->total), *page) << reply;
        }
    }

    // The parameters are what makes a download: a save without them gives nothing, while
    // parameters without a save give an item with an empty save.
    EXPECT_FALSE(ServerWWW::ReadDownload("<##SAVE>1|1|x|0|1|0</##SAVE>"));
    EXPECT_EQ(ServerWWW::ReadDownload("<PARAMS>id=7</PARAMS>")->save, "");
    const auto item = ServerWWW::ReadDownload("<PARAMS>id=7,missions=1</PARAMS><##SAVE>1|1|x|0|1|0</##SAVE>");
    EXPECT_EQ(std::tuple(item->guid, item->missions, item->save), std::tuple(7, 1, "1|1|x|0|1|0"));
}

TEST(CommunityNames, OnlyShortPlainDecentNamesAreSent) {
    Trl::SetLanguage("EN");
    // Each name comes with a piece of the reason expected, empty if it is accepted.
    // Fifteen_letters has 7 + 1 + 7 = 15 characters and passes, one more underscore makes 16 and
    // fails. For forbidden characters the reason lists them in order.
    const std::pair<const char*, const char*> cases[] = {
        {"Ace_One", ""},
        {"Red Blue Gold One", "at most 15"},
        {"abc", "4"},
        {"Fifteen_letters", ""},
        {"Sixteen_letters_", "15"},
        {"Jäger;1", "ä;"},
        {"sh1t head", "inappropriate"},
        {"Ace!!!!", "inappropriate"},
        {"Scunthorpe", ""},
    };
    for (const auto& [name, why] : cases) {
        const std::string refused = WindowCommunitySettings::WhyRefused(name);
        // Every text contains the empty string, so accepted names need an exact comparison.
        if (std::string_view(why).empty()) {
            EXPECT_EQ(refused, "") << name;
        } else {
            EXPECT_THAT(refused, testing::HasSubstr(why)) << name;
        }
    }
    // The filter judges words alone: the separators that a player name may not hold do not make a
    // text flagged.
    for (const char* given : {"New campaign", "New mission", "Red;Blue|Gold#One", "Channel Patrol", "Ilja"})
        EXPECT_FALSE(WordFilter::IsFlagged(given)) << given;
}

}  // namespace
}  // namespace dovrask
