#include "engine/platform/child_process.h"

#include <csignal>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/application.h"
#include "engine/platform/host.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using namespace std::chrono_literals;

const std::filesystem::path kShell = "/bin/sh";

std::filesystem::path Output() {
    return Application::DataFolder() / "output.txt";
}

std::unique_ptr<ChildProcess> Shell(const std::string& script, std::string& problem) {
    return ChildProcess::Start(kShell, {"-c", script}, Output(), problem);
}

/// Whether a process of ours has ended within the time; it is reaped if so.
bool EndsWithin(pid_t id, std::chrono::milliseconds time) {
    for (const auto end = std::chrono::steady_clock::now() + time; std::chrono::steady_clock::now() < end;) {
        if (waitpid(id, nullptr, WNOHANG) == id) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(ChildProcess, GivesTheFirstLineAndIsEndedAndReapedWhenLetGo) {
    std::string problem;
    auto child = Shell("printf 'listening on x\\nmore\\n'; exec sleep 60", problem);
    ASSERT_TRUE(child) << problem;
    EXPECT_EQ(child->FirstLine(5s), "listening on x");
    const int id = child->Id();

    child.reset();
    EXPECT_NE(kill(id, 0), 0) << "a process or its zombie was left behind";
}

TEST(ChildProcess, SaysWhenItCannotStartOrNeverWritesALine) {
    std::string problem;
    EXPECT_FALSE(ChildProcess::Start("/nowhere/server", {}, Output(), problem));
    EXPECT_THAT(problem, testing::HasSubstr("/nowhere/server cannot be started"));

    const auto ended = Shell("echo 'no such database' >&2; exit 3", problem);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(ended->FirstLine(5s), "no such database");
    // The line can come a moment before the shell has gone.
    for (const auto end = std::chrono::steady_clock::now() + 2s;
         ended->IsRunning() && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(ended->IsRunning()) << "an ended program was taken as running";

    const auto halfLine = Shell("printf 'half'; exit 1", problem);
    EXPECT_EQ(halfLine->FirstLine(5s), std::nullopt);
    EXPECT_EQ(halfLine->LastLine(), "half");
    // Waiting for either would take its 5 s; a busy machine can take a second or two to start two shells.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 4s) << "an ended program was waited for";

    const auto silent = Shell("exec sleep 60", problem);
    EXPECT_EQ(silent->FirstLine(200ms), std::nullopt);
    EXPECT_TRUE(silent->IsRunning());
}

TEST(ChildProcess, EndsWhenItsParentIsKilled) {
    // The orphan comes to us rather than to the system's first process, so that we can tell when it has ended.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t parent = fork();
    if (parent == 0) {
        std::string problem;
        const auto child = Shell("exec sleep 60", problem);
        const int id = child ? child->Id() : 0;
        [[maybe_unused]] const ssize_t written = write(ends[1], &id, sizeof id);
        pause();
        _exit(0);
    }
    int child = 0;
    ASSERT_EQ(read(ends[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
    ASSERT_GT(child, 0);

    kill(parent, SIGKILL);
    EXPECT_TRUE(EndsWithin(parent, 5s));
    EXPECT_TRUE(EndsWithin(child, 5s)) << "the program outlived the game that started it";
}

}  // namespace
}  // namespace dovrask

namespace dovrask {
namespace {

// Addresses come from downloaded lists: only a web address reaches the opener, and always whole.
TEST(Application, HandsOnlyWebAddressesToTheOpenerEachWhole) {
    Host host;
    const std::vector<std::pair<std::string, bool>> kCases{
        {"https://example.org/game?a=1&b=2; rm -rf ~", true},
        {"HTTP://example.org/a b", true},
        {"-https://example.org", false},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/\nsecond", false},
        {"", false},
    };
    std::vector<std::string> wanted;
    for (const auto& [url, opens] : kCases) {
        Application::OpenUrl(url);
        if (opens) wanted.push_back(url);
    }
    EXPECT_EQ(host.opened, wanted);
}

}  // namespace
}  // namespace dovrask
