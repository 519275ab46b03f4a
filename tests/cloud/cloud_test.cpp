/*
 * Tests the parts of the cloud save that need no server: scanning replies, tidying addresses, the
 * list of saves, account codes, the stored password, the device's id and the labels that translate
 * themselves. Most checks call static functions and look at the result. The password and device
 * tests go through Preferences, which is where those values live between calls.
 */
#include "cloud/cloud_save_store_login.h"
#include "cloud/cloud_save_translate.h"
#include "cloud/cloud_save_user_session.h"
#include "cloud/cloud_save_utils.h"
#include "engine/text/text_mesh.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using Utils = CloudSave_Utils;

TEST(CloudUtils, RepliesAreScanned) {
    // One reply with the awkward forms together: a space before a number, a tag with no value, a
    // third S that is never closed, and an error with an extra code after the hash sign.
    const std::string reply = "<ID= 17><DELAY=><S>a</S>-<S>b</S><S>c<ERROR=tFull#7>";
    EXPECT_EQ(Utils::GetIntValueOfTag(reply, "<ID="), 17);
    EXPECT_FALSE(Utils::GetIntValueOfTag(reply, "<DELAY="));
    // The unclosed third value, c, is left out instead of running on to the end of the reply.
    EXPECT_THAT(Utils::GetValuesInsideTags(reply, "S"), testing::ElementsAre("a", "b"));
    EXPECT_EQ(Utils::ParseErrorCode(reply)->errorText, "tFull");
    EXPECT_EQ(Utils::ParseErrorCode(reply)->errorExtCode, "7");
    EXPECT_FALSE(Utils::ParseErrorCode("<OK>"));
    // A pair is split at its first equals sign, so b keeps "2=3". Spaces round keys and values are
    // trimmed, the empty piece between two commas is skipped, and a key with no equals sign gets
    // an empty value.
    EXPECT_EQ(Utils::ParseKeysAssignedValues(" a = 1 ,b=2=3,,c", ','),
              (StringMap<std::string>{{"a", "1"}, {"b", "2=3"}, {"c", ""}}));
}

TEST(CloudUtils, AddressesBecomeSecure) {
    for (const char* url : {"x.test", "HTTP://x.test", "https://x.test"})
        EXPECT_EQ(Utils::GetUrlWithSecureProtocol(url), "https://x.test");
    EXPECT_TRUE(Utils::TestValidEmailFormat("a@b.c"));
    // An address needs exactly one at sign, and a dot after it that has something behind it.
    for (const char* email : {"a@b", "a@b.", "a@b@c.d"}) EXPECT_FALSE(Utils::TestValidEmailFormat(email)) << email;
}

TEST(CloudSaves, ASaveIsReplacedInItsPlaceWhateverItsCase) {
    CloudSave_Saves saves;
    saves.AddSave("custom_5", "old", {{"active", "1"}});
    saves.AddSave("gameplay", "career");
    // Matches the first save despite the capital C, so the count stays at two and the index at 0.
    // The new spelling of the name wins, and as no properties are passed the old ones go.
    saves.AddSave("Custom_5", "new");
    EXPECT_EQ(saves.GetSavesCount(), 2);
    EXPECT_EQ(saves.GetSaveName(0), "Custom_5");
    EXPECT_TRUE(saves.GetSaveProperties(0).empty());
    ExpectError("index -1 outside size 2");
    EXPECT_EQ(saves.GetSave(-1), "");
}

TEST(CloudSession, AccountCodesReadBackAndCatchASlip) {
    for (const std::uint32_t id : {0u, 17u, 268'435'455u}) {
        std::string code = CloudSave_UserSession::GetStringUIDFromAccountID(id);
        EXPECT_EQ(CloudSave_UserSession::GetAccountIDFromStringUID(ToLower(code)), id);
        // Changes the last character to its neighbour, a typical slip. Z steps back to Y, because
        // the character after Z is no letter.
        code.back() += code.back() == 'Z' ? -1 : 1;
        EXPECT_FALSE(CloudSave_UserSession::GetAccountIDFromStringUID(code)) << code;
    }
    EXPECT_FALSE(CloudSave_UserSession::GetAccountIDFromStringUID("ZZZZZZZ"));
}

TEST(CloudSession, APasswordInTheClearIsReplacedOnce) {
    Preferences::SetString(CloudSave_StoreLogin::prefsKeyPassword, "abc");
    // The second read finds what the first one stored. If that were converted again, the stored
    // text would differ on the second round.
    for (int read = 0; read < 2; ++read) {
        CloudSave_StoreLogin::GetString(CloudSave_StoreLogin::prefsKeyPassword);
        EXPECT_EQ(Preferences::GetString(CloudSave_StoreLogin::prefsKeyPassword), "9098b617171e5464c43a69093fed6963");
    }
}

TEST(CloudSession, TheDeviceKeepsTheIdItWasGiven) {
    const std::string id = Platform::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Platform::DeviceUniqueIdentifier(), id);
    // The id is kept in Preferences: wiping them makes the next call produce a different one.
    Preferences::DeleteAll();
    EXPECT_NE(Platform::DeviceUniqueIdentifier(), id);
}

TEST(CloudTranslate, ALabelKeepsItsKeyUntilTheGameCanTranslateIt) {
    Trl::SetLanguage("EN");
    Object& label = Stage("- {name: Label, TextMesh: {text: tCloudEmail}, CloudSave_Translate: }");
    // A reference to the label's live text, so the checks below see changes without fetching it
    // again.
    std::string& text = label.Get<TextMesh>()->text;
    auto& translate = *label.Get<CloudSave_Translate>();
    Step();
    EXPECT_EQ(text, "tCloudEmail");
    EXPECT_FALSE(translate.IsTranslated());

    // Until this adapter exists there is nothing to translate with, and the label keeps showing
    // its key.
    Stage("- {name: Adapter, CloudSave_Game: }");
    translate.TranslateText();
    EXPECT_EQ(text, "E-mail");
    EXPECT_TRUE(translate.IsTranslated());
    // Again, from the key and not from the translation.
    Trl::SetLanguage("DE");
    translate.TranslateText();
    EXPECT_EQ(text, "E-Mail");
    Trl::SetLanguage("EN");
    text = "tCloudPassword";
    // Takes the text now on the label as the new key. TranslateText would go on using the key
    // remembered earlier, as the change to German above shows.
    translate.TranslateFromStart();
    EXPECT_EQ(text, "Password");
    // Text that is no known key, such as a player's address, is left as it stands.
    text = "pilot@x.io";
    translate.TranslateFromStart();
    EXPECT_EQ(text, "pilot@x.io");
}

}  // namespace

}  // namespace dovrask
