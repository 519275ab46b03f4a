/*
 * Checks that careers and the common record survive being written as text, stored in Preferences,
 * damaged, and carried through the cloud. The tests put record text under the keys that Player
 * reads, let Player load it by choosing a nation, and compare what is written back. Text that
 * cannot be read must give way to a new career and be kept under a second key. The cloud tests
 * compare, preview, export and import whole sets of saves.
 */
#include "career/account/cloud_career.h"
#include "career/account/community_history.h"
#include "career/account/purchases.h"
#include "cloud/cloud_save_user_session.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/platform/preferences.h"
#include "foundation/storage/record_fields.h"
#include "missions/tutorial/tutorial.h"
#include "records/nation_record.h"
#include "records/pilot.h"
#include "records/player.h"
#include "records/premium.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

constexpr DateTime kNoon{1944, 7, 18, 12};  // the 200th day

/// Of types that the game does not have, so that no hit points are corrected.
const std::string kCareer =
    "2;2|2|12|31|400|900|25|6;"
    "2;Xf__First|1|2|0|1|0|0|0|-1|3,0,2,7,0,2,FF7F00FF,0A141EFF,|1|1|0|240|1|0|1|;Xb__Second|0|17|0|2|2|1|-1|90|0|1|0|;"
    "2;2034|0|3|0|1|0|-1|-1|;77|2|0|1|0|0|1|1|;"
    "1;2;3;4;5;6;1;0;2;0;0;0;0;3;0;0;0;31;400;900;25;1;9;100;1;2;3;4;5;8;"
    "5|B|1|2|30|11|18|90|DC|1|10|3|200|2|50|T|2|41|3|CE|1|BK|40|;Ach|1|2|3|4|5|6;3;";

// Holds numbers that narrow types would spoil: 4000000000 is above the signed 32-bit limit, and
// -9007199254740993 is just past the range where a double holds every whole number. An exact round
// trip fails if either passes through such a type.
const std::string kCommon =
    "2;57;4000000000;0.9;1944-06-06T06:30:00;1.0;12;2;3;1;bG9n;90;PD|31|12|1944|;1;45;7;"
    "1;-9007199254740993;2;2;5;4;3;1;1;gift;2;8;8;1;9;3;1;10;1;plane_1;";

// Undoes Split, so a record can be taken apart, changed in one field and put together again.
std::string Joined(const std::vector<std::string_view>& fields, char separator) {
    return fmt::to_string(fmt::join(fields, std::string(1, separator)));
}

// Builds a set with one gameplay save whose JSON holds a common record. Text in more goes in as it
// stands, so it must begin with a comma and be valid JSON members. The exchange gold of 9 and 0
// shows up again in the totals of the preview test.
CloudSave_Saves SetWith(int uid, int changes, std::string_view more = "") {
    const CommonRecord common{
        .saveUID = static_cast<std::uint32_t>(uid), .changesCounter = changes, .bankNationsExchangeGold{9, 0}};
    CloudSave_Saves saves;
    saves.AddSave("gameplay", fmt::format(R"({{"common":"{}"{}}})", common.ToText("1.0"), more));
    return saves;
}

TEST(Records, ACareerLoadsAndIsWrittenBackExactly) {
    // Set before the career loads, as the time left on its booster is measured against the clock.
    Clock::Set(kNoon);
    Preferences::SetString("Save_DV_0", kCareer);
    Player::SetNation(eNation::us);
    EXPECT_EQ(Player::Career().cash, (std::array{31, 400, 900, 25}));
    EXPECT_EQ(Player::GetSkill(eSkills::missionFuel), 3);
    EXPECT_EQ(Player::GetTotalFinishedMissions(), 12);
    EXPECT_EQ(Player::Career().planes[0]->GetUpgrade(eUpgrade::handling), 1);
    // From 3,0,2,7,0,2 in the text: two texture numbers, then a count of two followed by decals 7
    // and 0, then the count of the colours.
    EXPECT_EQ(Player::Career().planes[0]->colorSetup->decals, (std::vector{7, 0}));
    EXPECT_FALSE(Player::Career().planes[1]->upgrades);
    EXPECT_EQ(Player::Career().pilots[0]->GetName(), "Captain Bill Smith");
    // The booster's 2|30|11|18|90 runs 90 minutes from 11:30 on the 18th, to 13:00, which is 60
    // minutes after kNoon.
    EXPECT_EQ(Premium::GetBooster(eBooster::mechanic)->TimeToEnd(), 60);
    // Comparing the whole text also covers the fields that no line above looks at.
    EXPECT_EQ(Player::GetSaveString(), kCareer);
}

TEST(Records, TheCommonRecordIsWrittenBackExactlyAndMayEndEarly) {
    EXPECT_EQ(CommonRecord::Parse(kCommon)->ToText("1.0"), kCommon);
    // An older record stops after the premium date. The fields it lacks take their defaults, and
    // ending early is not taken for being broken off.
    const auto old = CommonRecord::Parse("2;57;0;0.9;date;1.0;12;1;0;0;90;PD|31|12|1944|;");
    EXPECT_EQ(old->premiumYear, 1944);
    EXPECT_EQ(old->nextCustomCampaignUID, 1);
    EXPECT_FALSE(old->brokenOff);
}

TEST(Records, EveryColourSurvivesItsText) {
    // One byte fills all four channels, so 256 rounds try every value in each. A channel that
    // rounds to a neighbouring byte would show here.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string hex = fmt::format("{0:02X}{0:02X}{0:02X}{0:02X}", byte);
        EXPECT_EQ(PlaneColorSetup::RGBA2Hex(*PlaneColorSetup::Hex2RGBA(hex)), hex);
    }
}

TEST(Records, OlderAndBrokenBlocksAreReadAsFarAsTheyGo) {
    // Six values are enough for a pilot; the two that are missing are written back as 0 and -1.
    EXPECT_EQ(Pilot::Parse("7|0|1|0|0|0|")->GetSaveString(), "7|0|1|0|0|0|0|-1|");
    EXPECT_EQ(PremiumRecord::Parse("5|B|0|")->ToText(), "5|B|0|DC|0|0|0|0|0|0|T|0|CE|0|BK|0|");
    ExpectError("Broken boosters save");
    // Two boosters are announced but the text for just one follows before DC. All boosters are
    // dropped, yet reading goes on at DC, so the later blocks survive. The token list loses its
    // 13, and its count falls from 2 to 1.
    EXPECT_EQ(PremiumRecord::Parse("5|B|2|1|0|0|1|9|DC|1|10|3|200|2|50|T|2|13|4|CE|1|BK|40|")->ToText(),
              "5|B|0|DC|1|10|3|200|2|50|T|1|4|CE|1|BK|40|");
}

TEST(Records, ACutOffCareerIsNeverHalfLoadedAndNeverLost) {
    ExpectError("Broken boosters save");
    // Tries each cut from one character on, stopping short of the closing 6;3; of the record.
    for (size_t length = 1; length < kCareer.size() - std::string_view("6;3;").size(); ++length) {
        const std::string cut = kCareer.substr(0, length);
        // Clears the copy set aside in the last round, which would otherwise stay and confuse the
        // check below.
        Preferences::DeleteAll();
        Preferences::SetString("Save_DV_3", cut);
        Player::SetNation(eNation::ger);
        // Saving writes the new career over the damaged text, so the copy must have been made
        // before this.
        Player::Save();
        // None of the cash values in kCareer is 10, so this is the gold of a new career and not a
        // piece of the cut one.
        ASSERT_EQ(Player::GetGold(), 10) << cut;
        ASSERT_EQ(Preferences::GetString("Save_DV_3_damaged"), cut);
    }
}

TEST(Records, RubbishInAnyFieldIsHarmless) {
    ExpectError("Broken boosters save");
    for (const auto& [key, text] : {std::pair{"Save_DV_0", kCareer}, {"Save_DV_Common", kCommon}}) {
        // The separators nest, so splitting at each of them damages different stretches: a piece
        // between two bars can span a semicolon and take the end of one block and the start of the
        // next with it.
        for (const char separator : {';', '|', ','}) {
            const auto fields = Split(text, separator);
            for (size_t i = 0; i < fields.size(); ++i) {
                // Stands for an empty field, a non-number, a negative, the largest 32-bit integer
                // and a number too large even for 64 bits.
                for (const char* rubbish : {"", "x", "-1", "2147483647", "99999999999999999999"}) {
                    auto changed = fields;
                    changed[i] = rubbish;
                    const std::string damaged = Joined(changed, separator);
                    Preferences::DeleteAll();
                    Preferences::SetString(key, damaged);
                    // Drops what the last round left in memory, so that the damaged text is really
                    // read from Preferences.
                    Player::Reload();
                    Player::SetNation(eNation::us);
                    // Values that loaded are also put to use, since a bad one could slip through
                    // reading and do harm only here or on saving.
                    Player::EndMission();
                    Player::Save();
                    ASSERT_TRUE(NationRecord::Parse(Player::GetSaveString())) << damaged;
                    const bool read = text == kCareer ? NationRecord::Parse(damaged).has_value()
                                                      : CommonRecord::Parse(damaged).has_value();
                    // Either the text could be read, or it must be found unchanged under the
                    // second key.
                    ASSERT_TRUE(read || damaged.empty() ||
                                Preferences::GetString(fmt::format("{}_damaged", key)) == damaged)
                        << damaged;
                }
            }
        }
    }
}

// A step below the first would hide the base's tabs for good; a record of many megabytes would take gigabytes to split
// and be copied whole beside itself.
TEST(Records, AStepOutOfRangeOrAHugeRecordIsSetAsideAndItsCopyIsBounded) {
    NationRecord negative = *NationRecord::Parse(kCareer);
    negative.tutorialStep = -5;
    // NOLINTNEXTLINE(bugprone-string-constructor): the hundred megabytes are the point
    const std::string huge = kCareer + std::string(100'000'000, '7');
    for (const std::string& stored : {negative.ToText(), huge}) {
        Preferences::DeleteAll();
        Preferences::SetString("Save_DV_0", stored);
        Player::SetNation(eNation::us);
        // Step 0 is that of a new career, so neither the negative step nor the huge record was
        // taken over.
        EXPECT_EQ(Tutorial::GetStep(), 0);
        const std::string aside = Preferences::GetString("Save_DV_0_damaged");
        // The short record is below the limit and is kept whole; the huge one is kept only up to
        // the limit.
        EXPECT_EQ(aside, stored.substr(0, FieldReader::kLongestRecord));
    }
}

TEST(Records, RandomCareersSurviveTheStoreAndTheCloud) {
    // Holding the clock still keeps the boosters' remaining time from changing between writing and
    // comparing.
    Clock::Set(kNoon);
    std::map<std::pair<bool, eNation>, std::string> careers;
    for (const bool advanced : {false, true}) {
        for (const eNation nation : kNations) {
            Player::SetAdvancedMode(advanced);
            Player::SetNation(nation);
            for (int deed = 0; deed < 20; ++deed) {
                Player::AddCash(eCash{Random::Range(0, 4)}, Random::Range(0, 5000));
                Player::AddSkill(eSkills{Random::Range(0, 11)});
                Random::Pick(Player::Career().planes)->AddUpgrade(eUpgrade{Random::Range(0, 7)});
                Premium::AddToken(eToken{Random::Between(41, 47)});
                Premium::AddBooster(eBooster{Random::Between(1, 7)}, 15);
            }
            Player::Career().planes[1]->SetMissionHP(Random::Range(0, 50));
            Player::Save();
            // Kept as text per mode and nation, to be compared after the saves have been deleted
            // and brought back.
            careers[{advanced, nation}] = Player::GetSaveString();
        }
    }
    // Exported before the deletion, so the import below has nothing but this set to rebuild the
    // careers from.
    const CloudSave_Saves cloud = CloudCareer::ExportCloudSave();
    Player::DeleteAllSaves(false);
    EXPECT_EQ(Player::GetNationSavesCount(true), 0);
    ASSERT_TRUE(CloudCareer::ImportCloudSave(cloud));
    for (const auto& [which, record] : careers) {
        Player::SetAdvancedMode(which.first);
        Player::SetNation(which.second);
        EXPECT_EQ(Player::GetSaveString(), record);
    }
    EXPECT_EQ(CloudCareer::CompareSave(cloud, CloudCareer::ExportCloudSave()), CompareSaveResult::Equal);
}

TEST(Records, OnlyAChangeCounts) {
    Player::SetNation(eNation::en);
    Player::Save();
    Player::Save();
    // The second save finds nothing new and leaves the counter alone; otherwise a device that
    // merely saved often would seem to be ahead of another.
    EXPECT_EQ(Player::Common().changesCounter, 1);
    Premium::AddPremiumModeDays(3);
    EXPECT_EQ(Player::Common().changesCounter, 2);
}

TEST(Records, ChangesBeforeAnyCareerKeepTheStoredCommonRecord) {
    // No nation is chosen in this test, so the first change must itself bring in the stored common
    // record before writing, or it would overwrite it with an empty one.
    Preferences::SetString("Save_DV_Common", kCommon);
    Purchases::AddPromoSku("second");
    ExpectError("cannot be stored");
    // The semicolon parts the fields of the record, so a code that holds one would break the text
    // and is refused.
    Purchases::AddPromoSku("a;b");
    CommunityHistory::SetCustomCampaignProgress(9, 5);
    CommunityHistory::RemoveCustomCampaignFavorite(8);
    // Forces a fresh read, so the checks below see what was stored and not what was in memory.
    Player::Reload();
    EXPECT_THAT(Purchases::GetAddPromoSku(), testing::ElementsAre("gift", "second"));
    EXPECT_EQ(CommunityHistory::GetCustomCampaignProgress(9), 5);
    // Favourite 8 stands twice in kCommon, and one removal takes out one of them.
    EXPECT_TRUE(CommunityHistory::HaveCustomCampaignFavorite(8));
    EXPECT_TRUE(Purchases::HasRemovedAds() && Purchases::HavePurchasedPlaneSku("plane_1"));
    // Starts at 12 and counts the accepted code, the progress and the removal; the refused code
    // does not count.
    EXPECT_EQ(Player::Common().changesCounter, 15);
}

TEST(Records, AGuestNeverTouchesTheRealCareer) {
    Preferences::SetString("Save_DV_1_basic", kCareer);
    Player::SetCommunityMode(true);
    Player::StartCustomMission(eNation::jap);
    Player::FinishCustomMission();
    Player::Save();
    // The guest has 10 finished missions where the stored career has 12, so the two are not mixed.
    EXPECT_EQ(Player::Career().finishedMissions, 10);
    EXPECT_FALSE(Player::GetPlayerPlane(0) || Player::GetPilot(0));
    EXPECT_EQ(Preferences::GetString("Save_DV_1_basic"), kCareer);
}

TEST(PilotNames, EveryPilotHasAGivenNameAndADifferentFamilyName) {
    for (const eNation nation : kNations) {
        Player::SetNation(nation);
        for (int given = 0; given < 40; ++given) {
            for (int family = 0; family < 40; ++family) {
                // The number packs both names: 7012 is given name 7 with family name 12. Each must
                // be a single word, as the split expects exactly two parts.
                const std::string name = PilotNames::GetName(given * 1000 + family);
                const auto parts = Split(name, ' ');
                ASSERT_EQ(parts.size(), 2) << '"' << name << '"';
                EXPECT_NE(parts[0], parts[1]) << name;
            }
        }
    }
}

TEST(CloudCareer, SetsAreOrderedByIdAndCounter) {
    using enum CompareSaveResult;
    // Id 0 loses to any other here, even with the higher counter. Two different ids are in
    // conflict, and under one id the higher counter is better. The result speaks of the first set.
    const std::tuple<int, int, int, int, CompareSaveResult> cases[] = {{0, 5, 57, 1, Worse},
                                                                       {57, 1, 0, 5, Better},
                                                                       {57, 1, 58, 1, Conflict},
                                                                       {57, 9, 57, 12, Worse},
                                                                       {57, 12, 57, 9, Better}};
    for (const auto& [idA, countA, idB, countB, result] : cases) {
        EXPECT_EQ(CloudCareer::CompareSave(SetWith(idA, countA), SetWith(idB, countB)), result);
    }
}

// Two devices that each made one change since they last agreed hold the same counter: their careers differ, and the
// player must choose. A common record that alone differs is no reason to ask.
TEST(CloudCareer, CareersChangedApartUnderOneCounterAreInConflict) {
    using enum CompareSaveResult;
    const std::string here = R"(,"nation_0_basic":"2;2|3|3|10;")";
    const std::string there = R"(,"nation_0_basic":"2;2|3|3|2810;")";
    EXPECT_EQ(CloudCareer::CompareSave(SetWith(57, 9, here), SetWith(57, 9, there)), Conflict);
    // With different counters the higher one decides, and the contents of the careers are not
    // asked about.
    EXPECT_EQ(CloudCareer::CompareSave(SetWith(57, 9, here), SetWith(57, 10, there)), Worse);
    CloudSave_Saves otherCommon;
    // The version and the exchange gold differ from those of SetWith while the career is the same,
    // so only the common record is unlike.
    otherCommon.AddSave("gameplay", fmt::format(R"({{"common":"{}"{}}})",
                                                CommonRecord{.saveUID = 57, .changesCounter = 9}.ToText("1.1"), here));
    EXPECT_EQ(CloudCareer::CompareSave(SetWith(57, 9, here), otherCommon), Equal);
}

TEST(CloudCareer, ThePreviewAddsUpEachMode) {
    const std::string basic = R"(,"nation_0_basic":"2;2|3|3|10;","nation_4_basic":"2;3|4|5|20;")";
    // Two careers, then 3 + 5 = 8, 2 + 3 = 5 and 3 + 4 = 7. The last line is 10 + 20 and the 9 of
    // exchange gold from SetWith. The advanced career added below gets its own column, where the
    // exchange gold is 0.
    EXPECT_EQ(CloudCareer::GetSavePreview(SetWith(1, 1, basic)), "2\n8\n5\n7\n39");
    EXPECT_EQ(CloudCareer::GetSavePreview(SetWith(1, 1, basic + R"(,"nation_1":"2;2|4|4|6;")")),
              "2 - 1\n8 - 4\n5 - 2\n7 - 4\n39 - 6");
}

TEST(CloudCareer, AnImportReplacesEverythingOrNothing) {
    Preferences::SetString("Save_DV_0", kCareer);
    Preferences::SetString("Custom_90", "kept");
    ExpectError("cannot be read");
    // No text, an array in place of an object, JSON that breaks off, and a career that is a number
    // and not text.
    for (const char* broken : {"", "[1]", "{\"common\":", R"({"nation_0":5})"}) {
        CloudSave_Saves saves;
        saves.AddSave("gameplay", broken);
        EXPECT_FALSE(CloudCareer::ImportCloudSave(saves)) << broken;
    }
    // A failed import must leave the stored career and the custom entry as they were.
    EXPECT_TRUE(Preferences::HasKey("Save_DV_0") && Preferences::HasKey("Custom_90"));

    CloudSave_Saves saves = SetWith(5, 1);
    for (const char* name : {"Custom_3", "Save_DV_0", "Custom_x"}) saves.AddSave(name, "text");
    EXPECT_TRUE(CloudCareer::ImportCloudSave(saves));
    // Everything stored before is gone. Of the three extra saves only Custom_3 comes in; a career
    // key or a custom name without a number is left out.
    EXPECT_THAT(Preferences::Keys(), testing::ElementsAre("Custom_3", "Save_DV_Common"));
}

TEST(CloudCareer, AnExportSignsTheRecordWithTheAccount) {
    Purchases::AddPromoSku("gift");
    Player::Reload();
    CloudSave_UserSession::logged_account_id = 17;
    // The code sits between semicolons as a field of the common record inside the exported JSON.
    EXPECT_THAT(CloudCareer::ExportGameplayCloudSave(), testing::HasSubstr(";gift;"));
    EXPECT_EQ(CloudCareer::GetSaveCloudUserId(), 17u);
}

}  // namespace

}  // namespace dovrask
