/*
 * Drives the menus as a player would: a scene or a piece of markup is staged, clicks and messages
 * are sent to its objects by name, and the visible objects, preferences and logs are checked. The
 * build, the device and the server's replies are set through Platform, Host, Deployment and Http.
 * These settings generally have to be in place before the page that reads them is loaded or
 * activated.
 */
#include "career/base/message_box.h"
#include "cloud/cloud_save_user_session.h"
#include "engine/platform/application.h"
#include "engine/platform/host.h"
#include "engine/platform/http.h"
#include "engine/platform/preferences.h"
#include "foundation/platform/deployment.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/game_config.h"
#include "menus/display_options.h"
#include "menus/main_menu.h"
#include "menus/menu_pages.h"
#include "menus/testing_helper.h"
#include "records/player.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using testing::ElementsAre;

TEST(LanguageList, CentresItsRowsAndPutsBackLast) {
    // Holds the places of the last language and of the Back button, by number of languages. With
    // 15 Back has a row of its own, while with 16 it shares the last row.
    const std::pair<int, std::array<Vec2, 2>> lastTwo[] = {
        {2, {{{0, 0.75f}, {0, -0.6f}}}},           {5, {{{0, -0.5f}, {0, -1.85f}}}},
        {8, {{{1.1f, -0.5f}, {0, -1.85f}}}},       {15, {{{2.1f, -2.5f}, {0, -3.85f}}}},
        {16, {{{-2.1f, -3.75f}, {2.1f, -3.75f}}}},
    };
    for (const auto& [count, expected] : lastTwo) {
        const auto points = LanguageList::Layout(count);
        ASSERT_EQ(std::ssize(points), count + 1);
        // Layout returns one point more than there are languages, with Back at index count. For 2
        // languages the indices compared are 1 and 2.
        for (int i : {0, 1}) EXPECT_LT(Distance(points[count - 1 + i], expected[i]), 0.001f) << count;
    }
}

TEST(DisplayOptions, OffersTheLargestModeOnlyInFullScreenAndNeverNothing) {
    const Resolution small{1600, 900}, large{1920, 1080}, present{800, 600};
    // In a window the largest mode is dropped.
    EXPECT_THAT(OfferedResolutions({small, large}, {present, false}), ElementsAre(small));
    EXPECT_THAT(OfferedResolutions({small, large}, {present, true}), ElementsAre(small, large));
    // Dropping the largest mode would leave an empty list here, so the present size is offered
    // instead.
    EXPECT_THAT(OfferedResolutions({large}, {present, false}), ElementsAre(present));
}

TEST(DisplayOptions, RestartsInFullScreenOnAMonitorTooSmallForTheWindow) {
    // Adds a second monitor whose one mode is 1024 by 768, while the first keeps the modes of the
    // base class.
    struct TwoMonitors final : Host {
        int MonitorCount() const override { return 2; }
        std::vector<Resolution> Resolutions(int monitor) const override {
            return monitor == 0 ? Host::Resolutions(0) : std::vector<Resolution>{{1024, 768}};
        }
    } host;
    Platform::Select(BuildFlags{.winStandalone = true});
    Preferences::SetInt("OpenSettingsOnStart", 1);
    Scene::Load("menu");
    Step(3);
    // The request to open the settings is used up by the menu, so that it works for one start.
    EXPECT_FALSE(Preferences::HasKey("OpenSettingsOnStart"));

    // The first Next asks a question and No withdraws the change; the second Next asks again and
    // leaves the question open. The monitor is therefore still 0 below.
    for (const char* button : {"Settings/Window/Tab3", "Monitor/Next", "Question/No", "Monitor/Next"})
        Scene::Find(button)->Send("Click");
    EXPECT_EQ(host.display.monitor, 0);
    Scene::Find("Question/Yes")->Send("Click");
    // Yes applies the second monitor's mode in full screen, stores the request to reopen the
    // settings and quits, so the choice takes effect with the restart.
    EXPECT_EQ(host.display, (DisplaySettings{{1024, 768}, true, 1}));
    EXPECT_TRUE(Preferences::HasKey("OpenSettingsOnStart"));
    EXPECT_TRUE(Application::IsQuitting());
}

TEST(MainMenu, LinksToTheStoreOnceTheServerKnowsANewerVersion) {
    Deployment::Settings().contentHost = "https://content.test";
    // Answers every request with the same text, so no network is needed. The version 9.1 has to
    // stay above the game's own for the link to appear.
    Http::AnswerWith([](const HttpRequest&) {
        return HttpReply{.status = 200,
                         .body =
                             "GameID=Dovrask\nConfigVersion=9.0\nApplicationVersion=9.1\n"
                             "UpdatesLink_Google=https://store.test/dovrask"};
    });
    Scene::Load("menu");
    Step(3);
    EXPECT_FALSE(Scene::Find("MainScreen/Update"));
    Stage("- {name: Config, GameConfig: }");
    // The menu is already open when the configuration arrives, and the link has to appear without
    // loading the scene again.
    Step(8);
    ASSERT_TRUE(Scene::Find("MainScreen/Update"));
    Scene::Find("MainScreen/Update")->Send("Click");
    EXPECT_TRUE(HasLogged("Opening https://store.test/dovrask"));
}

TEST(MainMenu, PromotesTheCommunityWhileTheConfigurationHasTheKeyWhateverItsValue) {
    Scene::Load("menu");
    Step(3);
    EXPECT_FALSE(Scene::Find("MainScreen/Community/Promo"));

    Deployment::Settings().contentHost = "https://content.test";
    Http::AnswerWith([](const HttpRequest&) {
        // The value is 0 on purpose: the presence of the key decides, not what it says.
        return HttpReply{.status = 200, .body = "GameID=Dovrask\nConfigVersion=9.0\nShowCommunityPromoButton=0"};
    });
    Stage("- {name: Config, GameConfig: }");
    Step(8);
    // Here the menu is loaded anew, after the configuration has come in.
    Scene::Load("menu");
    Step(3);
    EXPECT_TRUE(Scene::Find("MainScreen/Community/Promo"));
}

TEST(MainMenu, KeepsTheTestersEditionOutOfTheAccount) {
    Platform::Select(BuildFlags{.testVersionWithoutSaves = true});
    Scene::Load("menu");
    Step(3);
    Scene::Find("Menu")->Send("OnCloud");
    // Sixty frames leave time for a change of scene. Checked at once, the missing key would prove
    // nothing.
    Step(60);
    // The account scene writes the day of its first entry.
    EXPECT_FALSE(Preferences::HasKey("CloudSave_FirstTime"));
}

TEST(MainMenu, KeepsOnlyTheVersionNotesForThisDevice) {
    Platform::Select(eProfile::phone);
    // A line for the keyboard goes together with its line break on a phone, a line for the net
    // stays but loses its mark, and an unmarked line is left alone.
    EXPECT_EQ(MainMenu::FilterVersionNotes("<kbd>keys\r\n<net>online\nplain"), "online\nplain");
}

TEST(MainMenu, LendsItsQuestionForOneAnswerOnly) {
    Scene::Load("menu");
    Step(3);
    int answers = 0;
    ASSERT_TRUE(MainMenu::ShowMessageBox("Restart?", [&](bool) { ++answers; }));
    Object& menu = *Scene::Find("Menu");
    menu.Send("OnMessageBoxNo");
    // Deleting a save puts the menu's own question into the same box. The second No belongs to
    // that question and must not reach the borrowed callback again, so the count stays at 1.
    menu.Send("OnDeleteSave");
    menu.Send("OnMessageBoxNo");
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(Scene::Find("MainScreen"));
}

TEST(Settings, OpensTheTestersPageOnlyToTesters) {
    Stage("- {from: Menus/TesterTools}");
    Object& settings = Stage("- {from: Menus/Settings}");
    Step();
    settings.SetActive(true);
    EXPECT_FALSE(Scene::Find("TestTab"));

    // The page decides about the testers' tab when it is activated, so the build is changed while
    // it is inactive.
    settings.SetActive(false);
    Platform::Select(BuildFlags{.editor = true});
    settings.SetActive(true);
    // The order matters: NoColorStyle lies on the page that TestTab opens.
    for (const char* control : {"TestTab", "NoColorStyle"}) Scene::Find(control)->Send("Click");
    EXPECT_TRUE(TestingHelper::IsColorSetupOff());
}

TEST(TestingHelper, OpensToATesterAccountForTheRestOfTheRun) {
    Deployment::Settings().testerAccounts = {7};
    CloudSave_UserSession::logged_email = "tester@example.org";
    CloudSave_UserSession::logged_password = "0c9669ec677a29edba9daea8a68227df";
    CloudSave_UserSession::logged_account_id = 8;
    // Account 8 has to be tried before 7, because one success is remembered and later calls keep
    // returning true, even after the user is cleared.
    EXPECT_FALSE(TestingHelper::IsTesterAccountLoggedIn());
    CloudSave_UserSession::logged_account_id = 7;
    EXPECT_TRUE(TestingHelper::IsTesterAccountLoggedIn());
    CloudSave_UserSession::clearUser();
    EXPECT_TRUE(TestingHelper::IsTesterAccountLoggedIn());
}

TEST(TestingHelper, ShowsAgainOnlyWhatItHid) {
    Stage("- {from: Menus/TesterTools}");
    Stage("- {name: MUI_Camera, children: [{name: Shown}, {name: Closed, active: false}]}");
    Object& crosshair = Stage("- {name: Crosshair}");
    Step();
    TestingHelper& tools = *TestingHelper::instance;

    tools.HideCrosshair(true);
    EXPECT_FALSE(crosshair.IsActiveSelf());
    tools.HideCrosshair(false);
    EXPECT_TRUE(crosshair.IsActiveSelf());
    // This time something else hid the crosshair. Ending a hide that was never begun must leave it
    // hidden.
    crosshair.SetActive(false);
    tools.HideCrosshair(false);
    EXPECT_FALSE(crosshair.IsActiveSelf());

    tools.HideUI(true);
    // The second call finds everything hidden already and must not overwrite the record of what
    // the first one hid, or Shown would not come back.
    tools.HideUI(true);
    EXPECT_FALSE(Scene::Find("MUI_Camera/Shown"));
    tools.HideUI(false);
    EXPECT_TRUE(Scene::Find("MUI_Camera/Shown"));
    // Closed was inactive before the hiding, so it is not among the objects to restore.
    EXPECT_FALSE(Scene::Find("MUI_Camera/Closed"));
}

TEST(MessageBox, AnswersYesOnlyForTheQuestionJustAsked) {
    // The mechanic's portrait depends on the player's nation, so it is set before the question is
    // asked.
    Player::nation = eNation::rus;
    Object& rig = Stage("- {from: UI/Rig, children: [{from: Menus/MessageBox}]}");
    EXPECT_FALSE(MessageBox::IsOpen());
    MessageBox::ShowMechanicYesNo("Repair?");
    EXPECT_TRUE(Scene::Find("Portrait7"));
    Scene::Find("Yes")->Send("Click");
    EXPECT_FALSE(MessageBox::IsOpen());
    EXPECT_TRUE(MessageBox::yes);

    rig.Destroy();
    Step();
    // There is no box left to open, yet asking must still clear the earlier yes. Otherwise the
    // answer to the repair would be taken as consent to the sale.
    MessageBox::ShowYesNo("Sell?");
    EXPECT_FALSE(MessageBox::yes);
}

TEST(Editions, EachKeepsItsObjectOnlyWhereItsBuildIs) {
    struct Case {
        const char* build;
        BuildFlags flags;
        std::vector<std::string> kept;  // the others are hidden, or gone when they say so
    };
    const std::vector<Case> cases{
        {"free with a store", {.useIAP = true}, {"Free", "Store"}},
        {"paid with a store", {.paidGame = true, .useIAP = true}, {"Paid", "Store"}},
        {"free without a store", {}, {"Free", "NoStore"}},
    };
    for (const auto& [build, flags, kept] : cases) {
        Platform::Select(flags);
        Object& root = Stage(R"(
- name: Root
  children:
    - {name: Free, ShowWhenFreeGame: }
    - {name: Paid, ShowWhenPaidGame: {destroyIfNotShow: true}}
    - {name: Store, ShowWhenUsingInApps: }
    - {name: NoStore, ShowWhenNotUsingInApps: {destroyIfNotShow: true}}
)");
        Step();
        // The second value repeats the destroyIfNotShow of the markup above and has to be changed
        // along with it.
        for (const auto& [name, destroys] :
             {std::pair{"Free", false}, {"Paid", true}, {"Store", false}, {"NoStore", true}}) {
            const Object* object = root.Find(name);
            const bool keeps = std::ranges::count(kept, name) > 0;
            // An object that was destroyed is not found and counts as not shown; the check after
            // this one tells hidden from destroyed.
            EXPECT_EQ(object && object->IsActiveSelf(), keeps) << build << ": " << name;
            if (!keeps) {
                EXPECT_EQ(object == nullptr, destroys) << build << ": " << name;
            }
        }
        root.Destroy();
        Step();
    }
}

TEST(MessageBox, OffersGoldOnlyWhereTheBuildSellsIt) {
    for (const bool store : {true, false}) {
        Platform::Select(BuildFlags{.useIAP = store});
        Object& rig = Stage("- {from: UI/Rig, children: [{from: Menus/MessageBox}]}");
        Step();
        MessageBox::ShowGoldInApp("Too little gold");
        // Only what is shown is found.
        EXPECT_EQ(Scene::Find("Offer") != nullptr, store);
        EXPECT_EQ(Scene::Find("OK") != nullptr, !store);
        rig.Destroy();
        Step();
    }
}

}  // namespace

}  // namespace dovrask
