/*
 * Runs the real server program as a child process and talks to it over TLS, from the first start
 * to the end of the process. ConnectToServer or LocalServer::Start hands back an owner, or null
 * when the game is to play without a local server, and writes address and keys into the shared
 * Deployment settings. Resetting the owner ends the process, which NoChildLeft confirms. Since the
 * server runs in real time, loops that wait for it both step the game and sleep.
 */
#include "foundation/platform/local_server.h"

#include <fstream>

#include <sys/wait.h>

#include "engine/platform/application.h"
#include "engine/platform/http.h"
#include "engine/platform/preferences.h"
#include "foundation/language/trl.h"
#include "foundation/platform/deployment.h"
#include "foundation/settings/game_config.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

HttpReply Fetch(const HttpRequest& request) {
    const auto reply = Http::Send(request);
    // Step lets the game's side of the request advance, and the sleep gives the other process time
    // to answer.
    for (; !reply->done; std::this_thread::sleep_for(1ms)) Step();
    return *reply;
}

/// No process that a test started, a zombie included, is left.
bool NoChildLeft() {
    // waitpid gives 0 while a child still runs and a process id for a zombie, which it reaps in
    // passing. Only -1 with ECHILD means that there is no child.
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

std::filesystem::path Script(const std::string& name, const std::string& body) {
    std::filesystem::path file = Application::DataFolder() / name;
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it is made executable and started. Linux refuses to execute a file that is still open
    // for writing.
    std::ofstream(file) << "#!/bin/sh\n" << body << '\n';
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file;
}

TEST(LocalServer, ServesTheGameOverTlsWithTheCertificateItTrusts) {
    auto server = ConnectToServer(false);
    ASSERT_TRUE(server);
    // A reference, so it shows the new values after the server is started again; what has to be
    // compared later is copied below.
    const Deployment& deployment = Deployment::Settings();
    EXPECT_THAT(server->Address(), testing::MatchesRegex("https://127\\.0\\.0\\.1:[0-9]+"));
    EXPECT_TRUE(HasLogged("Started the local server"));
    EXPECT_TRUE(HasLogged(server->Address()));
    EXPECT_FALSE(HasLogged(deployment.accessKey)) << "a key went into the log";

    const HttpReply config = Fetch({.url = server->Address() + "/Dovrask/Android/GameConfig.txt"});
    EXPECT_EQ(config.error, "");
    EXPECT_THAT(config.body, HasSubstr("GameID=Dovrask"));
    // Without the certificate the same request has to fail, which shows that the success above
    // came from checking it. It is put back before the login.
    Http::Trust({});
    EXPECT_THAT(Fetch({.url = server->Address() + "/Dovrask/Android/GameConfig.txt"}).error, HasSubstr("certificate"));
    Http::Trust(deployment.trustedCertificate);

    const HttpReply login = Fetch({.url = deployment.serverUrl,
                                   .form = {{"Action", "LoginV2"},
                                            {"Hash", deployment.accessKey},
                                            {"GameName", "Dovrask"},
                                            {"GameVersion", "1.0"},
                                            {"SID", ""},
                                            {"Mail", "nobody@example.org"},
                                            {"Password", "0123456789abcdef0123456789abcdef"},
                                            {"DeviceId", "test"}}});
    // The transfer succeeds even though the login is refused: the refusal is in the body, not in
    // the HTTP error.
    EXPECT_EQ(login.error, "");
    EXPECT_THAT(login.body, HasSubstr("<ERROR=t"));

    // A second start on the same folder keeps the keys, so that what the server stored stays valid.
    const std::string key = deployment.accessKey;
    const std::string salt = deployment.checksumSalt;
    // Requests are dropped before the server is stopped, and the time taken to stop is measured
    // from after that.
    Http::AbandonAll();
    const auto stopping = std::chrono::steady_clock::now();
    server.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, 2s) << "the server had to be killed";
    EXPECT_TRUE(NoChildLeft());
    server = LocalServer::Start(Application::ProgramFolder() / "dovrask-server", Application::DataFolder() / "server");
    ASSERT_TRUE(server);
    EXPECT_EQ(deployment.accessKey, key);
    EXPECT_EQ(deployment.checksumSalt, salt);
    EXPECT_EQ(Fetch({.url = server->Address() + "/Dovrask/Android/GameConfig.txt"}).error, "");
    Http::AbandonAll();
    server.reset();
    EXPECT_TRUE(NoChildLeft());
}

TEST(LocalServer, ItsOwnContentOffersTheGameNoLanguageButItsOwn) {
    const auto server = ConnectToServer(false);
    ASSERT_TRUE(server);
    Trl::SetLanguage("EN");

    Stage("- {name: Config, GameConfig: }");
    // At most 5000 rounds of at least a millisecond each, so a download that never finishes ends
    // in the failed ASSERT below and not in a hang.
    for (int frame = 0; frame < 5000 && !GameConfig::IsConfigDownloadAttemptFinished(); ++frame) {
        Step();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(GameConfig::IsCurrentConfigDownloadConnectionSucceeded());
    // The languages are weighed as soon as the configuration is in.
    EXPECT_TRUE(HasLogged("CheckDownloadNewerLanguage"));
    EXPECT_FALSE(HasLogged("Downloading localization file"));
    for (const char* language : {"EN", "DE"}) {
        EXPECT_FALSE(Preferences::HasKey(std::string("loc") + language)) << language;
        EXPECT_EQ(GameConfig::GetLanguageDataVersion(language), "1.0") << language;
    }
    Http::AbandonAll();
}

TEST(LocalServer, TheGameTakesANewerConfigurationAndLanguageThatItPublishes) {
    const auto server = ConnectToServer(false);
    ASSERT_TRUE(server);
    // Written once the server is up, into the folder it serves, and before GameConfig is staged
    // and asks for the file. The language file is not written here: the server's own locEN.txt is
    // fetched, and the 9.0 on the loc line is what makes it count as newer.
    std::ofstream(Application::DataFolder() / "server" / "content" / "GameConfig.txt")
        << "GameID=Dovrask\nConfigVersion=9.0\nPromo={content}/Promo.txt\nloc=locEN.txt 9.0 English Switch?\n";
    Trl::SetLanguage("EN");

    Stage("- {name: Config, GameConfig: }");
    // Waits for the language's version and not for the configuration, because the language is
    // fetched only after the configuration has arrived.
    for (int frame = 0; frame < 5000 && !Preferences::HasKey("locEN_ver"); ++frame) {
        Step();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(GameConfig::IsCurrentConfigDownloadConnectionSucceeded());
    EXPECT_EQ(GameConfig::GetConfigValue("ConfigVersion"), "9.0");
    // The server puts its own address and content path in place of {content}.
    EXPECT_EQ(GameConfig::GetConfigValue("Promo"), server->Address() + "/Dovrask/Android/Promo.txt");
    EXPECT_EQ(GameConfig::GetLanguageDataVersion("EN"), "9.0");
    EXPECT_THAT(Preferences::GetString("locEN"), HasSubstr("tOK=OK"));
    Http::AbandonAll();
}

TEST(LocalServer, WithoutAServerTheGamePlaysOfflineAndTheLogSaysWhy) {
    const std::filesystem::path folder = Application::DataFolder() / "server";
    const struct {
        std::filesystem::path program;
        std::string reason;
    } cases[] = {
        {Application::DataFolder() / "missing-server", "there is no local server at"},
        {"/bin/false", "the local server ended without a word"},
        {Script("complains", "echo 'the data folder is damaged' >&2; exit 1"),
         "the local server said \"the data folder is damaged\""},
        {Script("rambles", "echo 'listening on the radio'; exec sleep 60"),
         "the local server said \"listening on the radio\""},
    };
    for (const auto& [program, reason] : cases) {
        EXPECT_FALSE(LocalServer::Start(program, folder)) << program;
        EXPECT_TRUE(HasLogged("Playing offline: " + reason)) << program;
        EXPECT_TRUE(NoChildLeft()) << program;
        EXPECT_EQ(Deployment::Settings().serverUrl, "");
    }
}

TEST(LocalServer, NoneStartsForANamedServerOrOffline) {
    // Offline is asked for first, while no server is named; after that a named address alone is
    // enough to keep the local one from starting. The missing folder shows that neither call got
    // as far as preparing it.
    EXPECT_FALSE(ConnectToServer(true));
    EXPECT_TRUE(HasLogged("Playing offline, as the command line asks"));

    Deployment::Settings().serverUrl = "https://play.example.org/Game/Server.php";
    EXPECT_FALSE(ConnectToServer(false));
    EXPECT_TRUE(HasLogged("Using the server at https://play.example.org/Game/Server.php"));
    EXPECT_TRUE(NoChildLeft());
    EXPECT_FALSE(std::filesystem::exists(Application::DataFolder() / "server"));
}

}  // namespace
}  // namespace dovrask
