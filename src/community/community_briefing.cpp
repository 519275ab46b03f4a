/*
 * Shows the orders of the custom mission held in MissionGenerator::Current() and answers the
 * start, back and reset buttons. The texts are filled when the component is enabled, and the
 * handlers do not refresh them. The started flag ties the handlers together: OnStart sets it to
 * shut out a second press, and OnBack then leaves the mission uncancelled. Back and reset both
 * reach the campaign list through windowCommunity.
 */
#include "community/community_briefing.h"

#include "campaigns/mission_editor.h"
#include "campaigns/templates.h"
#include "community/window_community.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "missions/generation/mission_generator.h"
#include "records/player_plane.h"
#include "ui/buttons/load_scene.h"
#include "ui/text/set_text.h"
#include "ui/text/text_fitting.h"
#include "world/sky/weather.h"

namespace dovrask {
namespace {

constexpr int kMostBriefingLines = 12;

}  // namespace

void CommunityBriefing::Describe(TypeBuilder<CommunityBriefing>& type) {
    type.Field("textCampaign", &CommunityBriefing::textCampaign)
        .Field("textMission", &CommunityBriefing::textMission)
        .Field("textPlace", &CommunityBriefing::textPlace)
        .Field("textBriefing", &CommunityBriefing::textBriefing)
        .Field("textPlanes", &CommunityBriefing::textPlanes)
        .Field("textRewardCustomGold", &CommunityBriefing::textRewardCustomGold)
        .Field("windowCommunity", &CommunityBriefing::windowCommunity)
        .Field("customCampaignResetProgressButton", &CommunityBriefing::customCampaignResetProgressButton)
        .Method("OnStart", &CommunityBriefing::OnStart)
        .Method("OnBack", &CommunityBriefing::OnBack)
        .Method("OnResetProgress", &CommunityBriefing::OnResetProgress);
}

// Without both a campaign and a mission the texts stay as they were.
void CommunityBriefing::WhenEnabled() {
    const auto& current = MissionGenerator::Current();
    if (!current.customCampaign || !current.customMission) return;
    const CustomCampaignData& campaign = *current.customCampaign;
    const CustomMissionData& mission = *current.customMission;
    SetText(textCampaign.Get(), campaign.campaignName.GetLocalizedText());
    // A campaign of one mission shows just the mission's name. In a longer one, index 2 of 5
    // missions reads "label 3/5: name".
    SetText(textMission.Get(), campaign.missions.size() <= 1
                                   ? mission.missionName.GetLocalizedText()
                                   : fmt::format("{} {}/{}: {}", Trl::Get("tCommunityBriefingMissionLabel"),
                                                 campaign.GetMissionIndex(&mission) + 1, campaign.missions.size(),
                                                 mission.missionName.GetLocalizedText()));
    SetText(textPlace.Get(),
            fmt::format("{}  ·  {}  ·  {}", Trl::Get(fmt::format("tEditorLocationName_{}", mission.locationID)),
                        Trl::Get(fmt::format("tEditorCondition_{}", NameOf(mission.terrainCondition))),
                        Trl::Get(fmt::format("tEditorWeather_{}", NameOf(mission.weatherType)))));

    // The objectives one a line, with as many of each as the flight's own list counts where the campaign sets the
    // number; a long list ends with a word that there are more.
    std::string text;
    // With no missionT the loop body does not run, and the briefing text is set empty.
    for (int i = 0; current.missionT && i < current.missionT->GetTasksNum(); ++i) {
        const TaskTemplate& task = *current.missionT->tasks[i];
        const std::string line = task.GetText();
        if (line.empty()) continue;
        // Casting the first factor makes the whole product 64-bit. A num of 4 in 3 waves can read
        // "× 12"; a count of zero or less leaves the number out.
        const std::int64_t count = std::int64_t{task.num} * task.waves;
        text += MissionEditor::IsTaskUsingObjectsCount(task.eType) && count > 0
                    ? fmt::format("•  {} × {}\n", line, count)
                    : fmt::format("•  {}\n", line);
    }
    // Drops the newline after the last task, so that the test below counts only those between
    // lines. pop_back on an empty string would be undefined.
    if (!text.empty()) text.pop_back();
    if (MUI_setup_LineBreak::IndexOfNth(text, '\n', kMostBriefingLines) >= 0) {
        // Cuts one newline earlier than the test, which makes room for the closing line.
        text.erase(MUI_setup_LineBreak::IndexOfNth(text, '\n', kMostBriefingLines - 1) + 1);
        text += Trl::Get("tMoreObjectivesOnList");
    }
    SetText(textBriefing.Get(), std::move(text));

    // The flight the player leads, as many of a type together.
    std::vector<std::pair<std::string, int>> flight;
    for (const CustomMissionPlane& plane : mission.planes) {
        // The projection compares only the prefab id. Searching a vector keeps the order of first
        // appearance: planes A, B, A read "2 × A,  1 × B".
        auto same = std::ranges::find(flight, plane.prefabID, &std::pair<std::string, int>::first);
        if (same == flight.end()) {
            flight.emplace_back(plane.prefabID, 1);
        } else {
            ++same->second;
        }
    }
    std::string planes;
    for (const auto& [id, count] : flight)
        planes += fmt::format("{}{} × {}", planes.empty() ? "" : ",  ", count, PlayerPlane::GetNameShort(id));
    SetText(textPlanes.Get(), planes);

    // A community mission that pays nothing says nothing of pay.
    const int gold = current.reward[ToInt(eCash::gold)];
    SetText(textRewardCustomGold.Get(), std::to_string(gold));
    // Hides the parent, so that whatever sits beside the number under it goes too.
    if (textRewardCustomGold && textRewardCustomGold->object().Parent())
        textRewardCustomGold->object().Parent()->SetActive(gold > 0);
    // The button shows from the second mission on; index 0, or a negative one, hides it.
    if (customCampaignResetProgressButton) {
        customCampaignResetProgressButton->SetActive(
            current.customCampaign->GetMissionIndex(current.customMission.get()) > 0);
    }
}

void CommunityBriefing::OnStart() {
    if (started || !MissionGenerator::Current().customCampaign) return;
    // Set before the calls below, so that a repeated press returns at the check above.
    started = true;
    WindowCommunity::OnStartCustomMission();
    // A load that is refused lets the player press again; after a successful one the flag stays
    // set.
    if (!MUI_click_LoadScene_Fade::LoadScane("base")) started = false;
}

void CommunityBriefing::OnBack() {
    // A mission whose start is under way must stay chosen, so only an unstarted one is cancelled.
    if (!started && MissionGenerator::Current().customMission) MissionGenerator::OnCancelCustomMissionType();
    object().SetActive(false);
    if (windowCommunity) windowCommunity->SetActive(true);
}

void CommunityBriefing::OnResetProgress() {
    if (auto* community = windowCommunity ? windowCommunity->Get<WindowCommunity>() : nullptr)
        community->OnResetCurrentCampaignProgress();
}

}  // namespace dovrask
