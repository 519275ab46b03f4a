#include <gmock/gmock.h>

#include "codec.h"
#include "form.h"

namespace dovrask::server {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(ServerParsers, AFormIsReadWholeOrNotAtAll) {
    const std::optional<Form> form = Form::Parse("Action=LoginV2&Mail=a%40b.c&Empty=&Text=two+words%0A%00");
    ASSERT_TRUE(form);
    EXPECT_THAT(form->Fields(), ElementsAre(Pair("Action", "LoginV2"), Pair("Mail", "a@b.c"), Pair("Empty", ""),
                                            Pair("Text", std::string("two words\n") + '\0')));
    for (const char* faulty : {"a=1&a=2", "a=%4", "a=%zz", "novalue", "=nameless", "a=%"}) {
        EXPECT_FALSE(Form::Parse(faulty)) << faulty;
    }
    EXPECT_TRUE(Form::Parse("")->Fields().empty());
}

TEST(ServerParsers, Base64AndNumbersAreStrict) {
    EXPECT_EQ(FromBase64(ToBase64("Jäger\n")), "Jäger\n");
    for (const char* text : {"", "QQ==", "QUI=", "QUJD"}) EXPECT_EQ(ToBase64(*FromBase64(text)), text);
    for (const char* faulty : {"QQ=", "Q===", "QQ==QQ==", "Q Q=", "QQ=A", "****"}) {
        EXPECT_FALSE(FromBase64(faulty)) << faulty;
    }
    EXPECT_EQ(ParseInteger("-17"), -17);
    for (const char* faulty : {"", "+1", "1x", " 1", "99999999999999999999"}) EXPECT_FALSE(ParseInteger(faulty));
}

TEST(ServerParsers, PlainTextIsValidUtf8WithoutControls) {
    for (const char* plain :
         {"", "Jäger über Dover", "\xe2\x82\xac", "\xef\xbf\xbd", "\xf0\x9f\x9b\xa9", "\xf4\x8f\xbf\xbf"})
        EXPECT_TRUE(IsPlainText(plain)) << plain;
    // Controls, a cut sequence, overlong forms, halves of UTF-16 pairs and characters beyond U+10FFFF; the last is
    // what the fuzzer found, which the translation's reply could not carry.
    for (const char* faulty : {"a\nb", "\x7f", "\xc3", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf0\x8f\xbf\xbf",
                               "\xf4\x90\x80\x80", "{\xf5\x8a\x89\x89vvvv"})
        EXPECT_FALSE(IsPlainText(faulty)) << faulty;
}

TEST(ServerParsers, ACredentialIsStoredSaltedAndStillRecognised) {
    const std::string credential = "0123456789abcdef0123456789abcdef";
    const std::string stored = HashCredential(credential), again = HashCredential(credential);
    EXPECT_NE(stored, again);
    EXPECT_EQ(stored.find(credential), std::string::npos);
    EXPECT_TRUE(CredentialMatches(credential, stored));
    EXPECT_FALSE(CredentialMatches("0123456789abcdef0123456789abcdee", stored));
    EXPECT_FALSE(CredentialMatches(credential, "pbkdf2-sha256$1$$"));
}

}  // namespace
}  // namespace dovrask::server
