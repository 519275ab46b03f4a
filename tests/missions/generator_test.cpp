/*
 * Generates missions through the static calls of MissionGenerator and checks the record that these
 * leave in Record::Current(), along with the briefing text on the staged object. The fixture
 * stages a text object and an idle generator and begins a career. A test then stores a mission
 * index, sets the campaign, which generates the mission, and reads the record back. Custom
 * missions take another way in: they are handed over first and generated by InitCurrentMission or
 * by loading the base. The record is shared state, so flags and career values set for one
 * generation carry over to the next unless a test changes them.
 */
#include "campaigns/custom_campaign_data.h"
#include "campaigns/targets.h"
#include "campaigns/templates.h"
#include "engine/text/text_mesh.h"
#include "flight/units/squadron.h"
#include "foundation/language/trl.h"
#include "foundation/settings/mui_data.h"
#include "missions/generation/country.h"
#include "missions/generation/mission_generator.h"
#include "records/player.h"
#include "support/game_test.h"
#include "world/sky/weather.h"

namespace dovrask {
namespace {

using Record = MissionGenerator;
using testing::ElementsAre;

struct GeneratorTest : testing::Test {
    // The generator is given the text object by name and told not to generate on start, so the
    // tests decide when the first mission is made and can prepare the career before it.
    GeneratorTest() {
        Stage("[{name: Briefing, TextMesh: }, {from: MISSIONS/Generator, with: {initOnStart: false, text: Briefing}}]");
        Step(2);
        BeginCareer(eNation::us, true);
    }

    // Four finished missions are an even count below seven, so by the rule that the night test
    // checks, missions start out by day.
    static void BeginCareer(eNation nation, bool advanced) {
        Player::SetAdvancedMode(advanced);
        Player::SetNation(nation);
        Player::Career().finishedMissions = 4;
    }

    // The index is stored before SetCampaign because that call generates at once from the stored
    // index, replacing one that the campaign lacks.
    static void Generate(int campaign, int mission) {
        Record::MissionID(campaign) = mission;
        Record::SetCampaign(campaign);
    }

    static const std::string& Briefing() { return Scene::Find("Briefing")->Get<TextMesh>()->text; }

    // A failed ASSERT leaves only this helper, not the test that called it, so a long run over
    // campaigns goes on to the next mission.
    static void ExpectCompleteMission() {
        ASSERT_TRUE(Record::Current().locationPrefab && Record::Current().forestPrefab);
        EXPECT_TRUE(Record::Current().country->HasNation(Record::Current().enemyNation));
        // The comparison works both ways: a target that flies in squadrons must have one with a
        // unit template, and one that doesn't must have none.
        for (const Task& task : Record::Current().tasks) {
            EXPECT_EQ(task.squadron && task.squadron->unitTemplate, TargetOf(task.eType).HasSquadron());
        }
        // Three leftovers of a badly filled text are looked for: a word that begins like a
        // translation key, such as "t_Briefing", a brace of a placeholder that was never replaced,
        // and a comma followed by a space and a full stop, as an empty insertion would leave.
        EXPECT_THAT(Briefing(), testing::Not(testing::ContainsRegex("(^|[ \n])t[_A-Z]|[{}]|, \\.")));
    }
};

TEST_F(GeneratorTest, EveryMissionOfEveryCampaignCanBeFlownByEveryNation) {
    std::set<eqType> targets;
    // The language changes along with the mode, so both languages are covered without doubling the
    // number of missions generated.
    for (const bool advanced : {true, false}) {
        Trl::SetLanguage(advanced ? "EN" : "DE");
        for (const eNation nation : kNations) {
            BeginCareer(nation, advanced);
            for (int campaign = 0; campaign < Record::kCampaignCount; ++campaign) {
                Player::Career().finishedMissions = campaign == Record::kTutorial ? 2 : 8;
                // The number of missions is known only from the campaign that Generate has put
                // into the record. Until then campaignT may still be the previous campaign's, so
                // mission 0 is let through without asking for it.
                for (int mission = 0; mission == 0 || mission < Record::Current().campaignT->MissionsNum(); ++mission) {
                    SCOPED_TRACE(fmt::format("{} campaign {} mission {}", NameOf(nation), campaign, mission));
                    Generate(campaign, mission);
                    // A changed index would mean that the campaign was started again, and that
                    // mission 0 was tested in place of this one.
                    EXPECT_EQ(Record::MissionID(campaign), mission);
                    ExpectCompleteMission();
                    for (const Task& task : Record::Current().tasks) targets.insert(task.eType);
                }
            }
            Step();
        }
    }
    // The missions together must ask for 31 different target types, so a type that drops out of
    // the campaigns is noticed here even though each mission by itself is complete.
    EXPECT_EQ(targets.size(), 31u);
}

TEST_F(GeneratorTest, ACampaignStartsAgainFromAnIndexThatItLacks) {
    // One index lies below the range and one beyond it; both go to 0, so 99 isn't cut down to the
    // last mission.
    for (const int stored : {-3, 99}) {
        Generate(Record::kAttack, stored);
        EXPECT_EQ(Record::MissionID(Record::kAttack), 0);
    }
}

TEST_F(GeneratorTest, RewardsFollowModeCampaignHardcoreAndDoubling) {
    Generate(Record::kAttack, 0);
    EXPECT_THAT(Record::Current().reward, ElementsAre(0, 200, 350, 10));

    MUI_data::Set(eCheck::hardcoreMode, true);
    for (const eSkills skill : {eSkills::missionSilver, eSkills::missionSilver, eSkills::missionExp})
        Player::AddSkill(skill);
    // Doubling is a flag and not a factor: asked for twice, it still turns 350 into 700 and not
    // into 1400.
    Record::SetDoubledRewardByVideo();
    Record::SetDoubledRewardByVideo();
    // The rewards are worked out during generation, so the skills and settings above show only
    // after another Generate.
    Generate(Record::kAttack, 0);
    EXPECT_THAT(Record::Current().reward, ElementsAre(0, 520, 700, 44));

    // The flag would double the next reward too, so it is cleared by hand. Hardcore mode stays on,
    // yet the premium mission of the simple mode pays just 40 in the first place.
    Record::Current().doubledRewardByVideo = false;
    BeginCareer(eNation::us, false);
    Generate(Record::kPremium, 0);
    EXPECT_THAT(Record::Current().reward, ElementsAre(40, 0, 0, 0));
}

TEST_F(GeneratorTest, NightFallsOnlyOnTownsAtOddCountsFromSeven) {
    constexpr int kDepotRaid = 5, kSweep = 1;
    // Five is odd but too early, eight is late enough but even, and nine meets both conditions.
    // The sweep at nine stays in daylight because its target is no town.
    const std::tuple<int, int, bool> cases[] = {
        {5, kDepotRaid, false}, {8, kDepotRaid, false}, {9, kDepotRaid, true}, {9, kSweep, false}};
    for (const auto& [finished, mission, night] : cases) {
        Player::Career().finishedMissions = finished;
        Generate(Record::kAttack, mission);
        EXPECT_EQ(Record::Current().nightMission, night) << finished;
    }
}

TEST_F(GeneratorTest, AMissionThatNoCountryCanHostIsGivenUp) {
    // With each kind of landscape switched off, no location can suit this country.
    Country& nowhere = *Stage(R"(
- name: Nowhere
  Country: {land: false, river: false, delta: false, seashore: false, strait: false, island: false, islands: false, sea: false})")
                            .Get<Country>();
    // The error is announced before the call that logs it.
    ExpectError("no mission of campaign 3");
    Record::MissionID(Record::kAttack) = 2;
    Record::instance->SetMissionTypeWithTestCountry(1, &nowhere);
    EXPECT_FALSE(Record::Current().locationPrefab);
    // The stored index is still 2, so giving up doesn't move the campaign on or start it again.
    EXPECT_EQ(Record::MissionID(Record::kAttack), 2);
}

TEST_F(GeneratorTest, ACustomMissionIsGeneratedUnlessItsValuesAreImpossible) {
    // Each function changes one value of an otherwise valid mission. Only the first leaves it
    // possible: num is accepted as a weather but refused as a terrain condition. Lambdas without
    // captures become plain function pointers, which lets the loop compare them with changes[0]; a
    // new case therefore belongs after the first.
    void (*const changes[])(CustomMissionData&) = {
        [](CustomMissionData& mission) { mission.weatherType = eWeather::num; },
        [](CustomMissionData& mission) { mission.weatherType = eWeather{7}; },
        [](CustomMissionData& mission) { mission.terrainCondition = eCondition::num; },
        [](CustomMissionData& mission) { mission.locationID = 99; },
        [](CustomMissionData& mission) { mission.tasks.resize(7, mission.tasks[0]); },
        [](CustomMissionData& mission) { mission.tasks[0].eqType = eqType::destroyer; },  // location 3 is inland
        [](CustomMissionData& mission) { mission.tasks[0].count = 0; },
        [](CustomMissionData& mission) { mission.enemyNation = eNation::us; },  // not Britain's enemy
        [](CustomMissionData& mission) { mission.planes[0].prefabID = "../x"; },
    };
    Generate(Record::kAttack, 0);
    // Held through the whole loop to show at the end that setting and resetting custom missions
    // didn't destroy the built-in template.
    const Ref<MissionTemplate> builtIn = Record::Current().missionT;

    for (const auto change : changes) {
        // Built anew for each change, so that the impossible values don't add up.
        const auto mission = std::make_shared<CustomMissionData>();
        mission->tasks = {{eTask::destroyEnemy, eqType::fighter, 4, 3}};
        mission->planes = {{"Ef__Hurricane", 0, 1}};
        mission->locationID = 3;
        mission->enemyNation = eNation::ger;
        change(*mission);
        Record::InitCustomMissionType(std::make_shared<CustomCampaignData>(), mission, true);
        EXPECT_EQ(Record::instance->InitCurrentMission(), change == changes[0]);
        EXPECT_TRUE(Record::Current().nightMission);
        // Four times three makes 12. The same is expected after a refusal, even for the task whose
        // count was set to 0, so the figures of the first, accepted mission must still stand in
        // the record.
        EXPECT_EQ(Record::Current().tasks.at(0).GetMax(), 12);
        EXPECT_THAT(Record::Current().reward, testing::Each(0));
        Record::ResetCustomMissionType();
        Step();
    }
    EXPECT_TRUE(builtIn);
}

TEST(Campaign, AMissionMayBringABriefingOfItsOwn) {
    for (const std::string_view briefing : {"t_BriefingCom_US_A", ""}) {
        // Without a briefing the parameter is left out altogether, which tests the template's
        // default and not an empty value passed in.
        const std::string with = briefing.empty() ? "" : fmt::format("briefing: {}, ", briefing);
        // Doubled braces are literal to fmt, so "{{{}tasks" becomes an opening brace, the optional
        // briefing and then the tasks.
        const Object& mission = Stage(fmt::format(
            "[{{from: MISSIONS/CAMPAIGNS/Mission, with: {{{}tasks: [{{type: destroyEnemy, eType: fighter}}]}}}}]",
            with));
        EXPECT_EQ(mission.Get<MissionTemplate>()->briefing, briefing);
    }
}

TEST(CustomMission, GoesThroughTheBaseStraightIntoTheAir) {
    const auto mission = std::make_shared<CustomMissionData>();
    mission->enemyNation = eNation::ger;
    mission->tasks = {{eTask::destroyEnemy, eqType::fighter, 2, 1}};
    mission->planes = {{"Ef__Hurricane", 0, 3}};
    // Community mode and the mission must both be in place before the base is loaded, since the
    // base then passes straight on to the flight.
    Player::SetCommunityMode(true);
    Record::InitCustomMissionType(std::make_shared<CustomCampaignData>(), mission, true);
    Scene::Load("base");
    StepSeconds(5);

    ASSERT_TRUE(Scene::Is("mission"));
    // The task asks for 2 times 1 fighters, and both are already in the air.
    EXPECT_EQ(Record::Current().tasks.at(0).squadron->GetFlyingCount(), 2);
    EXPECT_TRUE(Scene::Find("Ef__Hurricane"));
    EXPECT_FALSE(Player::GetNationSavesCount(false));
}

}  // namespace
}  // namespace dovrask
