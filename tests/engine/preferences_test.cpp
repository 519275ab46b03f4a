/*
 * Puts the preferences store through restarts, kills, truncation, a full disk and a broken link,
 * then checks the folders and logs around it. The store tests mostly set values, flush or close,
 * do damage from outside, and reopen the same folder to see what survived. Forked children stand
 * for a game that is killed or that quits. The environment and the file size limit belong to the
 * whole process and outlast a test.
 */
#include "engine/platform/preferences.h"

#include <csignal>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/platform/application.h"
#include "engine/platform/window_host.h"
#include "engine/scene/scene.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

namespace fs = std::filesystem;

struct PreferencesTest : testing::Test {
    // Stands for a restart: what is read afterwards has to come from the folder. A failed
    // assertion here ends Reopen alone, and the test goes on.
    void Reopen() const {
        Preferences::Close();
        ASSERT_TRUE(Preferences::Open(folder));
    }

    /// The store becomes a link into a folder that is not there, which no write can open.
    void BreakStore() const {
        fs::remove(folder / "store.db");
        fs::create_symlink(folder / "gone" / "store.db", folder / "store.db");
    }
    /// The folder comes: a flush now succeeds, and the store it wrote, put back in its place, is read again.
    void MendStoreAndReopen() const {
        fs::create_directory(folder / "gone");
        EXPECT_TRUE(Preferences::Flush());
        EXPECT_EQ(Preferences::LastFault(), Preferences::Fault::none);
        // The store is closed before its file is moved from under it. The rename then puts a real
        // file where the link was, so the reopened store no longer depends on the folder that is
        // removed.
        Preferences::Close();
        fs::remove(folder / "store.db");
        fs::rename(folder / "gone" / "store.db", folder / "store.db");
        fs::remove_all(folder / "gone");
        ASSERT_TRUE(Preferences::Open(folder));
    }

    const fs::path folder = Application::DataFolder();
};

TEST_F(PreferencesTest, ValuesKeepTheirTypesAcrossARestart) {
    // Pads an empty string with x to 300,000 characters, then adds a line break, quotes, a letter
    // beyond ASCII and a zero byte, any of which could cut or garble the text.
    const std::string career = fmt::format("{:x<300000}\n'ü';{}", "", '\0');
    Reopen();
    Preferences::SetInt("key", 7);
    Preferences::SetFloat("Key", 3);
    Preferences::SetString("'; DROP TABLE entries", career);
    Preferences::SetString("digits", "007");
    Reopen();
    EXPECT_EQ(Preferences::GetInt("key"), 7);
    EXPECT_EQ(Preferences::GetFloat("Key"), 3);
    // key and Key are two entries, and one kept as a float is not read as an int, so the fallback
    // of -1 comes back.
    EXPECT_EQ(Preferences::GetInt("Key", -1), -1);
    EXPECT_EQ(Preferences::GetString("'; DROP TABLE entries"), career);
    EXPECT_EQ(Preferences::GetString("digits"), "007");
}

TEST_F(PreferencesTest, AKillWhileFlushingLeavesTheOldStoreOrTheNew) {
    // Every entry carries the version, so a store mixed from two flushes shows up as texts that
    // end in different numbers.
    const auto write = [](int version) {
        Preferences::SetInt("version", version);
        for (const char* key : {"a", "b", "c"})
            Preferences::SetString(key, std::string(50'000, 'x') + std::to_string(version));
        Preferences::Flush();
    };
    Reopen();
    write(0);

    for (int round = 0, version = 0; round < 60; ++round) {
        // The child counts up its own copy of version; the parent's still holds the last one read
        // back.
        const pid_t writer = fork();
        while (writer == 0) write(++version);  // NOLINT(bugprone-infinite-loop): until the parent kills it
        usleep(Random::Range(200, 30'000));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        Reopen();
        // Equal when the kill came before the first new flush was complete; lower would mean that
        // a saved store was lost.
        ASSERT_GE(Preferences::GetInt("version", -1), version);
        version = Preferences::GetInt("version");
        for (const char* key : {"a", "b", "c"})
            ASSERT_EQ(Preferences::GetString(key).substr(50'000), std::to_string(version));
    }
    EXPECT_GT(Preferences::GetInt("version"), 0);
    EXPECT_FALSE(HasLogged("damaged"));
}

TEST_F(PreferencesTest, ATruncatedFileIsSetAsideAndTheLastGoodCopyUsed) {
    Reopen();
    int round = 0;
    for (const size_t length : {0, 50, 4096, 20'000}) {
        // The length at the end makes each round's text its own, so a copy left from an earlier
        // round cannot pass for it.
        const std::string career = std::string(40'000, 'x') + std::to_string(length);
        Preferences::SetString("career", career);
        Preferences::Close();
        fs::resize_file(folder / "store.db", length);

        Reopen();
        EXPECT_EQ(Preferences::GetString("career"), career);
        EXPECT_EQ(fs::file_size(folder / fmt::format("store.db.damaged-{}", ++round)), length);
    }
}

// A file that may not grow is what a full disk looks like to the store.
TEST_F(PreferencesTest, AFullDiskIsLoggedAndTheEarlierSaveSurvives) {
    Reopen();
    Preferences::SetString("career", "before");
    ASSERT_TRUE(Preferences::Flush());

    // By default a write past the limit ends the process with this signal; ignored, the write
    // fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered, to the size the store has now. The hard one stays, as an
    // ordinary process could not raise it again.
    const rlimit full{static_cast<rlim_t>(fs::file_size(folder / "store.db")), limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    Preferences::SetString("career", std::string(200'000, 'x'));
    EXPECT_FALSE(Preferences::Flush());
    EXPECT_TRUE(HasLogged("store.db cannot be written"));
    EXPECT_EQ(Preferences::LastFault(), Preferences::Fault::diskFull);
    EXPECT_FALSE(Preferences::Flush()) << "the change waits to be written";

    // Closed while the limit still holds, so the large text has no chance to reach the disk after
    // all.
    Preferences::Close();
    setrlimit(RLIMIT_FSIZE, &limit);
    ASSERT_TRUE(Preferences::Open(folder));
    EXPECT_EQ(Preferences::GetString("career"), "before");
    EXPECT_FALSE(HasLogged("damaged"));
}

// What the player is told: the fault stays until a write succeeds, and a later change or the quit tries again.
TEST_F(PreferencesTest, AStoreThatIsABrokenLinkIsAFaultUntilAWriteSucceeds) {
    Reopen();
    BreakStore();
    Preferences::SetString("career", "won");
    EXPECT_FALSE(Preferences::Flush());
    EXPECT_EQ(Preferences::LastFault(), Preferences::Fault::cannotOpen);

    MendStoreAndReopen();
    EXPECT_EQ(Preferences::GetString("career"), "won");
}

// A game that ends as soon as the write behind is settled keeps what it wrote, and nothing that changed meanwhile.
TEST_F(PreferencesTest, AWriteBehindIsWhatWasThereWhenItBegan) {
    Reopen();
    const pid_t game = fork();
    if (game == 0) {
        Preferences::SetString("career", "taking off");
        Preferences::FlushBehind();
        Preferences::SetString("career", "shot down");
        // _exit runs no exit handlers or destructors, so a save on the way out cannot blur the
        // result, and the child does not go on into the parent's tests.
        _exit(Preferences::Settle(true) ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS);
    Reopen();
    EXPECT_EQ(Preferences::GetString("career"), "taking off");
}

// The fault of a write behind is told once the next scene is to begin, and the changes are written the next time.
TEST_F(PreferencesTest, AFailedWriteBehindIsToldBeforeTheNextSceneAndTriedAgain) {
    Reopen();
    BreakStore();
    Preferences::SetString("career", "taking off");
    Preferences::FlushBehind();
    Scene::Load("FullScreenPass");
    // The step carries out the requested load, and the fault has to be known by then without the
    // test settling anything itself.
    Step();
    EXPECT_EQ(Preferences::LastFault(), Preferences::Fault::cannotOpen);
    EXPECT_TRUE(HasLogged("store.db cannot be written"));
    EXPECT_FALSE(Preferences::Settle(true));

    MendStoreAndReopen();
    EXPECT_EQ(Preferences::GetString("career"), "taking off");
}

TEST_F(PreferencesTest, AFolderThatIsTakenOrUnwritableIsRefused) {
    EXPECT_EQ(Engine::OpenDataFolder(folder), "");
    EXPECT_EQ(Engine::OpenDataFolder(folder), "The game is already running.");
    std::ofstream(folder / "file").close();
    // A path below a plain file cannot be made into a folder, whoever runs the test.
    EXPECT_THAT(Engine::OpenDataFolder(folder / "file" / "below"), testing::HasSubstr("cannot be written"));

    for (const char* name : {"lock", "log.txt"}) {
        fs::create_directories(folder / "taken" / name);
        EXPECT_EQ(Engine::OpenDataFolder(folder / "taken"),
                  fmt::format("{} is a folder, where the game keeps a file of that name. Move it aside.",
                              (folder / "taken" / name).string()));
        fs::remove(folder / "taken" / name);
    }
}

TEST_F(PreferencesTest, AnEmptyOrRelativeDataHomeCountsAsUnset) {
    const char* homeBefore = std::getenv("HOME");
    // Copied, since the setenv below may invalidate what getenv returned.
    const std::string home = homeBefore ? homeBefore : "";
    setenv("HOME", (folder / "home").c_str(), 1);
    for (const char* dataHome : {"", "relative"}) {
        setenv("XDG_DATA_HOME", dataHome, 1);
        EXPECT_EQ(WindowHost::UserDataFolder("dovrask"), (folder / "home/.local/share/dovrask").string()) << dataHome;
    }
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    EXPECT_EQ(WindowHost::UserDataFolder("dovrask"), (folder / "data/dovrask").string());
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
}

std::string Contents(const fs::path& file) {
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>(stream), {}};
}

TEST_F(PreferencesTest, TheLogsOfTheLastRunsAreKeptAndNeverEmptiedWhenTheyCannotMove) {
    const fs::path logs = folder / "logs";
    fs::create_directories(logs);
    for (const char* run : {"first", "second", "third", "fourth"}) {
        // Each opening moves the older logs up by one: at the fourth, log.txt becomes log.1.txt,
        // and the first run, after three moves, is in log.3.txt.
        ASSERT_TRUE(Log::OpenFile(logs / "log.txt"));
        Log::Info("{} run", run);
    }
    EXPECT_THAT(Contents(logs / "log.txt"), testing::HasSubstr("fourth run"));
    EXPECT_THAT(Contents(logs / "log.1.txt"), testing::HasSubstr("third run"));
    EXPECT_THAT(Contents(logs / "log.3.txt"), testing::HasSubstr("first run"));

    // Folders in the way of every move stand for a folder that cannot be written, which root's tests cannot make.
    for (const char* old : {"log.1.txt", "log.2.txt", "log.3.txt"}) {
        fs::remove(logs / old);
        // The folder inside keeps each one from being empty, and a folder with something in it can
        // be neither replaced by a rename nor deleted by a plain remove.
        fs::create_directories(logs / old / "in the way");
    }
    ASSERT_TRUE(Log::OpenFile(logs / "log.txt"));
    Log::Info("fifth run");
    // With no room to move, the fifth run is added behind the fourth instead of emptying the file.
    EXPECT_THAT(Contents(logs / "log.txt"),
                testing::AllOf(testing::HasSubstr("fourth run"), testing::HasSubstr("fifth run")));
}

}  // namespace
}  // namespace dovrask
