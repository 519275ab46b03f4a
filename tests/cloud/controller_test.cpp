/*
 * Runs the cloud save controller through a player's session: logging in behind the menu,
 * registering through the terms screen, giving up on a slow server and deciding when a changed
 * career may be uploaded. The fixture starts a real server process and points the deployment
 * settings at it, while the tests step frames by hand and set the clock. Controller and session
 * keep static state, so the checks read results there, from the menu's status line or from the
 * server itself. Stored preferences and the clock have to be in place before the controller is
 * asked for its first entry.
 */
#include <thread>

#include "cloud/cloud_save_controller.h"
#include "cloud/cloud_save_game.h"
#include "cloud/cloud_save_store_login.h"
#include "cloud/cloud_save_user_session.h"
#include "engine/platform/clock.h"
#include "engine/scene/object.h"
#include "engine/text/text_mesh.h"
#include "foundation/language/trl.h"
#include "foundation/platform/deployment.h"
#include "server/server_process.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using Session = CloudSave_UserSession;
using Store = CloudSave_StoreLogin;

// The server process knows this account from the start, so no test here registers it first.
constexpr std::string_view kTester = "tester@dovrask.test";

/// A player who has been away from the game for a while, with the main menu's status line.
struct ControllerTest : testing::Test {
    // The server member is built before the body runs, which is why its address can be asked for
    // at once.
    explicit ControllerTest(std::vector<std::string> serverOptions = {}) : server(std::move(serverOptions)) {
        Deployment::Settings().serverUrl = server.Url("/Game/Server.php");
        Deployment::Settings().accessKey = ServerProcess::kAccessKey;
        Deployment::Settings().checksumSalt = ServerProcess::kSalt;
        Trl::SetLanguage("EN");
        Clock::Set({2026, 5, 2, 12});
        // Together with the clock above, this puts the first start 27 hours back, on the previous
        // day. The first-day rule, which goes to the menu without a login, therefore doesn't
        // apply.
        Store::SetString(Store::prefsKeyFirstTime, "2026-05-01T09:00:00");
        Stage(R"(
- {name: Adapter, CloudSave_Game: }
- name: MUI_Camera
  children:
  - name: MENU
    children: [{name: Anchor lower left, children: [{name: Cloud_Status_Text, TextMesh: }]}]
- {name: Controller, CloudSave_Controller: })")
            .Persist();
        // Has to survive the scene load in LogInAtStart, since StatusLine looks the camera up by
        // name afterwards and uses the result without a null check.
        Scene::Find("MUI_Camera")->Persist();
        controller = CloudSave_Controller::Existing();
    }

    // Stores the login before the controller's first entry, which reads it. The entry returns true
    // for the menu while the login is still running, and the status line says so one frame after
    // the new scene is loaded. It returns void because ASSERT_TRUE leaves a function by a plain
    // return.
    void LogInAtStart() {
        Store::SetString(Store::prefsKeyEmail, kTester);
        Store::SetString(Store::prefsKeyPassword, Credential("tester"));
        ASSERT_TRUE(controller->FirstEntryGoesToMenu());
        EXPECT_TRUE(CloudSave_Controller::IsLoggingIn());
        Scene::Load("FullScreenPass");
        Step();
        EXPECT_THAT(StatusLine(), testing::StartsWith("Not logged in"));
    }

    /// Frames as fast as the real ones, so that the time-outs see the server as it is.
    static void WaitWhile(const std::function<bool()>& busy) {
        // Gives up after 1200 frames of at least 16 ms, a little over 19 seconds, and doesn't
        // report it. The caller has to check the state it waited for.
        for (int frame = 0; busy() && frame < 60 * 20; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            Step();
        }
    }

    static std::string StatusLine() {
        return Scene::Find("MUI_Camera")->Find("MENU/Anchor lower left/Cloud_Status_Text")->Get<TextMesh>()->text;
    }

    ServerProcess server;
    CloudSave_Controller* controller = nullptr;
};

TEST_F(ControllerTest, AStoredLoginLogsInBehindTheMenuAndSendsTheCareerUp) {
    LogInAtStart();
    WaitWhile([] { return CloudSave_Controller::IsLoggingIn(); });
    ASSERT_TRUE(Session::IsLoggedIn());
    EXPECT_EQ(Session::logged_account_id, 1000001u);

    // The account held nothing, so the career went up at once.
    WaitWhile([] { return !Session::cloudSaveReceived || Session::cloudSaves.GetSavesCount() == 0; });
    // The server answered and the career is up by now, so the line has changed from the "Not
    // logged in" that LogInAtStart saw.
    EXPECT_EQ(StatusLine(), fmt::format("Logged in as {}", kTester));
    // Asks the server directly with a request of its own, so the check covers what was stored
    // there and not what the session believes it sent.
    const std::vector<EnvelopeSave> cloud = ReadEnvelope(server.PostAs("LoadGameSaveV2", kTester, "tester"));
    ASSERT_FALSE(cloud.empty());
    EXPECT_EQ(cloud[0].name, "gameplay");
    EXPECT_EQ(cloud[0].text, CloudSave_GameInterface::instance->ExportGameSaves().GetSave("gameplay"));
}

TEST(CloudScreens, ARegistrationKeepsTheAccountThatTheServerMadeThroughTheReturnToTheForm) {
    ServerProcess server;
    Deployment::Settings().serverUrl = server.Url("/Game/Server.php");
    Deployment::Settings().accessKey = ServerProcess::kAccessKey;
    Deployment::Settings().checksumSalt = ServerProcess::kSalt;
    // The stored address differs from the one registered below, so a login with the old data
    // couldn't pass for the new account.
    Store::SetString(Store::prefsKeyEmail, "someone@x.io");
    Store::SetInt(Store::prefsKeyNoAutologinNextTime, 1);
    Stage(R"(
- {name: Adapter, CloudSave_Game: }
- {name: Login, active: false, CloudSave_Screen_Login: {loginButtonText: Label}, children: [{name: Label, TextMesh: }]}
- {name: Terms, active: false, CloudSave_Screen_TermsOfUse: }
- {name: Account, active: false, CloudSave_Screen_Menu: }
- {name: Controller, CloudSave_Controller: {loginScreen: /Login, termsOfUseScreen: /Terms, menuScreen: /Account}})");
    CloudSave_Controller& controller = *CloudSave_Controller::Existing();
    // The terms screen receives the address, the credential and the newsletter choice, and sends
    // the registration when Yes is clicked. The final true comes back as newsletter_agree.
    controller.ShowTermsOfUseScreen("new@x.io", Credential("abcd"), true);
    Scene::Find("Terms")->Get<CloudSave_Screen_TermsOfUse>()->OnClickYes();
    ControllerTest::WaitWhile([] { return !Session::IsLoggedIn(); });

    ASSERT_TRUE(Session::IsLoggedIn());
    EXPECT_NE(Session::logged_account_id, 0u);
    EXPECT_TRUE(Session::newsletter_agree);
    // Logs in once more past the game: the server must name the same account id that the session
    // kept, which shows that the id belongs to the new address.
    EXPECT_THAT(server.PostAs("LoginV2", "new@x.io", "abcd"),
                testing::HasSubstr(fmt::format("<ACCOUNT_ID={}>", Session::logged_account_id)));
    EXPECT_EQ(Store::GetString(Store::prefsKeyPassword), Credential("abcd"));
}

TEST(CloudController, TheFirstDayGoesStraightToTheMenuAndABadFirstDateIsWrittenAnew) {
    Stage("[{name: Adapter, CloudSave_Game: }, {name: Controller, CloudSave_Controller: }]");
    Clock::Set({2026, 5, 2, 12});
    // This can't be read as a date. The controller treats the start as the first and writes the
    // clock's time in its place.
    Store::SetString(Store::prefsKeyFirstTime, "yesterday");
    EXPECT_TRUE(CloudSave_Controller::Existing()->FirstEntryGoesToMenu());
    EXPECT_EQ(Store::GetString(Store::prefsKeyFirstTime), "2026-05-02T12:00:00");
    EXPECT_FALSE(CloudSave_Controller::IsLoggingIn());
    EXPECT_FALSE(CloudSave_Controller::WillOpenCloudStorageScene());
    // Twenty hours after the date just written, on the next day, the account scene is due. A full
    // 24 hours needn't pass.
    Clock::Set({2026, 5, 3, 8});
    EXPECT_TRUE(CloudSave_Controller::WillOpenCloudStorageScene());
}

// The same fixture with a server told to be slow, so that the login is still unanswered when the
// controller's own time limit runs out.
struct SlowServerTest : ControllerTest {
    SlowServerTest() : ControllerTest({"--slow", "20"}) {}
};

TEST_F(SlowServerTest, ALoginThatTakesTooLongIsGivenUpAndSaysSo) {
    LogInAtStart();
    // The limit lies between the two checks: still waiting after about 9.5 seconds, given up after
    // about 10.5.
    StepSeconds(9.5f);
    EXPECT_TRUE(CloudSave_Controller::IsLoggingIn());
    StepSeconds(1);
    EXPECT_FALSE(CloudSave_Controller::IsLoggingIn());
    EXPECT_EQ(StatusLine(),
              "Cloud save: The login took too long and was given up. Your career is safe on this device.");
    EXPECT_FALSE(Session::IsLoggedIn());
}

TEST(CloudScreens, AHiddenAddressShowsABulletForEachCharacterBeforeItsAt) {
    for (const auto& [email, shown] : std::vector<std::pair<std::string, std::string>>{
             {"pilot@x.io", "•••••@x.io"}, {"jäger@x.de", "•••••@x.de"}, {"@x.io", "@x.io"}, {"nobody", "nobody"}}) {
        // Characters are counted, not bytes: the ä takes two bytes in UTF-8, yet jäger gets five
        // bullets. With nothing before the at sign, or no at sign, the text is unchanged.
        EXPECT_EQ(CloudSave_Screen_Menu::MaskedEmail(email), shown) << email;
    }
}

/// Whether an upload is on its way; each request is an object named after it.
int Uploads() {
    // Counts requests of any kind that still exist, including one that a newer request has
    // replaced.
    return static_cast<int>(Scene::FindAll<CloudSave_ServerCoroutine>().size());
}

TEST(CloudController, UploadsWaitForTheServersDelayUnlessTheCareerAskedAndNeverRunInTheAccountScene) {
    Stage("[{name: Adapter, CloudSave_Game: }, {name: Controller, CloudSave_Controller: }]");
    CloudSave_Controller& controller = *CloudSave_Controller::Existing();
    // Fills in the session by hand, as uploads are sent for a logged-in player. No server is
    // running, so those sent end quickly with the expected error.
    Session::logged_email = kTester;
    Session::logged_password = Credential("tester");
    ExpectError("the server can't be reached");
    // Counts straight after the call, before any frame runs. The three steps then let the failed
    // request end, so the next attempt starts from none.
    const auto attempt = [] {
        CloudSave_Controller::TrySendChangedLocalSave();
        const int sent = Uploads();
        Step(3);
        return sent;
    };
    Clock::Set({2026, 5, 2, 12});
    EXPECT_EQ(attempt(), 1);
    // Fifty seconds after the first upload is too soon, and 61 seconds is enough. The refused
    // attempt doesn't restart the wait, or the one at 12:01:01 would come just 11 seconds after
    // it.
    Clock::Set({2026, 5, 2, 12, 0, 50});
    EXPECT_EQ(attempt(), 0);
    Clock::Set({2026, 5, 2, 12, 1, 1});
    EXPECT_EQ(attempt(), 1);
    // The clock hasn't moved since the last upload; clearing the send time is enough to let
    // another go at once.
    CloudSave_Controller::ResetLastSendTime();
    EXPECT_EQ(attempt(), 1);

    // An upload that a newer one replaced is cleared away too when it ends.
    CloudSave_Controller::TrySendDeletedSave();
    // Both calls start a request at the same moment, so sending a deletion ignores the delay.
    CloudSave_Controller::TrySendDeletedSave();
    EXPECT_EQ(Uploads(), 2);
    Step(3);
    EXPECT_EQ(Uploads(), 0);

    // Having a login screen marks the controller as the account scene's, even though the screen is
    // inactive. Uploads then stay away although the send time has just been cleared.
    controller.loginScreen =
        Stage("[{name: Login, active: false, CloudSave_Screen_Login: }]").Get<CloudSave_Screen_Login>();
    CloudSave_Controller::ResetLastSendTime();
    EXPECT_EQ(attempt(), 0);
}

TEST(CloudController, AnUploadKeepsThePropertiesThatOnlyTheServerGives) {
    Stage("[{name: Controller, CloudSave_Controller: }]");
    Session::cloudSaves.AddSave("Custom_5", "old", {{"title", "QQ=="}, {"rating_avrg", "4.50"}});
    CloudSave_Saves sent;
    sent.AddSave("custom_5", "new", {{"title", "Qg=="}});
    // Merges what was sent into the session's copy, matching names whatever their case. The text
    // and title come from the upload, while the rating, which the upload doesn't carry, is kept
    // from the old copy.
    CloudSave_Controller::Existing()->OnSendSaveToCloud(nullptr, sent);
    EXPECT_THAT(Session::cloudSaves.GetSaveProperties("Custom_5"),
                testing::ElementsAre(testing::Pair("title", "Qg=="), testing::Pair("rating_avrg", "4.50")));
    EXPECT_EQ(Session::cloudSaves.GetSave("Custom_5"), "new");
}

}  // namespace

}  // namespace dovrask
