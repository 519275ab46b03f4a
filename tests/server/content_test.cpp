/*
 * Checks how SeedFrom carries a seed folder into a content folder over repeated runs: files it put
 * there follow the seed, while those edited, added or removed there since stay as they are. Each
 * test writes both folders by hand, seeds through the fixture's one Content object and compares
 * the files on disk.
 */
#include "content.h"

#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <unistd.h>

namespace dovrask::server {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the next step reads it.
void Write(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A missing file reads as empty text, so expecting some text also proves that the file exists.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ContentSeed : testing::Test {
    // The process id keeps test processes that run side by side apart. Tests within one process
    // share the path, hence the clearing before and after each.
    fs::path root = fs::temp_directory_path() / ("content-seed-" + std::to_string(::getpid()));
    fs::path seed = root / "seed";
    fs::path folder = root / "content";
    Content content{folder, "https://127.0.0.1:1"};

    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(ContentSeed, ALaterBuildReplacesWhatItSeededAndLeavesTheOperatorsFiles) {
    Write(seed / "locEN.txt", "tOK=OK\n");
    Write(seed / "GameConfig.txt", "ConfigVersion=1.1\n");
    Write(seed / "GamesPromo.txt", "ID=One\n");
    Write(seed / "Old.png", "picture");
    content.SeedFrom(seed);
    EXPECT_EQ(Read(folder / "locEN.txt"), "tOK=OK\n");
    EXPECT_EQ(*content.Get("Steam", "GamesPromo.txt"), "ID=One\n");

    // The operator edits the configuration, removes a picture and adds a file of their own.
    Write(folder / "GameConfig.txt", "ConfigVersion=7\n");
    fs::remove(folder / "Old.png");
    Write(folder / "Banner.png", "theirs");

    // The next build adds a key, changes all of its files and brings a new one.
    Write(seed / "locEN.txt", "tOK=OK\ntCloudLoggedAsInfo=Logged in as\n");
    Write(seed / "GameConfig.txt", "ConfigVersion=1.2\n");
    Write(seed / "Old.png", "picture, redrawn");
    Write(seed / "Banner.png", "ours");
    Write(seed / "locDE.txt", "tOK=OK\n");
    // The second round finds the seed unchanged and must neither restore the removed picture nor
    // overwrite the operator's files.
    for (int start = 0; start < 2; ++start) {
        content.SeedFrom(seed);
        EXPECT_EQ(Read(folder / "locEN.txt"), "tOK=OK\ntCloudLoggedAsInfo=Logged in as\n");
        EXPECT_EQ(Read(folder / "locDE.txt"), "tOK=OK\n");
        EXPECT_EQ(Read(folder / "GameConfig.txt"), "ConfigVersion=7\n");
        EXPECT_EQ(Read(folder / "Banner.png"), "theirs");
        EXPECT_FALSE(fs::exists(folder / "Old.png"));
    }
    EXPECT_FALSE(content.Get("Steam", ".seeded"));

    // Once the operator's file is the seed's again, it follows the seed.
    Write(folder / "GameConfig.txt", "ConfigVersion=1.2\n");
    // This run finds both files at 1.2. It has to come before the seed moves on to 1.3, or the two
    // would never be seen equal.
    content.SeedFrom(seed);
    Write(seed / "GameConfig.txt", "ConfigVersion=1.3\n");
    content.SeedFrom(seed);
    EXPECT_EQ(Read(folder / "GameConfig.txt"), "ConfigVersion=1.3\n");
}

TEST_F(ContentSeed, AFolderSeededBeforeTheNoteWasKeptFollowsTheSeedInTheFilesWrittenThen) {
    Write(folder / "locEN.txt", "tOK=OK\n");
    Write(folder / "GameConfig.txt", "ConfigVersion=1.1\n");
    Write(folder / "GamesPromo.txt", "ID=Theirs\n");
    // Sets the time relative to locEN.txt, so this file counts as written well after the other
    // two, however fast the test runs.
    fs::last_write_time(folder / "GamesPromo.txt", fs::last_write_time(folder / "locEN.txt") + std::chrono::hours(2));

    Write(seed / "locEN.txt", "tOK=OK\ntNew=New\n");
    Write(seed / "GameConfig.txt", "ConfigVersion=1.2\n");
    Write(seed / "GamesPromo.txt", "ID=Ours\n");
    content.SeedFrom(seed);
    EXPECT_EQ(Read(folder / "locEN.txt"), "tOK=OK\ntNew=New\n");
    EXPECT_EQ(Read(folder / "GameConfig.txt"), "ConfigVersion=1.2\n");
    EXPECT_EQ(Read(folder / "GamesPromo.txt"), "ID=Theirs\n");
}

}  // namespace
}  // namespace dovrask::server
