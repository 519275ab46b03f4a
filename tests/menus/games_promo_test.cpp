/*
 * Follows the promotion of other games from its downloaded list to the screen: the list is parsed,
 * its pictures are fetched into a cache folder, and a button and a page show them in turn. The
 * parser, icon and page tests feed their data in directly, while the GamesPromoServer tests run
 * the whole chain against a local server and restart the game in between. GamesPromoConfig,
 * GameConfig and TextureWWWDownloader keep their state outside the tests' objects, so a fresh
 * start needs their Forget calls. Init must come before the list is read, because the list depends
 * on the language and on configuration values.
 */
#include "menus/games_promo.h"

#include <fstream>
#include <thread>

#include "engine/assets/resources.h"
#include "engine/core/strings.h"
#include "engine/engine.h"
#include "engine/platform/application.h"
#include "engine/platform/http.h"
#include "engine/platform/preferences.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "foundation/language/trl.h"
#include "foundation/platform/local_server.h"
#include "foundation/settings/game_config.h"
#include "menus/games_promo_screens.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

using Lines = GamesPromoConfig::Lines;

// Stands in for the game's configuration with fixed pairs. A single key is looked up without
// regard to case and gives an empty string when it is missing; the prefix search does regard case
// and returns the matches in the order given.
void Init(std::string language, std::vector<std::pair<std::string, std::string>> config = {}) {
    // The callbacks are kept and called later, so they capture copies; references to the
    // parameters would dangle once this function returns.
    GamesPromoConfig::Init([language] { return language; }, [](bool) {},
                           [config](std::string_view key) {
                               for (const auto& [name, value] : config) {
                                   if (EqualsIgnoringCase(name, key)) return value;
                               }
                               return std::string();
                           },
                           [config](std::string_view prefix) {
                               Lines found;
                               for (const auto& pair : config) {
                                   if (pair.first.starts_with(prefix)) found.push_back(pair);
                               }
                               return found;
                           });
}

const std::vector<GamesPromoConfig::GameInfo>& Games() {
    const auto* games = GamesPromoConfig::GetGames();
    // GetGames returns null until a list has been read. That fails the test here, but the caller
    // still gets an empty list to work with, since ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(games);
    static const std::vector<GamesPromoConfig::GameInfo> kNone;
    return games ? *games : kNone;
}

/// Steps frames until the condition holds, with the time that the server needs to answer.
template <class Condition>
bool Within(Condition condition, std::chrono::milliseconds limit = 10s) {
    // The condition is tested before the first frame, so one that already holds costs no step. The
    // limit is measured on the real clock, because the server answers in real time however fast
    // the frames run.
    for (const auto end = std::chrono::steady_clock::now() + limit; !condition();) {
        if (std::chrono::steady_clock::now() > end) return false;
        Step();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Lists folders as well as files, as paths relative to the given folder. The result is sorted
// because std::ranges::set_difference needs sorted input.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    std::ranges::sort(names);
    return names;
}

TEST(GamesPromoConfig, ReadsEntriesInThePlayersLanguageAndLeavesOutOurOwnAndTheUnreachable) {
    // The language code GE selects the keys that end in _DE. The configured new game, Second,
    // competes with the NewGameID line in the list.
    Init("GE", {{"GameID", "Dovrask"}, {"GamesPromo_NewGameID", "Second"}});
    GamesPromoConfig::GetGames();
    GamesPromoConfig::ReadConfig(
        "\xEF\xBB\xBF"
        "Title=Before any entry\n"
        "NewGameID=First\n"
        "// a comment line\n"
        "ID=First\n"
        "Title_EN=English\n"
        "Title_DE=Deutsch\\nzwei  \n"
        "Icon=Pictures/First.png\n"
        "Screen=A.png   // the first of two\n"
        "Screen=B.png\n"
        "OpenLink=https://example.org/first?a=b/c\n"
        "\r\n"
        "ID=Second\r\n"
        "Descr_FR=Français\n"
        "Descr_EN=English\n"
        "GoogleLink=https://example.org/second\n"
        "SteamLink=https://example.org/steam\n"
        "ID=dovrask\n"
        "GoogleLink=https://example.org/ours\n"
        "ID=Unreachable\n"
        "Title_EN=No link\n"
        "ID=Null\n"
        "OpenLink=null\n"
        "no equals here\n"
        "Colour=red\n");
    const auto& games = Games();
    // Five IDs leave three games. The entry dovrask is the game itself, matched to GameID without
    // regard to case, and Unreachable has no link line. Null stays, because its link line counts
    // although the link is stored as empty.
    ASSERT_EQ(games.size(), 3u);
    const auto& first = games[0];
    EXPECT_EQ(first.ID, "First");
    EXPECT_FALSE(first.isNew) << "the configuration's new game wins over the file's";
    EXPECT_EQ(first.title, "Deutsch\nzwei");
    EXPECT_EQ(first.iconFile, "Pictures") << "a slash after no scheme begins a comment";
    EXPECT_THAT(first.screensFiles, testing::ElementsAre("A.png", "B.png"));
    // The line is split at its first equals sign, so the one inside the address survives, and the
    // slashes of an address with a scheme do not begin a comment.
    EXPECT_EQ(first.openLink, "https://example.org/first?a=b/c");
    EXPECT_EQ(games[1].ID, "Second");
    EXPECT_TRUE(games[1].isNew);
    // With neither a German text nor one for the code GE, the English one is taken, although the
    // French one comes first.
    EXPECT_EQ(games[1].descr, "English");
    EXPECT_EQ(games[1].installLink, "https://example.org/second");
    EXPECT_EQ(games[2].ID, "Null");
    EXPECT_EQ(games[2].openLink, "");
    EXPECT_EQ(GamesPromoConfig::GetNewGameID(), "Second");
    EXPECT_TRUE(HasLogged("Incorrect config line num 25 without = : no equals here"));
    EXPECT_TRUE(HasLogged("Unknown config key Colour=red"));

    Init("FR");
    // Reading a list replaces the earlier one, hence two games and not five. The player's language
    // wins over English whichever of the two lines comes first.
    GamesPromoConfig::ReadConfig(
        "ID=A\nTitle_FR=Un\nTitle_EN=One\nOpenLink=https://a\n"
        "ID=B\nTitle_EN=Two\nTitle_FR=Deux\nOpenLink=https://b\n");
    ASSERT_EQ(Games().size(), 2u);
    EXPECT_EQ(Games()[0].title, "Un");
    EXPECT_EQ(Games()[1].title, "Deux");
}

// A picture's file is named by the downloaded list; none may reach beyond the cache's own folder.
TEST(TextureWWWDownloader, KeepsOnlySafeFileNamesAndThoseInAFolderOfTheirOwn) {
    // The name is what follows the last slash, so ../dev_mode yields plain dev_mode. A name that
    // is a dot or two dots, or that holds a backslash or a control character, gives an empty
    // string, which means that no file may be used.
    const std::pair<std::string_view, std::string_view> kNames[] = {
        {"https://host/games/Icon.png", "Icon.png"},
        {"https://host/games/../dev_mode", "dev_mode"},
        {"Plain", "Plain"},
        {"https://host/games/", ""},
        {"https://host/games/..", ""},
        {"https://host/games/.", ""},
        {"https://host/games/..\\Preferences", ""},
        {"https://host/games/a\tb", ""},
        {"", ""},
    };
    for (const auto& [address, name] : kNames) EXPECT_EQ(TextureWWWDownloader::FileNameOf(address), name) << address;
    // The cache is a folder directly inside the data folder, so a picture named like one of the
    // game's own data files does not land on top of it.
    EXPECT_EQ(TextureWWWDownloader::CacheFolder().parent_path(), Application::DataFolder());

    const auto empty = TextureWWWDownloader::GetTexture("");
    // An empty address gives an entry that is finished at once without a texture, so code that
    // waits for done does not wait forever.
    EXPECT_TRUE(empty->done);
    EXPECT_FALSE(empty->texture);
    // The game's own pictures answer first, by the name with or without its extension.
    for (const char* address : {"https://host/x/Wings.png", "https://host/y/Wings"}) {
        // No frame runs between the request and the check: a picture from the game's resources has
        // to be there as soon as the call returns.
        const auto own = TextureWWWDownloader::GetTexture(address, "Menus");
        EXPECT_TRUE(own->done && own->texture) << address;
    }
    // Addresses that differ only in case share one entry.
    EXPECT_EQ(TextureWWWDownloader::GetTexture("HTTPS://HOST/X/WINGS.PNG"),
              TextureWWWDownloader::GetTexture("https://host/x/Wings.png"));
}

// Runs the promotion against a local server with real files on disk. SetUp opens the preferences
// and connects the server before StartGame, which already asks for the configuration.
class GamesPromoServer : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Preferences::Open(Application::DataFolder()));
        server = ConnectToServer(false);
        ASSERT_TRUE(server);
        Trl::SetLanguage("EN");
        StartGame();
    }
    // Runs before the members are destroyed, so open requests are dropped while the server still
    // exists.
    void TearDown() override { Http::AbandonAll(); }

    /// As the menu does at every start of the game.
    void StartGame() {
        Stage("- {name: Config, GameConfig: }");
        // Waits for the attempt to end, not for its success, so the same start also works with the
        // server gone.
        ASSERT_TRUE(Within([] { return GameConfig::IsConfigDownloadAttemptFinished(); }));
        // The configuration is read through these functions, which is why its download attempt has
        // to be over first.
        GamesPromoConfig::Init(
            &Trl::GetCurrentLanguageCode, [](bool) {}, &GameConfig::GetConfigValue,
            &GameConfig::GetConfigKeysAndValuesStartingWith);
        GamesPromoConfig::SetContentFolder(&GameConfig::GetServerUrl);
    }

    /// The list and each picture of it, once all are in.
    std::vector<TextureWWWDownloader::Entry> Pictures() {
        // Pictures can only be asked for once the list names them. All are requested before the
        // wait, so they load side by side, and the order is a game's icon followed by its
        // screenshots.
        EXPECT_TRUE(Within([] { return GamesPromoConfig::GetGames() != nullptr; }));
        std::vector<TextureWWWDownloader::Entry> pictures;
        for (const auto& game : Games()) {
            pictures.push_back(TextureWWWDownloader::GetTexture(game.iconFile));
            for (const std::string& shot : game.screensFiles)
                pictures.push_back(TextureWWWDownloader::GetTexture(shot));
        }
        // An entry is done after a failure too, so callers still have to check its texture.
        EXPECT_TRUE(Within([&] { return std::ranges::all_of(pictures, [](const auto& one) { return one->done; }); }));
        return pictures;
    }

    // Imitates the end of the process and a new one: requests and everything held in memory are
    // dropped, while the files on disk stay. The server keeps running unless a test resets it, and
    // StartGame has to follow.
    void Restart() {
        Http::AbandonAll();
        Engine::Stop();
        Application::Forget();
        ASSERT_TRUE(Preferences::Open(Application::DataFolder()));
        GameConfig::Forget();
        GamesPromoConfig::Forget();
        TextureWWWDownloader::Forget();
    }

    // The served files lie inside the game's data folder, so a test changes the server's answers
    // by writing here, and FilesIn on the data folder lists them as well.
    fs::path Content() const { return Application::DataFolder() / "server" / "content"; }

    std::unique_ptr<LocalServer> server;
};

TEST_F(GamesPromoServer, TheServedListAndItsPicturesAreKeptForTheNextStartWithoutTheServer) {
    const auto pictures = Pictures();
    ASSERT_EQ(Games().size(), 3u);
    EXPECT_EQ(Games()[0].ID, "DovraskSquadrons");
    EXPECT_FALSE(Games()[0].installLink.empty());
    EXPECT_TRUE(Games()[1].isNew);
    // Three icons and five screenshots.
    ASSERT_EQ(pictures.size(), 8u);
    for (const auto& picture : pictures) EXPECT_TRUE(picture->texture) << picture->filePath;
    EXPECT_TRUE(fs::exists(TextureWWWDownloader::CacheFolder() / "ConvoyScreen2.png"));
    EXPECT_FALSE(fs::exists(Application::DataFolder() / "ConvoyScreen2.png"));

    // One cached picture has been spoilt since: it is fetched again while the server is still up.
    std::ofstream(TextureWWWDownloader::CacheFolder() / "FieldIcon.png", std::ios::trunc) << "spoilt";
    Restart();
    StartGame();
    for (const auto& picture : Pictures()) EXPECT_TRUE(picture->texture) << picture->filePath;
    // The log shows that the spoilt file was really tried. The check after it shows that the fresh
    // download replaced it on disk, not just in memory.
    EXPECT_TRUE(HasLogged("Load from cache exception FieldIcon.png"));
    EXPECT_TRUE(ReadFile(TextureWWWDownloader::CacheFolder() / "FieldIcon.png")->starts_with("\x89PNG"));

    // The server goes before the restart, so the list and the pictures of this third start can
    // come only from disk.
    server.reset();
    Restart();
    StartGame();
    EXPECT_FALSE(GameConfig::IsCurrentConfigDownloadConnectionSucceeded());
    for (const auto& picture : Pictures()) EXPECT_TRUE(picture->texture) << picture->filePath;
    EXPECT_EQ(Games().size(), 3u);
}

TEST_F(GamesPromoServer, AListNamingFilesOutsideTheCacheWritesNothingThere) {
    // A slash without a scheme cuts the value, so ../dev_mode arrives as two dots and a/b as a.
    // The last line, dev_mode, is an acceptable name and is the picture expected to load.
    std::ofstream(Content() / "GamesPromo.txt", std::ios::trunc)
        << "ID=Bad\nGoogleLink=https://example.org/bad\n"
           "Icon=../dev_mode\nScreen=\nScreen=a/b\nScreen=..\\Preferences\nScreen=dev_mode\n";
    // A picture that the server holds under the name of the developer's file.
    fs::copy_file(Content() / "SquadronsIcon.png", Content() / "dev_mode");
    // A newer configuration names a version of the list that this game has never read.
    std::string config = ReadFile(Content() / "GameConfig.txt").value();
    // The texts searched for must match the served file exactly; otherwise the version stays the
    // same and the changed list is not fetched.
    config = Replace(Replace(config, "GamesPromoVer=2", "GamesPromoVer=77"), "ConfigVersion=1.2", "ConfigVersion=1.3");
    std::ofstream(Content() / "GameConfig.txt", std::ios::trunc) << config;
    Restart();
    StartGame();
    // Taken after the start but before any picture is requested, so whatever the pictures write
    // shows up as a difference.
    const std::vector<std::string> before = FilesIn(Application::DataFolder());
    const auto pictures = Pictures();
    ASSERT_EQ(Games().size(), 1u);
    EXPECT_TRUE(pictures.back()->texture) << "a picture is kept under any name that stays in its folder";
    EXPECT_TRUE(fs::exists(TextureWWWDownloader::CacheFolder() / "dev_mode"));

    std::vector<std::string> added;
    std::ranges::set_difference(FilesIn(Application::DataFolder()), before, std::back_inserter(added));
    for (const std::string& file : added) {
        // The accepted dev_mode picture passes through this check as well, as its path begins with
        // the cache folder's name.
        EXPECT_TRUE(file.starts_with("server") || file.starts_with("GamesPromo")) << file;
    }
    EXPECT_FALSE(fs::exists(Application::DataFolder() / "dev_mode"));
    // Refused are the icon, the screenshot line with nothing after its equals sign (index 0) and
    // the one with a backslash (index 2). Indices 1 and 3 are usable names and are not expected in
    // the log.
    EXPECT_TRUE(HasLogged("'" + Games()[0].iconFile + "' names no file"));
    EXPECT_TRUE(HasLogged("'" + Games()[0].screensFiles[0] + "' names no file"));
    EXPECT_TRUE(HasLogged("'" + Games()[0].screensFiles[2] + "' names no file"));
}

}  // namespace
}  // namespace dovrask

namespace dovrask {
namespace {

/// The promotion button's parts, with a dot look told by its red alone.
constexpr std::string_view kIcon = R"(
- name: Icon
  GamesPromoIcon:
    bkgNormal: Plain
    bkgNewGame: Marked
    textNewGame: Marked/Label
    iconGame: Game
    point0: Dot0
    point1: Dot1
    pointMaterialNormal: {from: Unlit, _Color: [0.1, 0, 0]}
    pointMaterialSelected: {from: Unlit, _Color: [0.5, 0, 0]}
    pointMaterialNewGame: {from: Unlit, _Color: [0.9, 0, 0]}
    objectsUnderIcon: [Face]
  children:
    - {name: Plain}
    - {name: Marked, children: [{name: Label, TextMesh: }]}
    - {name: Game, MeshRenderer: {material: Unlit}}
    - {name: Face}
    - {name: Dot0, at: [0.5, -1], MeshRenderer: {material: Unlit}}
    - {name: Dot1, at: [0, -1], MeshRenderer: {material: Unlit}}
)";

// The extra text goes in front, so a NewGameID line stands before the entries, and an entry inside
// it comes before G0. A count of 2 gives the games G0 and G1.
std::string ListOf(int count, std::string_view extra = "") {
    std::string text(extra);
    for (int i = 0; i < count; ++i) text += fmt::format("ID=G{}\nGoogleLink=https://example.org/{}\n", i, i);
    return text;
}

/// Each dot's look, as 1 plain, 5 selected and 9 new, from left to right.
std::string Dots(const Object& icon) {
    std::vector<std::pair<float, char>> dots;
    for (const Object* child : icon.Children()) {
        // The icon's copies of the dot keep the name Dot0, so they are counted, while Dot1 is left
        // out.
        if (child->Name() != "Dot0" || !child->IsActive()) continue;
        // A red of 0.5 becomes the digit 5. Rounding is needed because a float such as 0.9 times
        // ten may fall just short of 9.
        const float red = child->Get<Renderer>()->Materials()[0]->GetColor("_Color").r;
        dots.emplace_back(child->transform().Position().x, static_cast<char>('0' + std::lround(red * 10)));
    }
    // Sorting by x makes the text independent of the order in which the dots were created.
    std::ranges::sort(dots);
    std::string looks;
    for (const auto& [x, look] : dots) looks += look;
    return looks;
}

TEST(GamesPromoIcon, ShowsEachGameForThreeSecondsThenItsOwnFaceWithADotForEachUpToSeven) {
    // The first dot is the button's own face, so three games give four dots. Nine games would need
    // ten, but the seventh stays selected for games six to nine, which is four looks or 12 s. The
    // entry Label has no link to open and adds no dot, so two games still give three.
    const struct {
        int games;
        std::string_view extra;
        std::vector<std::string_view> looks;  // from its own face on, one every 3 s
        bool marked;
    } kCases[] = {
        {3, "", {"5111", "1511", "1151", "1115", "5111"}, false},
        // The seventh dot stands for every game from the sixth on.
        {9,
         "",
         {"5111111", "1511111", "1151111", "1115111", "1111511", "1111151", "1111115", "1111115", "1111115", "1111115",
          "5111111"},
         false},
        // The game marked new is marked while it is shown, but a label on any entry marks the button's own face.
        {2, "NewGameID=G1\n", {"511", "151", "119", "511"}, true},
        {2, "NewGameID=G1\nID=Label\nOpenLink=null\nNewLabel_EN=Fresh\n", {"911", "151", "115", "911"}, true},
    };
    for (const auto& [count, extra, looks, marked] : kCases) {
        Init("EN", {{"GameID", "Dovrask"}});
        // The list is read before the icon is staged, so the icon finds its games on its first
        // frame and needs no server.
        GamesPromoConfig::ReadConfig(ListOf(count, extra));
        Object& icon = Stage(kIcon);
        Step();
        EXPECT_EQ(icon.Find("Marked")->IsActiveSelf(), marked) << count << extra;
        EXPECT_NE(icon.Find("Plain")->IsActiveSelf(), marked) << count << extra;
        for (size_t shown = 0; shown < looks.size(); ++shown) {
            EXPECT_EQ(Dots(icon), looks[shown]) << count << " games, " << shown * 3 << " s " << extra;
            // The face is up exactly while the first dot is selected or new, that is, anything but
            // 1.
            EXPECT_EQ(icon.Find("Face")->IsActiveSelf(), looks[shown][0] != '1') << shown;
            // Slightly more than 3 s, so that a check does not fall on the change itself. After
            // ten rounds the surplus is 0.5 s, still well inside the right look.
            StepSeconds(3.05f);
        }
        icon.Destroy();
        // The destroyed icon is given a frame to go before its list is forgotten and the next case
        // is set up.
        Step();
        GamesPromoConfig::Forget();
    }
}

}  // namespace
}  // namespace dovrask

namespace dovrask {
namespace {

// The page starts inactive so that Init can hand it a game before it is first shown.
constexpr std::string_view kGameScreen = R"(
- name: Game
  active: false
  GamePromoScreen: {title: Title, description: Description, screenshotTex: Frame/Shot, screenshotFrame: Frame, buttonInstall: Install, buttonLink: Link}
  children:
    - {name: Title, TextMesh: }
    - {name: Description, TextMesh: }
    - {name: Install, at: [0, -1]}
    - {name: Link, at: [3, -3]}
    - {name: Frame, children: [{name: Shot, MeshRenderer: {material: Unlit}}]}
)";

/// A game whose screenshots are in the cache already, so that no server is asked for them.
GamesPromoConfig::GameInfo GameWithShots(int count) {
    // The link is the word null itself, because this game does not pass through ReadConfig, which
    // would have emptied it. The page has to treat the word as no link.
    GamesPromoConfig::GameInfo game{.ID = "Shots",
                                    .title = "Shots",
                                    .descr = "Two lines\nof text",
                                    .installLink = "https://example.org/install",
                                    .openLink = "null"};
    fs::create_directories(TextureWWWDownloader::CacheFolder());
    for (int i = 0; i < count; ++i) {
        const std::string name = fmt::format("Shot{}.png", i);
        EXPECT_TRUE(Image::Filled(2, 2, Color{0.1f * static_cast<float>(i), 0, 0})
                        .SavePng(TextureWWWDownloader::CacheFolder() / name));
        // The host is made up: the last part of the address matches the file just saved in the
        // cache, and that file answers.
        game.screensFiles.push_back("https://nowhere.example/games/" + name);
    }
    return game;
}

TEST(GamePromoScreen, TurnsItsScreenshotsEveryFourSecondsOrAtAClick) {
    for (const int count : {0, 1, 3}) {
        Object& screen = Stage(kGameScreen);
        screen.Get<GamePromoScreen>()->Init(GameWithShots(count));
        screen.SetActive(true);
        Step();
        const Object& shot = *screen.Find("Frame/Shot");
        // Gives the index of the picture on show, -1 when the picture is hidden and -2 when its
        // texture is none of the game's. Textures are compared by handle, which works because the
        // downloader returns the same entry for the same address.
        const auto shown = [&]() -> int {
            if (!shot.IsActiveSelf()) return -1;
            const TexturePtr texture = shot.Get<Renderer>()->Materials()[0]->GetTexture("_MainTex");
            for (int i = 0; i < count; ++i) {
                const auto& file =
                    TextureWWWDownloader::GetTexture(fmt::format("https://nowhere.example/games/Shot{}.png", i));
                if (file->texture == texture) return i;
            }
            return -2;
        };
        // Without pictures there is nothing to wait for, and the condition holds at once.
        ASSERT_TRUE(Within([&] { return count == 0 || shown() == 0; })) << count;
        EXPECT_EQ(screen.Find("Frame")->IsActiveSelf(), count > 0);
        EXPECT_TRUE(screen.Find("Install")->IsActiveSelf());
        EXPECT_FALSE(screen.Find("Link")->IsActiveSelf()) << "an open link of null is none";
        if (count == 0) {
            screen.Destroy();
            Step();
            continue;
        }
        // Each stays for 4 s; after the last comes the first again, and a click brings the next at once.
        for (const int next : {1, 2}) {
            // Measured from the change that Within has just seen, so the surplus does not add up.
            // With one picture both remainders are 0, and it simply stays.
            StepSeconds(3.9f);
            EXPECT_EQ(shown(), (next - 1) % count) << count << " pictures, before " << next;
            ASSERT_TRUE(Within([&] { return shown() == next % count; })) << count << " pictures, to " << next;
        }
        screen.Send("OnNextScreenshot");
        Step(2);
        EXPECT_EQ(shown(), 0) << count << " pictures: the last is followed by the first";
        screen.Destroy();
        Step();
    }
}

}  // namespace
}  // namespace dovrask
