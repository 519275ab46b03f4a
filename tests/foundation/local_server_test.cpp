#include "foundation/platform/local_server.h"

#include <fstream>

#include <sys/wait.h>

#include "engine/platform/application.h"
#include "foundation/platform/deployment.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

/// No process that a test started, a zombie included, is left.
bool NoChildLeft() {
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

std::filesystem::path Script(const std::string& name, const std::string& body) {
    const std::filesystem::path file = Application::DataFolder() / name;
    std::ofstream(file) << "#!/bin/sh\n" << body << '\n';
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file;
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
