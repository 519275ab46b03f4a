/*
 * Feeds text to ConfigValues directly, and to GameConfig through a faked HTTP server, then reads
 * the values back. Connect installs the answers, stages the object and steps it through the
 * download, so callbacks, the language and kept preferences have to be set up before it is called.
 */
#include "engine/platform/http.h"
#include "engine/platform/preferences.h"
#include "foundation/language/trl.h"
#include "foundation/platform/deployment.h"
#include "foundation/settings/game_config.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using testing::ElementsAre;

/// Starts the game's configuration object against a server that has these files.
void Connect(std::map<std::string, std::string> files) {
    Deployment::Settings().contentHost = "http://content.test";
    // The host is set with http, but files are found under https alone, so a request that kept the
    // plain scheme would get the 404.
    Http::AnswerWith([files](const HttpRequest& request) {
        for (const auto& [name, body] : files) {
            if (request.url == "https://content.test/Dovrask/Android/" + name)
                return HttpReply{.status = 200, .body = body};
        }
        return HttpReply{.status = 404, .error = "HTTP status 404"};
    });
    Stage("- {name: Config, GameConfig: }");
    Step(8);
}

TEST(ConfigValues, CommentsEndAtTheFirstSlashUnlessItBelongsToAnAddress) {
    const auto values =
        ConfigValues::Parse("\ufeffa = 1 // note\r\n// b=2\nlink=HTTPS://x.test/y // kept\npath=a/b\nsum=1=2");
    // Keys ignore case. A value ends at its first slash, so a/b gives a, but an address keeps the
    // rest of its line, the comment included. A second equals sign belongs to the value.
    EXPECT_EQ(values.Get("A"), "1");
    EXPECT_FALSE(values.Has("b"));
    EXPECT_EQ(values.Get("link"), "HTTPS://x.test/y // kept");
    EXPECT_EQ(values.Get("path"), "a");
    EXPECT_EQ(values.Get("sum"), "1=2");
}

TEST(ConfigValues, TheDevelopersLastLineWins) {
    const auto values = ConfigValues::Parse("key=own\nKEY=second", "key=early\nkey=late");
    // The second text comes first and in reverse order, then the first text in its own order.
    EXPECT_THAT(values.GetAll("key"), ElementsAre("late", "early", "own", "second"));
}

TEST(ConfigValues, VersionsOrderAndSurviveRubbish) {
    EXPECT_EQ(GetVersionNumber("1.10"), 1'100'000);
    EXPECT_EQ(GetVersionNumber(" 2.5.0.1 "), 2'050'001);
    EXPECT_EQ(GetVersionNumber("99999"), std::numeric_limits<int>::max());
    ExpectError("GetVersionNumber");
    EXPECT_EQ(GetVersionNumber("1.x.3"), 1'000'300);
    EXPECT_EQ(GetVersionNumber("1.2.3.4.5"), 0);
    EXPECT_EQ(GetVersionNumberShort("40"), 32767);
}

TEST(GameConfig, WithoutAHostTheDownloadFailsInTheNextFrame) {
    Stage("- {name: Config, GameConfig: }");
    Step(2);
    EXPECT_TRUE(GameConfig::IsConfigDownloadAttemptFinished());
    EXPECT_FALSE(GameConfig::IsCurrentConfigDownloadConnectionSucceeded());
}

TEST(GameConfig, ANewerOneIsKeptAndAnnouncedAndBringsItsLanguageFile) {
    static int calls = 0;
    // Static, so that the lambda can name itself without a capture. It unregisters itself while
    // the callbacks are being run, and the second one must still get its turn, hence 2 calls.
    static GameConfig::Callback once = [] {
        ++calls;
        GameConfig::UnregisterConfigValuesDownloadedCallback(once);
    };
    GameConfig::RegisterConfigValuesDownloadedCallback(once);
    GameConfig::RegisterConfigValuesDownloadedCallback([] { ++calls; });
    Trl::SetLanguage("EN");
    Connect({{"GameConfig.txt", "GameID=Dovrask\nConfigVersion=9\nPrice=1,200.5\nloc=locEN.txt 9 English Switch?"},
             {"locEN.txt", "tOK=Roger"}});
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(GameConfig::GetConfigValueAsFloat("price"), 1200.5f);
    EXPECT_TRUE(Preferences::HasKey("GameConfig"));
    EXPECT_EQ(Trl::Get("tOK"), "Roger");
    EXPECT_EQ(GameConfig::GetLanguageDataVersion("EN"), "9");
}

TEST(GameConfig, TheSameVersionOnlyTellsOfAnUpdate) {
    Connect({{"GameConfig.txt", "GameID=Dovrask\nConfigVersion=1.0\nApplicationVersion=9.0\nExtra=1"}});
    EXPECT_EQ(GameConfig::GetNewerApplicationVersionAvailable(), "9.0");
    EXPECT_FALSE(GameConfig::HaveConfigValue("Extra"));
}

TEST(GameConfig, AnotherGamesFileIsIgnored) {
    ExpectError("invalid gameID=Other");
    Connect({{"GameConfig.txt", "GameID=Other\nConfigVersion=9\nExtra=1"}});
    EXPECT_TRUE(GameConfig::IsCurrentConfigDownloadConnectionSucceeded());
    EXPECT_FALSE(GameConfig::HaveConfigValue("Extra"));
}

TEST(GameConfig, KeptFilesGoOnceTheBuiltInOneHasCaughtUp) {
    Preferences::SetString("GameConfig", "ConfigVersion=1.0\nExtra=1");
    Preferences::SetString("locDE", "tOK=Alt");
    // This read is what loads the configuration, and loading drops the kept files, so both have to
    // be stored before it.
    EXPECT_FALSE(GameConfig::HaveConfigValue("Extra"));
    EXPECT_FALSE(Preferences::HasKey("GameConfig") || Preferences::HasKey("locDE"));
}

}  // namespace

}  // namespace dovrask
