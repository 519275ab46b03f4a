#include "campaigns/campaign_store.h"
#include "career/account/community_history.h"
#include "engine/platform/preferences.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

constexpr std::string_view kPatrol =
    "3|1|EN#EN#Channel patrol|0|2|1|EN#EN#Dover;1;1;123456;0;2;1;1;1;6;2;1;Ef__Hurricane;0;1;3";

TEST(CustomCampaign, ItsTextIsWrittenBackExactly) {
    for (const std::string_view text :
         {kPatrol, std::string_view("5|2|EN#EN#New campaign|0|1|0"),
          std::string_view("1|0|DE#EN#Coast#DE#Küste|1|3|1|EN#EN#x;1;11;5;250.0;-100.0;75.5;1;6;0;0;4")}) {
        const auto campaign = CustomCampaignData::Parse(text);
        ASSERT_TRUE(campaign) << text;
        EXPECT_EQ(campaign->StoreToString(), text);
        EXPECT_FALSE(campaign->changed);
    }
    EXPECT_EQ(CustomMissionTranslatedText("Red;Blue|Gold#One").StoreToString(), "EN#EN#Red Blue Gold One");
}

TEST(CustomCampaign, AnyHeightThatIsReadIsWrittenSoThatItReadsBack) {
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
    EXPECT_TRUE(campaign->changed);
}

TEST(CustomCampaign, BrokenTextsAreRefused) {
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
    EXPECT_EQ(CustomCampaignData::Parse("1|1|EN#lost|0|1|0")->StoreToString(), "1|1|EN#|0|1|0");
    const auto name = CustomMissionTranslatedText::Parse("EN#");
    EXPECT_EQ(name->StoreToString(), "EN#");
    EXPECT_EQ(name->GetText("EN", true), "???");
}

TEST(CampaignStore, TheScanWidensAndSkipsWhatCannotBeRead) {
    for (const int id : {3, 40, 95, 400})
        Preferences::SetString(CustomCampaignData::KeyOf(id), id == 40 ? "broken" : kPatrol);
    const auto exported = CampaignStore::ExportCloudSave();
    ASSERT_EQ(exported.size(), 3u);
    EXPECT_THAT(exported[0].properties, testing::Contains(testing::Pair("author_difficulty", "2")));
    EXPECT_TRUE(exported[1].properties.empty());
    EXPECT_EQ(CampaignStore::LoadCampaigns().size(), 2u);

    CustomCampaignData fresh;
    CampaignStore::SaveCampaign(fresh);
    CampaignStore::SaveCampaign(fresh);
    EXPECT_EQ(fresh.campaignUID, 96);
    CampaignStore::DeleteAllCampaigns();
    EXPECT_FALSE(Preferences::HasKey("Custom_400"));
}

}  // namespace

}  // namespace dovrask
