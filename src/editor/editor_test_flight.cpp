/*
 * Warns at the editor's start about a missing cloud login or a ban, stores and deletes the
 * campaign being edited, and starts a test flight of its current mission. A test first needs a
 * campaign without invalid missions, then an answer about unsaved changes; after that the screen
 * fades out and the base scene is loaded. testMission is raised before the coroutine runs, so that
 * a second request does nothing.
 */
#include "campaigns/campaign_store.h"
#include "cloud/cloud_save_user_session.h"
#include "editor/editor_controller.h"
#include "engine/scene/scene.h"
#include "foundation/language/trl.h"
#include "missions/generation/mission_generator.h"
#include "ui/fade.h"

namespace dovrask {

Routine EditorController::CheckNotLoggedToCloudAtStart() {
    co_await Until([] { return !Fade::IsFadingIn(); });
    if (!CloudSave_UserSession::IsLoggedIn()) {
        // std::exchange raises the flag and returns its old value, so the login hint is shown once
        // only; the ban notice has no such limit.
        if (std::exchange(shownNotLoggedToCloudMessage, true)) co_return;
        MessageBox(Trl::Get("tEditorNotLoggedToCloudSaveMessage"), MessageBoxButtons::Close);
    } else if (!CloudSave_UserSession::logged_ban_info.empty()) {
        MessageBox(Trl::GetFormat("tEditorBannedFromCloudSaveMessage", CloudSave_UserSession::logged_ban_info),
                   MessageBoxButtons::Close);
    }
}

void EditorController::SaveCampaign() {
    if (campaign->changed) changedCampaigns = true;
    // Taken before the store runs, as the UID may differ afterwards. A UID of 0 or below marks a
    // campaign that the list does not hold yet.
    const bool fresh = campaign->campaignUID <= 0;
    CampaignStore::SaveCampaign(*campaign);
    if (fresh) campaigns.push_back(campaign);
}

void EditorController::DeleteCampaign() {
    if (campaign->campaignUID > 0) {
        std::erase(campaigns, campaign);
        CampaignStore::DeleteCampaign(*campaign);
        changedCampaigns = true;
    }
    AddNewCampaign(true, -1);
}

void EditorController::OnTestMission() {
    if (testMission) return;
    if (const auto invalid = MissionEditor::FindInvalidMission(*campaign, mission.get())) {
        return MessageBox(InvalidMessage(*invalid), MessageBoxButtons::Close);
    }
    const auto go = [this] {
        testMission = true;
        Run(OnTestMissionYielded());
    };
    if (!campaign->changed) return go();
    MessageBox(Trl::Get("tEditorSaveCampaignQuestion"), MessageBoxButtons::YesNoCancel,
               [this, go](MessageBoxResult answer) {
                   // No goes on to the test without storing; Cancel or a closed box drops it.
                   if (answer == MessageBoxResult::Cancel || answer == MessageBoxResult::Close) return;
                   if (answer == MessageBoxResult::Yes) SaveCampaign();
                   go();
               });
}

Routine EditorController::OnTestMissionYielded() {
    Fade::Out(1);
    co_await Seconds(1);
    campaignBeforeTestUID = campaign->campaignUID;
    missionBeforeTestIdx = campaign->GetMissionIndex(mission.get());
    MissionGenerator::InitCustomMissionType(campaign, mission, true);
    Scene::Load("base");
}

}  // namespace dovrask
