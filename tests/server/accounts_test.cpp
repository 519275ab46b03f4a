/*
 * Runs a real server process and checks its account requests from outside: registration, login,
 * waiting after failures, password changes and resets, product grants, codes, deletion and the
 * log. Requests go through the fixture's helpers, and replies are read as tagged text or reduced
 * to their error key. Most tests change something and then log in again, because the login reply
 * shows what the account now holds. The whole set is repeated for each kind of store that
 * EveryStore offers.
 */
#include <chrono>
#include <fstream>
#include <thread>

#include "cloud/cloud_save_utils.h"
#include "engine/core/encoding.h"
#include "server/server_process.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// An account that the server starts with; its password is "tester".
constexpr std::string_view kTester = "tester@dovrask.test";

// GoogleTest builds a new fixture for each test, and with it a new server, so changed passwords,
// used codes and counted failures don't reach the next test.
struct AccountsTest : ServerTest {
    // The password travels as the value that Credential makes of it; a plain one is refused as a
    // bad field.
    std::string Register(std::string_view mail, std::string_view password, std::string_view newsletter = "1") {
        return server.Post("RegisterV2", {{"Mail", std::string(mail)},
                                          {"Password", Credential(password)},
                                          {"Newsletter", std::string(newsletter)},
                                          {"DeviceId", "device-1"},
                                          {"FirstLogin", "1"}});
    }
    std::string Login(std::string_view mail, std::string_view password) {
        return server.PostAs("LoginV2", mail, password, {{"DeviceId", "device-1"}});
    }
    // Gives the bare key, without the field name that a reply may add after a '#', and an empty
    // text when the reply holds no error. Comparing with a key therefore fails on a success too.
    static std::string Error(std::string_view reply) {
        const auto error = CloudSave_Utils::ParseErrorCode(reply);
        return error ? error->errorText : "";
    }

    ServerProcess server;
};

TEST_P(AccountsTest, ARegisteredAccountLogsInAndItsAddressCannotBeTakenAgain) {
    const std::string registered = Register("Pilot@Example.org", "hurricane");
    EXPECT_THAT(registered, AllOf(HasSubstr("<LOGIN_OK>"), HasSubstr("<NO_SAVE>"), HasSubstr("<NEWSLETTER=1>")));
    const std::optional<int> id = CloudSave_Utils::GetIntValueOfTag(registered, "<ACCOUNT_ID=");
    ASSERT_TRUE(id);
    EXPECT_GE(*id, 1);
    EXPECT_LE(*id, 268435455);

    // The address is written in another case than at registration and must still lead to the same
    // account id.
    const std::string login = Login("pilot@example.ORG", "hurricane");
    EXPECT_THAT(login, HasSubstr("<LOGIN_OK>"));
    EXPECT_EQ(CloudSave_Utils::GetIntValueOfTag(login, "<ACCOUNT_ID="), id);
    EXPECT_EQ(Error(Register("PILOT@example.org", "spitfire")), "tCloudErrorMailTaken");
}

TEST_P(AccountsTest, ARefusedLoginNeverSaysWhichPartWasWrong) {
    const std::string wrongPassword = Login(kTester, "guess");
    const std::string unknownAddress = Login("nobody@dovrask.test", "tester");
    EXPECT_EQ(Error(wrongPassword), "tCloudErrorLogin");
    // The whole replies are compared, not just their keys, so that no other part of the text can
    // give the difference away.
    EXPECT_EQ(wrongPassword, unknownAddress);
    // The password is right here, so the refusal comes from the access key alone.
    EXPECT_EQ(
        Error(server.Post("LoginV2", {{"Mail", std::string(kTester)}, {"Password", Credential("tester")}}, "WrongKey")),
        "tCloudErrorAccessKey");
}

TEST_P(AccountsTest, RepeatedFailuresForOneAddressMakeItWait) {
    // All five failures get the ordinary refusal; the wait applies from the next attempt.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Error(Login(kTester, "guess")), "tCloudErrorLogin");
    // The first wait is a second of the server's clock, which counts whole seconds, so it may be over at once; the
    // next guess after it counts, and doubles the wait.
    std::string refused;
    // Up to 30 tries at 100 milliseconds give the wait about three seconds to pass. The guess that
    // ends the loop is a failure itself and starts the longer wait that the next check relies on.
    for (int tries = 0; (refused = Error(Login(kTester, "guess"))) == "tCloudErrorLoginWait" && tries < 30; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(refused, "tCloudErrorLogin");
    // Even the right password waits now, so that a guesser cannot tell it from a wrong one.
    EXPECT_EQ(Error(Login(kTester, "tester")), "tCloudErrorLoginWait");
    // Waiting belongs to the address: another one is refused in the ordinary way, and another
    // account can log in.
    EXPECT_EQ(Error(Login("nobody@dovrask.test", "x")), "tCloudErrorLogin");
    EXPECT_THAT(Login("kestrel@dovrask.test", "kestrel"), HasSubstr("<LOGIN_OK>"));
}

TEST_P(AccountsTest, TheLoginTellsWhatTheAccountHolds) {
    // A ban doesn't stop the login, it is only reported in the reply. Names are sent in Base64.
    EXPECT_THAT(Login("banned@dovrask.test", "banned"),
                AllOf(HasSubstr("<LOGIN_OK>"), HasSubstr("<BAN_INFO=Banned for unfair scores"),
                      HasSubstr("<PLAYER_NAME=" + ToBase64("Gremlin") + ">")));
    // An account without a name gets no tag at all, rather than an empty one.
    EXPECT_THAT(Login("nameless@dovrask.test", "nameless"), Not(HasSubstr("<PLAYER_NAME=")));

    // Products granted to the account come with the batch's id, and only a reset that names it clears them.
    constexpr std::string_view kQuartermaster = "quartermaster@dovrask.test";
    const std::string granted = Login(kQuartermaster, "quartermaster");
    EXPECT_EQ(CloudSave_Utils::GetValueInsideTag(granted, "ADD_SKU_ITEMS"), "sku_dovrask_remove_ads;*");
    const std::optional<std::string> batch = CloudSave_Utils::GetValueOfTag(granted, "<ADD_SKU_ITEMS_ID=");
    ASSERT_TRUE(batch);
    EXPECT_NE(*batch, "0");
    // Picks an id that is certain to differ from the granted one: "2" if that is "1", otherwise
    // "1".
    const std::string another = *batch == "1" ? "2" : "1";
    EXPECT_EQ(server.PostAs("ResetAddSkuItems", kQuartermaster, "quartermaster", {{"GrantsId", another}}), "<OK>");
    // The reset with the wrong id was answered with OK as well, so only another login shows that
    // the products are still waiting.
    EXPECT_EQ(CloudSave_Utils::GetValueOfTag(Login(kQuartermaster, "quartermaster"), "<ADD_SKU_ITEMS_ID="), batch);
    EXPECT_EQ(server.PostAs("ResetAddSkuItems", kQuartermaster, "quartermaster", {{"GrantsId", *batch}}), "<OK>");
    EXPECT_THAT(Login(kQuartermaster, "quartermaster"), Not(HasSubstr("ADD_SKU_ITEMS")));
    // Told again, as by a game killed before it heard the answer: nothing changes.
    EXPECT_EQ(server.PostAs("ResetAddSkuItems", kQuartermaster, "quartermaster", {{"GrantsId", *batch}}), "<OK>");

    EXPECT_EQ(server.PostAs("SetNewsletter", kTester, "tester", {{"Newsletter", "0"}}), "<OK>");
    EXPECT_THAT(Login(kTester, "tester"), HasSubstr("<NEWSLETTER=0>"));
}

TEST_P(AccountsTest, AChangedPasswordReplacesTheOldOne) {
    EXPECT_EQ(server.PostAs("ChangePassword", kTester, "tester", {{"NewPassword", Credential("new one")}}),
              "<CHANGE_OK>");
    // The change holds at once: the old password no longer logs in, nor does it allow a further
    // change.
    EXPECT_EQ(Error(Login(kTester, "tester")), "tCloudErrorLogin");
    EXPECT_THAT(Login(kTester, "new one"), HasSubstr("<LOGIN_OK>"));
    EXPECT_EQ(Error(server.PostAs("ChangePassword", kTester, "tester", {{"NewPassword", Credential("x")}})),
              "tCloudErrorLogin");
}

TEST_P(AccountsTest, AResetMailsAPasswordThatWorksBesideTheOldOneUntilUsed) {
    const std::filesystem::path outbox = server.Data() / "outbox";
    // An unknown address gets the same answer as a known one. That nothing was sent shows only in
    // the outbox, whose folder doesn't exist before the first mail.
    EXPECT_EQ(server.Post("SendResetPassword", {{"Mail", "nobody@dovrask.test"}, {"lang", "EN"}}),
              "<SEND_RESETPASSWORD_OK>");
    EXPECT_FALSE(std::filesystem::exists(outbox));

    EXPECT_EQ(server.Post("SendResetPassword", {{"Mail", "Tester@dovrask.test"}, {"lang", "DE"}}),
              "<SEND_RESETPASSWORD_OK>");
    ASSERT_TRUE(std::filesystem::exists(outbox));
    const std::filesystem::directory_entry mail = *std::filesystem::directory_iterator(outbox);
    std::ifstream in(mail.path());
    std::string line, password;
    std::getline(in, line);
    // The mail goes to the address as the account has it, not in the case in which it was typed.
    EXPECT_EQ(line, "To: tester@dovrask.test");
    while (std::getline(in, line)) {
        // The password stands on a line of its own, indented by four spaces.
        if (line.starts_with("    ")) password = line.substr(4);
    }
    // Stops the test if no such line was found; the logins below would otherwise run with an empty
    // password.
    ASSERT_EQ(password.size(), 10u);

    // The order matters. The old password comes first, to show that the request alone doesn't
    // replace it; logging in with the mailed one does, and after that the old one is refused.
    EXPECT_THAT(Login(kTester, "tester"), HasSubstr("<LOGIN_OK>"));
    EXPECT_THAT(Login(kTester, password), HasSubstr("<LOGIN_OK>"));
    EXPECT_EQ(Error(Login(kTester, "tester")), "tCloudErrorLogin");
    // A second request soon after sends nothing more.
    server.Post("SendResetPassword", {{"Mail", std::string(kTester)}, {"lang", "EN"}});
    // A default directory iterator is the end, so the distance is the number of mails.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outbox), {}), 1);
}

TEST_P(AccountsTest, ACodeGrantsItsProductOncePerAccount) {
    const auto redeem = [&](std::string_view mail, std::string_view password, std::string_view code) {
        return server.PostAs("RedeemCode", mail, password, {{"Code", std::string(code)}});
    };
    // Codes ignore case, so the upper-case spelling below counts as the same code and is already
    // used.
    EXPECT_EQ(redeem(kTester, "tester", "goldrush"), "<OK><SKU=sku_dovrask_gold_200>");
    EXPECT_EQ(Error(redeem(kTester, "tester", "GOLDRUSH")), "tCloudErrorCodeUsed");
    EXPECT_EQ(Error(redeem(kTester, "tester", "TINRUSH")), "tCloudErrorCodeUnknown");
    // A code is used up for one account, not for everyone.
    EXPECT_EQ(redeem("sokol@dovrask.test", "sokol", "GOLDRUSH"), "<OK><SKU=sku_dovrask_gold_200>");
}

TEST_P(AccountsTest, ADeletedAccountTakesItsSavesAndCampaignsAlong) {
    // Counts the published campaigns of all authors, with each filter left open.
    const auto total = [&] {
        return CloudSave_Utils::GetIntValueOfTag(server.Post("GetGameSavesListV2", {{"Nation", "-1"},
                                                                                    {"Difficulty", "0"},
                                                                                    {"Author", ""},
                                                                                    {"SortByType", "0"},
                                                                                    {"StartIndex", "0"},
                                                                                    {"MaxCount", "10"},
                                                                                    {"TopId", "0"}}),
                                                 "<TOTAL_COUNT=");
    };
    const std::optional<int> before = total();
    // A wrong password must delete nothing. If it did, the correct request after it would fail.
    EXPECT_EQ(Error(server.PostAs("DeleteAccount", "kestrel@dovrask.test", "wrong")), "tCloudErrorLogin");
    EXPECT_EQ(server.PostAs("DeleteAccount", "kestrel@dovrask.test", "kestrel"), "<OK>");
    // Two of the listed campaigns belonged to this account.
    EXPECT_EQ(total(), *before - 2);
    EXPECT_EQ(Error(Login("kestrel@dovrask.test", "kestrel")), "tCloudErrorLogin");
    // The address is free again, and the new account doesn't inherit the old save.
    EXPECT_THAT(Register("kestrel@dovrask.test", "kestrel"), HasSubstr("<NO_SAVE>"));
}

TEST_P(AccountsTest, BadFieldsAreRefusedWithAKeyAndChangeNothing) {
    const std::string credential = Credential("tester");
    // Where a row sends the credential, it is the right one, so the refusal must come from the
    // field at fault: one missing, one not in the form of a credential, or a value out of range.
    // The last row names an action that the server doesn't have.
    const std::vector<std::pair<std::string, HttpFields>> faults = {
        {"LoginV2", {{"Mail", std::string(kTester)}}},
        {"LoginV2", {{"Mail", std::string(kTester)}, {"Password", "TESTER"}}},
        {"RegisterV2", {{"Mail", "no address"}, {"Password", credential}, {"Newsletter", "1"}}},
        {"RegisterV2", {{"Mail", "new@dovrask.test"}, {"Password", credential}, {"Newsletter", "yes"}}},
        {"SetNewsletter", {{"Mail", std::string(kTester)}, {"Password", credential}, {"Newsletter", "2"}}},
        {"ChangePassword", {{"Mail", std::string(kTester)}, {"Password", credential}, {"NewPassword", "short"}}},
        {"StoreGameSaveV2", {{"Mail", std::string(kTester)}, {"Password", credential}, {"DataMD5_gameplay", "x"}}},
        {"Multi_ChangePlayerName", {{"Mail", std::string(kTester)}, {"Password", credential}, {"PlayerName", " "}}},
        {"ResetAddSkuItems", {{"Mail", std::string(kTester)}, {"Password", credential}, {"GrantsId", "-1"}}},
        {"TakeOff", {}},
    };
    for (const auto& [action, fields] : faults) {
        EXPECT_EQ(Error(server.Post(action, fields)), "tCloudErrorBadRequest") << action;
    }
    // The refused requests would have altered the newsletter, the save or the name of this
    // account, so one login shows that all three are as before.
    const std::string login = Login(kTester, "tester");
    EXPECT_THAT(login, AllOf(HasSubstr("<NEWSLETTER=1>"), HasSubstr("<NO_SAVE>"), HasSubstr(ToBase64("Tester"))));
    // Neither of the refused registrations has left an account behind.
    EXPECT_EQ(Error(Login("new@dovrask.test", "tester")), "tCloudErrorLogin");
}

TEST_P(AccountsTest, TheLogNamesEachRequestButNoSecret) {
    Login(kTester, "tester");
    Login(kTester, "wrong");
    // The checksum matches the data, so the save is accepted and its text really passes through
    // the server before the log is searched for it.
    server.PostAs("StoreGameSaveV2", kTester, "tester",
                  {{"DataMD5_gameplay", server.Checksum("secret career")}, {"SaveData_gameplay", "secret career"}});
    const std::string log = server.Log();
    // The account appears by its number, and a refusal by its key.
    EXPECT_THAT(log, AllOf(HasSubstr("LoginV2 account=1000001 status=200 ms="), HasSubstr("refused=tCloudErrorLogin"),
                           HasSubstr("StoreGameSaveV2 account=1000001 status=200")));
    // The mail address counts as a secret too, as do the credential of a failed login and the
    // access key that comes with the requests.
    for (const std::string& secret : {std::string(kTester), Credential("tester"), Credential("wrong"),
                                      std::string(ServerProcess::kAccessKey), std::string("secret career")}) {
        EXPECT_THAT(log, Not(HasSubstr(secret)));
    }
}

// Without this line the TEST_P bodies above would have no parameter to run with.
INSTANTIATE_TEST_SUITE_P(Stores, AccountsTest, EveryStore(), StoreName);

}  // namespace
}  // namespace dovrask
