/*
 * Checks how language files are parsed, how placeholders are filled, and how Trl stacks its texts:
 * a kept download over the game's own text for that language, and that over English. Downloads are
 * imitated by writing a loc key and its _ver key to Preferences before the language is set or
 * reloaded, since that is when Trl reads them. Errors that a test provokes are announced with
 * ExpectError first.
 */
#include "engine/platform/preferences.h"
#include "foundation/language/language_file.h"
#include "foundation/language/name_generator.h"
#include "foundation/language/trl.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

TEST(LanguageFile, EntriesBreakAndContinue) {
    // A caret becomes a line break and a no-break space a plain one. A line that starts with a
    // space continues the entry above, and there the caret stays as it is; the line holding a
    // single space adds the last newline. The empty line adds nothing, and the line without an
    // equals sign makes no entry.
    const auto entries = ReadLanguageFile("\ufeff// note\ntOne = a^b  \r\n\r\ntTwo=x\u00a0y\n second^\n \ntNoEquals\n");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "tOne");
    EXPECT_EQ(entries[0].text, "a\nb");
    EXPECT_EQ(entries[1].text, "x y\nsecond^\n");
}

TEST(LanguageFile, PlaceholdersAreFilledInOnePass) {
    const std::vector<std::string> arguments{"{1}", "b"};
    // The {1} that argument 0 brings in is not filled again, and doubled braces come out single.
    // With two arguments, {2} is already out of range and makes the whole call fail.
    EXPECT_EQ(FillPlaceholders("{0} {{{1}}} %s", arguments), "{1} {b} %s");
    for (const char* broken : {"{0", "0}", "{2}", "{}", "{-1}"})
        EXPECT_FALSE(FillPlaceholders(broken, arguments)) << broken;
}

TEST(LanguageFile, LocalesMapToTheGamesOwnCodes) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_AT", "DE"}, {"ja", "JP"}, {"th_TH", "MS"}, {"fa", "EN"}, {"", "EN"}};
    for (const auto& [locale, code] : cases) EXPECT_EQ(LanguageCodeOfLocale(locale), code);
}

TEST(Trl, AKeptLanguageLiesOverEnglish) {
    Preferences::SetString("locFR", "tYes=Oui\ntSay={0} {1}\ntBroken={3}");
    Preferences::SetString("locFR_ver", "1");
    Trl::SetLanguage("FR");
    // An argument that is itself a key is translated before it is filled in, so tYes arrives as
    // Oui.
    EXPECT_EQ(Trl::GetFormat("tSay", "tYes", 7), "Oui 7");
    EXPECT_EQ(Trl::Get("tNo"), "No");
    EXPECT_FALSE(Trl::HasTranslated("tNo"));
    EXPECT_EQ(Trl::Get("tUnknown"), "tUnknown");
    ExpectError("tBroken");
    EXPECT_EQ(Trl::GetFormat("tBroken", 1), "{3}");
}

// What the new language lacks shows in English, not in the language that the player left.
TEST(Trl, ASwitchLaysTheNewLanguageOverEnglishAlone) {
    Preferences::SetString("locFR", "tYes=Oui");
    Preferences::SetString("locFR_ver", "1");
    Trl::SetLanguage("DE");
    // Makes sure that German was really loaded; otherwise a leftover Nein could not show up after
    // the switch to French.
    ASSERT_EQ(Trl::Get("tNo"), "Nein");
    Trl::SetLanguage("FR");
    EXPECT_EQ(Trl::Get("tYes"), "Oui");
    EXPECT_EQ(Trl::Get("tNo"), "No");
    EXPECT_FALSE(Trl::HasTranslated("tNo"));
}

TEST(Trl, AnOlderKeptDownloadLeavesTheNewerKeysToTheGamesOwnText) {
    const std::string builtIn = Trl::Get("tCloudLoggedAsInfo");
    // An unknown key comes back as itself, so without this check the comparison after Reload could
    // pass with no text at all.
    ASSERT_NE(builtIn, "tCloudLoggedAsInfo");
    Preferences::SetString("locEN", "tYes=Aye\ntNo=Nay\ntYes=Aye aye");
    Preferences::SetString("locEN_ver", "9");
    ExpectError("Duplicate Entry: tYes");
    Trl::Reload();
    // Of two entries with the same key the later one counts, and the duplicate is logged.
    EXPECT_EQ(Trl::Get("tYes"), "Aye aye");
    EXPECT_EQ(Trl::Get("tCloudLoggedAsInfo"), builtIn);
    EXPECT_EQ(Trl::Unreadable(), "");

    Preferences::SetString("locDE", "tYes=Jawohl");
    Preferences::SetString("locDE_ver", "9");
    Trl::SetLanguage("DE");
    EXPECT_EQ(Trl::Get("tYes"), "Jawohl");
    EXPECT_EQ(Trl::Get("tNo"), "Nein");
    EXPECT_TRUE(Trl::HasTranslated("tNo"));
}

TEST(Trl, ADownloadThatIsNotTextIsPassedOver) {
    Trl::Get("tYes");  // the configuration, once read, would drop downloads stored before it
    Preferences::SetString("locDE", "tYes=Jawohl\ntNo=\xff\xfe");
    Preferences::SetString("locDE_ver", "9");
    ExpectError("locDE.txt is damaged");
    Trl::SetLanguage("DE");
    EXPECT_EQ(Trl::GetLanguage(), "DE");
    // One bad byte sequence rejects the whole download, so even its readable tYes is not used and
    // the built-in German stands.
    EXPECT_EQ(Trl::Get("tYes"), "Ja");
    EXPECT_EQ(Trl::Get("tNo"), "Nein");
}

// A language of which no text reads, whether it is no text at all or holds no entry, leaves the game in English, and
// the player is told so in English, also on coming from another language.
TEST(Trl, ALanguageThatCannotBeReadLeavesEnglishAndSaysSo) {
    for (const std::string_view damage : {"tYes=Oui\ntNo=\xff\xfe", "rien du tout"}) {
        Trl::Forget();
        Trl::Get("tYes");
        Preferences::SetString("locFR", damage);
        Preferences::SetString("locFR_ver", "9");
        ExpectError("locFR.txt");
        ExpectError("Error in  entry");
        // German comes first, so that No in the later check proves a return to English and not
        // just a language left unchanged.
        Trl::SetLanguage("DE");
        EXPECT_EQ(Trl::Unloaded(), "");
        Trl::SetLanguage("FR");
        EXPECT_EQ(Trl::GetLanguage(), "EN");
        EXPECT_EQ(Trl::Get("tNo"), "No");
        EXPECT_THAT(Trl::Unloaded(), testing::HasSubstr("locFR.txt"));
        EXPECT_THAT(Trl::Unloaded(), testing::HasSubstr("goes on in English"));
        Trl::SetLanguage("EN");
        EXPECT_EQ(Trl::Unloaded(), "");
    }
}

TEST(Trl, ALanguageWithoutDataLeavesEnglish) {
    Trl::SetLanguage("XX");
    EXPECT_EQ(Trl::GetLanguage(), "EN");
    EXPECT_EQ(Trl::Get("tNo"), "No");
}

TEST(NameGenerator, BadStructuresAreDropped) {
    ExpectError("NameGenerator");
    // Of the structures after First, 0+1 joins a word from each of the two lists. 0+7 names a list
    // that does not exist and x is no number, so both are dropped and one result remains possible.
    EXPECT_EQ(NameGenerator("@First 0+1 0+7 x\nIron\n-\n@Second\nStar\n-\n").Draw(), "Iron Star");
    EXPECT_EQ(NameGenerator("nothing").Draw(), "");
    EXPECT_NE(NameGenerator::Get(), "");
}

}  // namespace

}  // namespace dovrask
