/*
 * Sends the cloud save's requests to a real server process and checks both the answer and what it
 * leaves in the session. A test makes a request with Make, fills it with InitParams and runs it
 * with Send, which steps frames until the listener hears the end. Session state is static and is
 * not filled in by the requests alone: LogIn, or the test, copies the address, credential and
 * saves into it, and later requests rely on them. The last two tests need no server and feed reply
 * text straight to the parsing functions.
 */
#include "cloud/cloud_save_config.h"
#include "cloud/cloud_save_requests.h"
#include "cloud/cloud_save_user_session.h"
#include "cloud/cloud_save_utils.h"
#include "engine/scene/object.h"
#include "foundation/platform/deployment.h"
#include "server/server_process.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using Session = CloudSave_UserSession;

constexpr std::string_view kTester = "tester@dovrask.test";

/// Hears one request, and keeps what it was told.
struct Listener final : CloudSave_CoroutineCallback {
    void OnStartCoroutine(CloudSave_ServerCoroutine&) override { ++starts; }
    void OnEndCoroutine(CloudSave_ServerCoroutine&) override { ++ends; }
    // Warnings and plain notes are kept apart, so a test can tell a refusal from ordinary
    // progress.
    void InfoMessage(std::string_view text, bool warning) override { (warning ? warnings : notes).emplace_back(text); }
    void InfoMessage(std::string_view first, std::string_view second, bool warning) override {
        // The two parts become one entry joined by a space, so a message counts once however it
        // was given.
        InfoMessage(fmt::format("{} {}", first, second), warning);
    }

    int starts = 0, ends = 0;
    std::vector<std::string> notes, warnings;
};

struct RequestsTest : testing::Test {
    RequestsTest() {
        Deployment::Settings().serverUrl = server.Url("/Game/Server.php");
        Deployment::Settings().accessKey = ServerProcess::kAccessKey;
        Deployment::Settings().checksumSalt = ServerProcess::kSalt;
        // The session is static and could still hold another test's account; each test here starts
        // logged out.
        Session::clearUserAndSession();
    }

    template <class T>
    T& Make() {
        // The request keeps a pointer to the fixture's listener, which is reset in place by Send
        // and so stays at the same address.
        return CloudSave_ServerCoroutine::Instantiate<T>(&listener);
    }

    /// Runs it to its end, as a screen would.
    bool Send(CloudSave_ServerCoroutine& request) {
        // Forgets earlier requests, or the loop below would see an old end and stop before this
        // one had run.
        listener = {};
        // The inner call makes the routine and the outer one starts it on the request.
        request.Run(request.Run());
        // Real time, not the game's clock, because the server is a separate process that takes
        // real time to answer. After 20 seconds the loop stops and the check below fails with no
        // end counted.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (listener.ends == 0 && std::chrono::steady_clock::now() < until) Step();
        EXPECT_EQ(listener.ends, 1);
        return request.GetResult();
    }

    // Does by hand what follows a successful login: remembers the address and credential that
    // later requests send, and takes over the saves if they were loaded. After a refusal it
    // returns before touching any of these. The local saves let the server leave out texts it
    // needn't send again.
    bool LogIn(std::string_view mail, std::string_view password, const CloudSave_Saves& local = {}) {
        auto& login = Make<CloudSave_ServerCoroutine_Login>();
        login.InitParams(false, mail, Credential(password), false, local);
        if (!Send(login)) return false;
        Session::logged_email = mail;
        Session::logged_password = Credential(password);
        if (login.GetLoadSaveResult()) Session::cloudSaves.Copy(login.GetLoadedSaves());
        return true;
    }

    ServerProcess server;
    Listener listener;
};

TEST_F(RequestsTest, ARegisteredAccountKeepsItsSavesAndTheLoginSendsOnlyWhatChanged) {
    auto& registration = Make<CloudSave_ServerCoroutine_Login>();
    // The first flag asks for a new account instead of a login, and the last one carries the
    // newsletter choice, checked below.
    registration.InitParams(true, "pilot@x.io", Credential("abcd"), true, {});
    ASSERT_TRUE(Send(registration));
    EXPECT_EQ(listener.notes, std::vector<std::string>{"tCloudInformationSend"});
    EXPECT_TRUE(registration.GetLoadSaveResult());
    // An account with no saves still counts as loaded: the result is true and the list is empty.
    EXPECT_EQ(registration.GetLoadedSaves().GetSavesCount(), 0);
    EXPECT_GT(Session::logged_account_id, 0u);
    EXPECT_TRUE(Session::newsletter_agree);
    Session::logged_email = "pilot@x.io";
    Session::logged_password = Credential("abcd");

    CloudSave_Saves local;
    // The text imitates an error tag and holds quotes, an umlaut and a line break. It must come
    // back unchanged and not be taken for a refusal by the server.
    local.AddSave("gameplay", "career <ERROR=tNo> = \"Jäger\"\n");
    local.AddSave("Custom_5", "5|3|EN#EN#Ruhr", {{"active", "0"}, {"title", ToBase64("EN#EN#Ruhr")}});
    auto& upload = Make<CloudSave_ServerCoroutine_StoreGameSave>();
    upload.InitParams(local);
    ASSERT_TRUE(Send(upload)) << testing::PrintToString(listener.warnings);

    auto& download = Make<CloudSave_ServerCoroutine_LoadGameSave>();
    ASSERT_TRUE(Send(download));
    const CloudSave_Saves& cloud = download.GetResultLoadedSaves();
    ASSERT_EQ(cloud.GetSavesCount(), 2);
    EXPECT_EQ(cloud.GetSave("gameplay"), local.GetSave("gameplay"));
    // A superset, because the server may add properties of its own. The name is looked up in lower
    // case although it was stored with a capital.
    EXPECT_THAT(cloud.GetSaveProperties("custom_5"), testing::IsSupersetOf(local.GetSaveProperties("Custom_5")));

    // The server leaves out the text that the login's checksum shows we hold; the saves still come out whole.
    local.AddSave("gameplay", "a newer career");
    Session::clearUser();
    ASSERT_TRUE(LogIn("pilot@x.io", "abcd", local));
    EXPECT_EQ(Session::cloudSaves.GetSave("Custom_5"), local.GetSave("Custom_5"));
    // The login yields the server's older career, not the newer local one; a checksum that differs
    // makes the server send its own text.
    EXPECT_EQ(Session::cloudSaves.GetSave("gameplay"), cloud.GetSave("gameplay"));
}

TEST_F(RequestsTest, RefusalsAndBrokenConnectionsAreToldAndChangeNothing) {
    // A recognisable id set beforehand: the refused login has to leave it alone.
    Session::logged_account_id = 77;
    auto& login = Make<CloudSave_ServerCoroutine_Login>();
    login.InitParams(false, kTester, Credential("wrong"), false, {});
    EXPECT_FALSE(Send(login));
    EXPECT_THAT(listener.warnings, ElementsAre(HasSubstr("<ERROR=tCloudErrorLogin")));
    EXPECT_EQ(Session::logged_account_id, 77u);

    // Logged out: nothing is sent and nothing said.
    EXPECT_FALSE(Send(Make<CloudSave_ServerCoroutine_StoreGameSave>()));
    // Send has already checked that the request ended once, so even a request that does nothing
    // must report its end.
    EXPECT_TRUE(listener.notes.empty() && listener.warnings.empty());

    // An empty address and a page that the running server doesn't have lead to the same message
    // for the player.
    for (const std::string& address : {std::string(), server.Url("/Nowhere.php")}) {
        Deployment::Settings().serverUrl = address;
        auto& again = Make<CloudSave_ServerCoroutine_Login>();
        again.InitParams(false, kTester, Credential("tester"), false, {});
        ExpectError("the server can't be reached");
        EXPECT_FALSE(Send(again)) << address;
        EXPECT_EQ(listener.warnings, std::vector<std::string>{"tCloudServerCantBeReached"}) << address;
    }
    // Neither the credential nor the access key may turn up in the log, even after failed
    // connections, when an error message could easily quote the request.
    EXPECT_FALSE(HasLogged(Credential("tester")));
    EXPECT_FALSE(HasLogged(ServerProcess::kAccessKey));
}

TEST_F(RequestsTest, AServerWithAnotherCertificateIsToldApartAndGetsNothing) {
    // A second server with a data folder of its own, and so with another certificate than the
    // first.
    const ServerProcess impostor({"--no-seed"}, server.Data().parent_path() / "impostor");
    // The game is told to accept the first server's certificate while its address leads to the
    // second.
    Http::Trust(server.Data() / "certificate.pem");
    Deployment::Settings().serverUrl = impostor.Url("/Game/Server.php");
    auto& login = Make<CloudSave_ServerCoroutine_Login>();
    login.InitParams(false, kTester, Credential("tester"), false, {});
    ExpectError("not the one the game trusts");
    EXPECT_FALSE(Send(login));
    EXPECT_EQ(listener.warnings, std::vector<std::string>{"tCloudServerNotTrusted"});
    // The connection is refused before the request goes out, so the login never shows up in the
    // other server's log.
    EXPECT_EQ(impostor.Log().find("LoginV2"), std::string::npos);
    EXPECT_EQ(Session::logged_account_id, 0u);
}

TEST_F(RequestsTest, TheAccountIsLookedAfter) {
    ASSERT_TRUE(LogIn(kTester, "tester"));
    EXPECT_EQ(Session::logged_player_name, "Tester");

    auto& code = Make<CloudSave_ServerCoroutine_RedeemCode>();
    code.InitParams("GOLDRUSH");
    ASSERT_TRUE(Send(code));
    EXPECT_EQ(code.GetResultSku(), "sku_dovrask_gold_200");

    auto& newsletter = Make<CloudSave_ServerCoroutine_SetNewsletter>();
    newsletter.InitParams(false);
    EXPECT_TRUE(Send(newsletter));

    auto& change = Make<CloudSave_ServerCoroutine_ChangePassword>();
    change.InitParams(Credential("tester"), Credential("pilot"));
    ASSERT_TRUE(Send(change));
    Session::clearUser();
    // After the change the old password is refused and the new one works. The fresh login also
    // brings the newsletter choice back from the server, which shows that it was stored there.
    EXPECT_FALSE(LogIn(kTester, "tester"));
    ASSERT_TRUE(LogIn(kTester, "pilot"));
    EXPECT_FALSE(Session::newsletter_agree);

    auto& reset = Make<CloudSave_ServerCoroutine_SendResetPassword>();
    reset.InitParams(kTester);
    // Asking for a reset leaves the present password in force: the deletion below still accepts
    // it.
    EXPECT_TRUE(Send(reset));

    auto& deletion = Make<CloudSave_ServerCoroutine_DeleteAccount>();
    // The old password must not delete the account. The same request is then filled in again and
    // run a second time, which works because InitParams replaces the earlier credential.
    deletion.InitParams(Credential("tester"));
    EXPECT_FALSE(Send(deletion));
    deletion.InitParams(Credential("pilot"));
    EXPECT_TRUE(Send(deletion));
    EXPECT_FALSE(LogIn(kTester, "pilot"));
}

TEST(CloudLoginReply, ATagThatCannotBeReadLeavesItsFieldAndTheOthersAreStillRead) {
    // Starting values that show which fields a reply leaves alone. The name isn't valid base64 and
    // the delay is no number, so both stay, and the ban info stays because its tag is absent. The
    // tags after the bad ones are still read, and a 2 counts as true for the login flag.
    Session::logged_player_name = "Kestrel";
    Session::minimumDelayBetweenSavesInMinutes = 3;
    Session::logged_ban_info = "earlier";
    CloudSave_ServerCoroutine_Login::ReadAccountTags(
        "<LOGIN_OK><PLAYER_NAME=not base64!><MIN_SAVE_DELAY=soon><EVERY_ENTER_LOGINS=2><ACCOUNT_ID=17>"
        "<NEWSLETTER=0><ADD_SKU_ITEMS>sku_a;*</ADD_SKU_ITEMS>");
    EXPECT_EQ(Session::logged_player_name, "Kestrel");
    EXPECT_EQ(Session::minimumDelayBetweenSavesInMinutes, 3);
    EXPECT_TRUE(Session::everyCloudEnterLoginsToServer);
    EXPECT_EQ(Session::logged_account_id, 17u);
    EXPECT_EQ(Session::add_sku_items, "sku_a;*");
    EXPECT_EQ(Session::logged_ban_info, "earlier");
}

// Builds a save the way the server sends it: name, checksum of the text, optional properties, then
// the text. The header has to begin with its own space, as in " active=1", or it would run into
// the checksum. The salt must be set before the call, because the checksum depends on it.
std::string Block(std::string_view name, std::string_view text, std::string_view header = "") {
    return fmt::format("<##SAVE_{}={}{}>{}</##SAVE>", name, CloudSave_Utils::MD5_encryptWithSalt(text), header, text);
}

TEST(CloudEnvelope, OnlyTheSavesThemselvesAreRead) {
    Deployment::Settings().checksumSalt = ServerProcess::kSalt;
    CloudSave_Saves saves;
    // A player's campaign may hold any markup; it must not pass for the server's.
    const std::string forged = "<NO_SAVE><ACCOUNT_ID=9><ADD_SKU_ITEMS>sku_x</ADD_SKU_ITEMS><LOGIN_OK>";
    // The word between the two blocks belongs to neither save and must be passed over.
    const std::string reply = Block("gameplay", "career") + "between" + Block("Custom_5", forged, " active=1 t=QQ==");
    ASSERT_TRUE(CloudSave_ServerCoroutine_LoadGameSave::ParseSavesFromServer(reply, nullptr, saves));
    ASSERT_EQ(saves.GetSavesCount(), 2);
    // The forged text comes back whole, and the no-save marker inside it has no effect because it
    // lies within a save.
    EXPECT_EQ(saves.GetSave("custom_5"), forged);
    EXPECT_THAT(saves.GetSaveProperties(1), ElementsAre(Pair("active", "1"), Pair("t", "QQ==")));
    EXPECT_EQ(CloudSave_Utils::OutsideSaveData(reply).find("ACCOUNT_ID"), std::string::npos);
    // When a save is never closed, everything after its opening tag is dropped, so a reply cut
    // short can't expose the player's text as tags.
    EXPECT_EQ(CloudSave_Utils::OutsideSaveData("<LOGIN_OK><##SAVE_a=b>cut <ACCOUNT_ID=9>"), "<LOGIN_OK><##SAVE_a=b>");

    // The right checksum in capitals is refused: the comparison is exact about case.
    const std::string upper = ToUpper(CloudSave_Utils::MD5_encryptWithSalt("career"));
    ExpectError("Invalid md5 of loaded save");
    EXPECT_FALSE(CloudSave_ServerCoroutine_LoadGameSave::ParseSavesFromServer(
        "<##SAVE_gameplay=" + upper + ">career</##SAVE>", nullptr, saves));
    // An empty save is refused even though its checksum matches its text.
    EXPECT_FALSE(CloudSave_ServerCoroutine_LoadGameSave::ParseSavesFromServer(Block("gameplay", ""), nullptr, saves));
    // Outside a save the marker does count. It wins over the two valid blocks behind it, the
    // result is true, and the list that held saves from before is emptied.
    EXPECT_TRUE(CloudSave_ServerCoroutine_LoadGameSave::ParseSavesFromServer("<NO_SAVE>" + reply, nullptr, saves));
    EXPECT_EQ(saves.GetSavesCount(), 0);
}

}  // namespace

}  // namespace dovrask
