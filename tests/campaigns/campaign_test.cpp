/*
 * Checks custom campaigns from their text form to the rules that decide whether they can be flown.
 * One group reads texts and writes them back, including damaged ones that must be refused or
 * corrected; another stores campaigns under numbered preference keys and scans for them. The last
 * group tests the mission editor's rules on tasks, targets and campaigns made by other players. A
 * patrol text that is valid throughout serves both the store tests and the rule tests.
 */
#include "campaigns/campaign_store.h"
#include "campaigns/mission_editor.h"
#include "career/account/community_history.h"
#include "engine/platform/preferences.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

constexpr std::string_view kPatrol =
    "3|1|EN#EN#Channel patrol|0|2|1|EN#EN#Dover;1;1;123456;0;2;1;1;1;6;2;1;Ef__Hurricane;0;1;3";

TEST(CustomCampaign, ItsTextIsWrittenBackExactly) {
    // The samples cover a campaign without missions, a name in two languages with a non-ASCII
    // letter, and negative and fractional numbers.
    for (const std::string_view text :
         {kPatrol, std::string_view("5|2|EN#EN#New campaign|0|1|0"),
          std::string_view("1|0|DE#EN#Coast#DE#Küste|1|3|1|EN#EN#x;1;11;5;250.0;-100.0;75.5;1;6;0;0;4")}) {
        const auto campaign = CustomCampaignData::Parse(text);
        ASSERT_TRUE(campaign) << text;
        EXPECT_EQ(campaign->StoreToString(), text);
        // Reading a sound text must not mark the campaign as changed; AMissingEnemyIsCorrected
        // shows the opposite case.
        EXPECT_FALSE(campaign->changed);
    }
    // The characters that separate fields become spaces, since a name containing them could not be
    // read back.
    EXPECT_EQ(CustomMissionTranslatedText("Red;Blue|Gold#One").StoreToString(), "EN#EN#Red Blue Gold One");
}

TEST(CustomCampaign, AnyHeightThatIsReadIsWrittenSoThatItReadsBack) {
    // The written form may differ from the input, but from then on it has to be stable. The first
    // value is just below the largest float, about 3.4e38.
    for (const char* height : {"3.3e38", "-2000000949701119497111949700509833625", "3000000.3", "0.05"}) {
        const auto mission = CustomMissionData::Parse(fmt::format("EN#EN#x;1;11;5;{};0;0;1;6;0;0;4", height));
        ASSERT_TRUE(mission) << height;
        const std::string written = mission->StoreToString();
        ASSERT_TRUE(CustomMissionData::Parse(written)) << written;
        EXPECT_EQ(CustomMissionData::Parse(written)->StoreToString(), written);
    }
}

TEST(CustomCampaign, AMissingEnemyIsCorrected) {
    const auto campaign = CustomCampaignData::Parse("1|2|Front|0|1|1|Kursk;1;1;5;1;2;0;0");
    EXPECT_EQ(campaign->missions[0]->enemyNation, eNation::ger);
    // Tells the caller that the campaign no longer matches the text it was read from.
    EXPECT_TRUE(campaign->changed);
}

TEST(CustomCampaign, BrokenTextsAreRefused) {
    // Among these are an empty text, a language given twice in one name, and mission counts of -1
    // and 2000000000 with no missions behind them.
    for (const char* text : {"", "1|5|x|0|1|0", "1|1|x|0|1|-1", "1|1|x|0|1|2000000000", "1|1|EN#EN#a#EN#b|0|1|0",
                             "1|1|x|0|1|1|m;1;11;5;1;2;0;0;3", "1|1|x|0|1|1|m;1;1;5;1;2;999999999;0"}) {
        EXPECT_FALSE(CustomCampaignData::Parse(text)) << text;
    }
}

TEST(CustomCampaign, NamesFallBack) {
    const std::pair<const char*, const char*> cases[] = {
        {"DE#EN#Coast#FR", "Coast"}, {"DE#DE#Küste#EN#", ""}, {"DE#DE##PL#Most", "Most"}, {"DE#DE#", "???"}};
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(CustomMissionTranslatedText::Parse(text)->GetText("FR", true), shown);
}

TEST(CustomCampaign, ANameThatLostItsTextsStaysWithoutThem) {
    // The stray part is dropped, and no empty text is made up in its place.
    EXPECT_EQ(CustomCampaignData::Parse("1|1|EN#lost|0|1|0")->StoreToString(), "1|1|EN#|0|1|0");
    const auto name = CustomMissionTranslatedText::Parse("EN#");
    EXPECT_EQ(name->StoreToString(), "EN#");
    EXPECT_EQ(name->GetText("EN", true), "???");
}

TEST(CampaignStore, TheScanWidensAndSkipsWhatCannotBeRead) {
    for (const int id : {3, 40, 95, 400})
        Preferences::SetString(CustomCampaignData::KeyOf(id), id == 40 ? "broken" : kPatrol);
    const auto exported = CampaignStore::ExportCloudSave();
    // Ids 3, 40 and 95 are found, while 400 is out of the scan's reach. The broken one is exported
    // without properties but is not loaded, which leaves two campaigns.
    ASSERT_EQ(exported.size(), 3u);
    EXPECT_THAT(exported[0].properties, testing::Contains(testing::Pair("author_difficulty", "2")));
    EXPECT_TRUE(exported[1].properties.empty());
    EXPECT_EQ(CampaignStore::LoadCampaigns().size(), 2u);

    CustomCampaignData fresh;
    CampaignStore::SaveCampaign(fresh);
    CampaignStore::SaveCampaign(fresh);
    // The new id follows 95, the highest that the scan found. Saving a second time keeps it;
    // otherwise it would be 97.
    EXPECT_EQ(fresh.campaignUID, 96);
    CampaignStore::DeleteAllCampaigns();
    // Deleting has to reach further than the scan, which did not find this one.
    EXPECT_FALSE(Preferences::HasKey("Custom_400"));
}

TEST(MissionRules, AMissionMustOfferEnoughToFight) {
    using enum eqType;
    constexpr eTask kDestroy = eTask::destroyEnemy, kIgnore = eTask::ignoreEnemy, kProtect = eTask::protectFriend;
    struct Case {
        std::vector<CustomMissionTask> tasks;
        bool plane;
        // What FindInvalidMission should report, or nothing if the mission is acceptable.
        std::optional<std::pair<int, int>> invalid;  // total, main
    };
    // Enemies to ignore add to the total only: 10 fighters and 5 tanks make 15 and 10. The first
    // two cases differ just in the plane. One refinery weighs as much as five fighters, since with
    // five of them it makes 10, while protected tanks, trains and the bridge add nothing.
    const Case cases[] = {
        {{{kDestroy, fighter, 10, 1}, {kIgnore, tank, 5, 1}}, true, std::nullopt},
        {{{kDestroy, fighter, 10, 1}, {kIgnore, tank, 5, 1}}, false, std::pair(15, 10)},
        {{{kDestroy, refinery, 1, 1}, {kDestroy, fighter, 5, 1}}, true, std::pair(10, 10)},
        {{{kDestroy, carrier, 2, 1}, {kDestroy, carrier, 2, 1}, {kIgnore, destroyer, 3, 1}}, true, std::nullopt},
        {{{kProtect, tank, 10, 1}}, true, std::pair(0, 0)},
        {{{kDestroy, train, 10, 1}, {kDestroy, bridge, 1, 1}, {kIgnore, fighter, 15, 1}}, true, std::pair(15, 0)},
        {{}, true, std::pair(0, 0)},
    };
    for (const Case& test : cases) {
        CustomCampaignData campaign;
        auto& mission = *campaign.missions.emplace_back(std::make_shared<CustomMissionData>());
        mission.tasks = test.tasks;
        if (test.plane) mission.planes.push_back({"Ef__Hurricane", 0, 1});
        const auto invalid = MissionEditor::FindInvalidMission(campaign);
        // The number of tasks in the message helps to tell which case failed.
        ASSERT_EQ(invalid.has_value(), test.invalid.has_value()) << test.tasks.size();
        if (invalid) {
            EXPECT_EQ(std::pair(invalid->total, invalid->main), *test.invalid);
            // The test sets no name, so this is the default one.
            EXPECT_EQ(invalid->name, "New mission");
        }
    }
}

TEST(MissionRules, ATargetKeepsOnlyTheCountsThatItAllows) {
    // The same task is changed twice, so each step starts from what the last one left. A tank
    // keeps the count of 4 but loses the waves, and a refinery then brings the count down to 1.
    CustomMissionTask task{eTask::destroyEnemy, eqType::fighter, 4, 3};
    MissionEditor::SetTaskEqType(task, eqType::tank);
    EXPECT_EQ(std::pair(task.count, task.waves), std::pair(4, 1));
    MissionEditor::SetTaskEqType(task, eqType::refinery);
    EXPECT_EQ(std::pair(task.count, task.waves), std::pair(1, 1));
    EXPECT_TRUE(MissionEditor::IsTaskUsingObjectsCount(eqType::townAA));
}

TEST(MissionRules, AnotherPlayersCampaignIsCheckedBeforeItIsFlown) {
    // Stands in for the game's locations: ids 1 to 12 exist, with a road and tanks as the only
    // features set, and any other id is unknown.
    const MissionEditor::LocationLookup inland = [](int id) -> std::optional<LocationFeatures> {
        if (id < 1 || id > 12) return std::nullopt;
        return LocationFeatures{.road = true, .tanks = true};
    };
    // An empty reason means that the campaign can be flown.
    EXPECT_EQ(MissionEditor::WhyUnplayable(*CustomCampaignData::Parse(kPatrol), inland), "");
    // The reader carries whatever was written; the check refuses it.
    for (const std::string_view mission :
         {"x;13;1;5;0;2;0;0;3", "x;1;1;5;0;2;1;1;73;1;1;0;3", "x;1;1;5;0;2;0;1;../x;0;1;3",
          "x;1;1;5;0;2;0;1;Gf__BF109_E4;0;1;3", "x;1;1;5;0;2;1;1;1;11;1;0;3", "x;1;1;5;0;2;0;1;Ef__Hurricane;0;6;3",
          "x;1;12;5;0;2;0;0;3", "x;1;-1;5;0;2;0;0;3", "x;1;1;5;5;2;0;0;3", "x;1;1;5;0;7;0;0;3"}) {
        const std::string text = fmt::format("3|1|EN#EN#x|0|2|1|EN#EN#{}", mission);
        const auto campaign = CustomCampaignData::Parse(text);
        // Stops the test here on a failed parse, because the lines below dereference the result.
        ASSERT_TRUE(campaign) << mission;
        EXPECT_EQ(campaign->StoreToString(), text);
        // Any reason will do; its wording is not checked.
        EXPECT_NE(MissionEditor::WhyUnplayable(*campaign, inland), "") << mission;
    }
}

}  // namespace

}  // namespace dovrask
