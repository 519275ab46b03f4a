/*
 * Writes the mission's briefing and its rewards onto their labels. UpdateRewards recalculates the
 * reward and then calls Print, which joins the officer's orders to the place and the list of
 * tasks, fills in the reward amounts and arranges their rows. All of it reads the generator's
 * current mission, which must be set up beforehand. Some sentences are picked at random on each
 * call, so printing the same mission again may word it differently.
 */
#include "missions/generation/briefing.h"

#include "campaigns/custom_campaign_data.h"
#include "campaigns/templates.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "flight/sound/radio.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "missions/generation/country.h"
#include "missions/generation/mission_generator.h"
#include "records/player.h"
#include "ui/text/set_text.h"
#include "world/location/location.h"

namespace dovrask {
namespace {

// The parts complete the key, not the translated text: "tRegion_{}" with "north" looks up
// "tRegion_north".
template <class... Parts>
std::string Sentence(fmt::format_string<Parts...> key, Parts&&... parts) {
    return Trl::Get(fmt::format(key, std::forward<Parts>(parts)...));
}

// Names the town, river, sea or the like where the mission takes place. An empty result, for other
// terrain or a missing name, makes the caller leave the area out.
std::string AreaPhrase(const Country& country, eTerrainType terrain) {
    const auto named = [](std::string_view key, const std::string& name) {
        return name.empty() ? "" : Trl::GetFormat(key, name);
    };
    // A town takes precedence over the terrain it stands on.
    if (MissionGenerator::IsTown()) return named("tTown", country.GetTownName());
    switch (terrain) {
        case eTerrainType::river:
        case eTerrainType::delta: return named("tRiver", country.GetRiverName());
        case eTerrainType::island: return named("tIsland", country.GetIslandName());
        case eTerrainType::islands: return named("tArchipelago", country.GetArchipelagoName());
        case eTerrainType::canal: return named("tCanal", country.GetCanalName());
        // For seas and straits the country's answer is itself a text key, so it is translated
        // directly instead of being put into a phrase.
        case eTerrainType::sea: return Trl::Get(country.GetSeaName());
        case eTerrainType::strait: return Trl::Get(country.GetStraitName());
        default: return "";
    }
}

std::string CustomHeading(const CustomCampaignData& campaign, const CustomMissionData& mission) {
    const std::string title = campaign.campaignName.GetLocalizedText();
    const std::string missionLabel = Trl::Get("tCommunityBriefingMissionLabel");
    // A campaign of one mission is headed by its own title, without a number or the mission's
    // name. In a longer one the index counts from 0, so the third of five missions reads 3/5.
    if (campaign.missions.size() <= 1) return fmt::format("{}: {}", missionLabel, title);
    return fmt::format("{}: {}\n{} {}/{}: {}", Trl::Get("tCommunityBriefingCampaignLabel"), title, missionLabel,
                       campaign.GetMissionIndex(&mission) + 1, campaign.missions.size(),
                       mission.missionName.GetLocalizedText());
}

}  // namespace

std::string BriefingGenerator::GetBriefing() {
    const MissionTemplate* mission = MissionGenerator::Current().missionT;
    if (MissionGenerator::Current().customMission || !mission) return "";
    // A briefing written for the template replaces the whole generated speech, and the radio is
    // left playing.
    if (!mission->briefing.empty()) return Trl::Get(mission->briefing);
    const TaskTemplate* first = mission->GetTaskTemplate(0);
    if (!first) return "";

    Radio::Stop();
    // An attack on the base is a single alarm sentence, with no word on the region, task or bombs.
    if (first->eType == eqType::ourBase) return Sentence("t_Briefing_BaseAttacked_{}", Random::Between(0, 4));

    std::string words;
    // The region is introduced when the country has changed, and otherwise after 1, 8, 15 and so
    // on finished missions. The country is tested first because the sentence needs its name.
    if (MissionGenerator::Current().country &&
        (Player::Career().finishedMissions % 7 == 1 || MissionGenerator::Current().countryChanged)) {
        words += Sentence("t_FlyOver_{}", MissionGenerator::Current().country->countryName) + "\n";
    }
    words += Sentence("t_BriefingCom_{}_{}", Player::GetNationID(),
                      TaskTemplate::GetTaskGeneral(first->type, first->eType)) +
             " ";
    const std::string objective = TaskTemplate::GetTaskBriefing(first->type, first->eType);
    // Some tasks may have no briefing of their own; without this test the key would be a bare
    // "t_".
    if (!objective.empty()) words += Sentence("t_{}", objective) + " ";
    if (mission->bombs) words += Sentence("t_BriefingBomber_{}", Random::Between(1, 4)) + " ";
    return words;
}

std::string MissionGenerator::GetBriefing() {
    // Needs both the mission and its campaign, since the heading reads both.
    if (current.customMission && current.customCampaign)
        return CustomHeading(*current.customCampaign, *current.customMission) + "\n" + GetTasksText();
    // Has to come before the next test, so that a defence of the base lists its tasks even without
    // a country or location.
    if (IsOurBaseMission()) return "\n" + GetTasksText();
    if (!current.country || !current.location) return "";

    std::string place = Trl::Get("tLocation") + " " + Sentence("tRegion_{}", current.country->countryName);
    if (const std::string area = AreaPhrase(*current.country, current.location->terrainType); !area.empty()) {
        // A line never ends between a name and the words that lead up to it ("the island of", "near").
        place += ", " + Replace(area, " ", Platform::str0xA0) + ".";
    }
    return place + "\n" + GetTasksText();
}

std::string MissionGenerator::GetTasksText() {
    std::string list = Trl::Get("tMissionObjectives");
    // Without a template the loop never starts and the heading stands alone. Tasks with no text
    // get no line.
    for (int i = 0; current.missionT && i < current.missionT->GetTasksNum(); ++i) {
        if (const std::string line = current.missionT->tasks[i]->GetText(); !line.empty()) list += "\n- " + line;
    }
    return list;
}

void MissionGenerator::UpdateRewards() {
    // The reward comes first because Print shows whatever amounts are current.
    ReGenerateReward();
    Print();
}

void MissionGenerator::Print() {
    // Without the main text label the rewards aren't printed either.
    if (!text) return;
    const std::string orders = current.customMission ? "" : BriefingGenerator::GetBriefing() + "\n\n";
    SetText(text, orders + GetBriefing());
    PrintReward();
}

void MissionGenerator::PrintReward() {
    // Basic mode adds one more label, as true counts as 1. With three currencies the fourth label
    // has index 3, and 3 % 3 shows the first amount again.
    const size_t labels = std::min(textReward.size(), current.reward.size() + Player::basicMode);
    for (size_t i = 0; i < labels; ++i)
        SetText(textReward[i], std::to_string(current.reward[i % current.reward.size()]));
    ArrangeRewardRows();
}

// Gold that pays nothing, as it may beside the other currencies, gives its row up to them.
void MissionGenerator::ArrangeRewardRows() {
    const size_t rows = std::min(textReward.size(), current.reward.size());
    // Rows are rearranged only when each currency has its own label; basic mode's extra label
    // keeps the layout fixed.
    if (rows < current.reward.size() || Player::basicMode) return;
    // The places are recorded once, before a row has been moved. Reading them again later would
    // take shifted rows for the original layout.
    if (rewardPlaces.empty()) {
        for (size_t i = 0; i < rows; ++i) {
            if (textReward[i] && textReward[i]->object().Parent()) {
                rewardPlaces.push_back(textReward[i]->object().Parent()->transform().LocalPosition());
            }
        }
    }
    // A label or row that was absent leaves fewer places than rows, and then nothing is moved.
    if (rewardPlaces.size() != rows) return;

    // When every amount is zero the gold row stays, so the display doesn't lose a row for nothing.
    const bool noGold = current.reward[ToInt(eCash::gold)] == 0 &&
                        std::ranges::any_of(current.reward, [](int amount) { return amount != 0; });
    size_t place = 0;
    for (size_t i = 0; i < rows; ++i) {
        Object& row = *textReward[i]->object().Parent();
        const bool shown = !(noGold && i == ToInt(eCash::gold));
        row.SetActive(shown);
        // The place advances only for rows that are shown. If gold is first and the amounts are 0,
        // 50 and 20, the second and third rows move into the first and second places; once gold
        // pays again, all three return to their own.
        if (shown) row.transform().SetLocalPosition(rewardPlaces[place++]);
    }
}

void MissionGenerator::PrintS() {
    if (instance) instance->Print();
}

void MissionCode::WhenEnabled() {
    using Record = MissionGenerator;
    // MissionID is asked only for a campaign inside the built-in range; for others the code shows
    // M-1.
    const bool builtIn = Record::Current().campaignID >= 0 && Record::Current().campaignID < Record::kCampaignCount;
    SetText(object().Get<TextMesh>(),
            fmt::format("N{} FM{} C{} M{} L{} K{}", ToInt(Player::nation), Player::Career().finishedMissions,
                        Record::Current().campaignID, builtIn ? Record::MissionID(Record::Current().campaignID) : -1,
                        Record::Current().locationID, Player::Career().countryID));
}

void FuelForMission::WhenEnabled() {
    // Read once when the label is enabled, so it doesn't follow later changes while it stays
    // visible.
    SetText(object().Get<TextMesh>(), std::to_string(Player::GetFuelAmountForPlanes()));
}

}  // namespace dovrask
