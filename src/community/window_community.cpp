/*
 * Takes the player from the list of published campaigns into a mission and back: a choice in the
 * list is downloaded, checked, handed to MissionGenerator and shown in the briefing. What must
 * outlive the window is static: OnFinishedCustomMission leaves its result there from another
 * scene, WhenStarted sends the score, and Update then shows a reminder if one is due and clears
 * the flag. A campaign's stored progress is the index of the mission to fly next, a meaning that
 * OpenCampaign and OnFinishedCustomMission share.
 */
#include "community/window_community.h"

#include "campaigns/mission_editor.h"
#include "career/account/community_history.h"
#include "cloud/cloud_save_checkbox.h"
#include "cloud/cloud_save_user_session.h"
#include "community/community_parts.h"
#include "engine/platform/preferences.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/mui_data.h"
#include "foundation/storage/save_wrapper.h"
#include "missions/generation/mission_generator.h"
#include "missions/sortie/mission.h"
#include "records/player.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/input_text.h"
#include "ui/fade.h"
#include "ui/navigation/selection_window.h"
#include "ui/text/set_text.h"

namespace dovrask {

using namespace community;

namespace {

constexpr std::string_view kNameReminderKey = "CommunityUndefinedPlayerNameInfo";
constexpr int kMostNameReminders = 3;
constexpr float kDotsEvery = 0.6f;

/// How long the author's name must rest before it is asked for: a phone's typing is slower to settle.
float AuthorWait() {
    // One second on a mobile platform that is not desktop-like, two seconds everywhere else.
    return Platform::mobile() && !Platform::desktopLike() ? 1.0f : 2.0f;
}

}  // namespace

void WindowCommunity::Describe(TypeBuilder<WindowCommunity>& type) {
    type.Field("comboNation", &WindowCommunity::comboNation)
        .Field("comboShowFilter", &WindowCommunity::comboShowFilter)
        .Field("comboSortBy", &WindowCommunity::comboSortBy)
        .Field("checkboxOnlyFavorites", &WindowCommunity::checkboxOnlyFavorites)
        .Field("checkboxOnlyInProgress", &WindowCommunity::checkboxOnlyInProgress)
        .Field("inputAuthorName", &WindowCommunity::inputAuthorName)
        .Field("itemPrefab", &WindowCommunity::itemPrefab)
        .Field("itemPrefabNext", &WindowCommunity::itemPrefabNext)
        .Field("favoriteIconOn", &WindowCommunity::favoriteIconOn)
        .Field("favoriteIconOff", &WindowCommunity::favoriteIconOff)
        .Field("ratingMaterialStarOn", &WindowCommunity::ratingMaterialStarOn)
        .Field("ratingMaterialStarOff", &WindowCommunity::ratingMaterialStarOff)
        .Field("nationFlagMaterials", &WindowCommunity::nationFlagMaterials)
        .Field("finishedCampaignTextColor", &WindowCommunity::finishedCampaignTextColor)
        .Field("unplayableTextColor", &WindowCommunity::unplayableTextColor)
        .Field("requestStatus", &WindowCommunity::requestStatus)
        .Field("requestStatusProgress", &WindowCommunity::requestStatusProgress)
        .Field("prevPageButton", &WindowCommunity::prevPageButton)
        .Field("nextPageButton", &WindowCommunity::nextPageButton)
        .Field("textPageNumber", &WindowCommunity::textPageNumber)
        .Field("briefingWindow", &WindowCommunity::briefingWindow)
        .Field("rateWindow", &WindowCommunity::rateWindow)
        .Field("rateRatingStars", &WindowCommunity::rateRatingStars)
        .Field("comboRateDifficulty", &WindowCommunity::comboRateDifficulty)
        .Field("messageWindow", &WindowCommunity::messageWindow)
        .Field("messageText", &WindowCommunity::messageText)
        .Method("OnSelectedNation", &WindowCommunity::OnSelectedNation)
        .Method("OnSelectedShowFilter", &WindowCommunity::OnSelectedShowFilter)
        .Method("OnSelectedSortBy", &WindowCommunity::OnSelectedSortBy)
        .Method("OnSwitchShowOnlyFavorites", &WindowCommunity::OnSwitchShowOnlyFavorites)
        .Method("OnSwitchShowOnlyInProgress", &WindowCommunity::OnSwitchShowOnlyInProgress)
        .Method("OnClearAuthorName", &WindowCommunity::OnClearAuthorName)
        .Method("OnPrevPage", &WindowCommunity::OnPrevPage)
        .Method("OnNextPage", &WindowCommunity::OnNextPage)
        .Method("OnSetCampaignFavorite", &WindowCommunity::OnSetCampaignFavorite)
        .Method("OnSelectedCampaign", &WindowCommunity::OnSelectedCampaign)
        .Method("OnRateCampaign", &WindowCommunity::OnRateCampaign)
        .Method("OnSelectedRateDifficulty", &WindowCommunity::OnSelectedRateDifficulty)
        .Method("OnSelectedRateRating", &WindowCommunity::OnSelectedRateRating)
        .Method("OnSendRating", &WindowCommunity::OnSendRating)
        .Method("OnResetCurrentCampaignProgress", &WindowCommunity::OnResetCurrentCampaignProgress)
        .Method("OnBack", &WindowCommunity::OnBack);
}

// Clears what the statics carry between scenes, so that a later window does not send an old score.
// The unplayable set is left alone.
void WindowCommunity::Forget() {
    startCampaign.reset();
    finishedCustomMission = false;
    finishedCustomMissionKillsCount = 0;
}

void WindowCommunity::WhenCreated() {
    instance = this;
    Player::SetCommunityMode(true);
    if (MissionGenerator::Current().customMission) MissionGenerator::ResetCustomMissionType();
    LoadFilters();
    if (auto* pad = object().Get<ControllerSelectionWindow>()) {
        pad->SetCallbackNextControlFromDir(
            [this](Object& selected, const Vec2& direction) { return NextFromRow(selected, direction); });
    }
}

void WindowCommunity::WhenStarted() {
    // Until this is set WhenEnabled makes no request of its own; the first one comes at the end of
    // this method, once the filters are in place.
    started = true;
    itemPrefab->object().SetActive(false);
    if (itemPrefabNext) itemPrefabNext->SetActive(false);
    FillFilters();
    // The flag stays set after the score goes out, because Update still needs it for the name
    // reminder.
    if (finishedCustomMission) ServerWWW::SendCustomMissionScore(finishedCustomMissionKillsCount);
    lastCheckTranslateTexts = MUI_data::Get(eCheck::translateCommunityTexts);
    RequestCampaigns(true);
}

void WindowCommunity::WhenEnabled() {
    if (rateWindow) rateWindow->SetActive(false);
    ShowStatus("");
    if (started && std::exchange(requestCampaignsAfterEnable, false)) RequestCampaigns(true);
}

void WindowCommunity::WhenDisabled() {
    MUI_data::Save();
    CancelRequests();
}

void WindowCommunity::WhenDestroyed() {
    finishedCustomMission = false;
    finishedCustomMissionKillsCount = 0;
    SaveFilters();
    // Another window may already have put itself here in WhenCreated, and its pointer must
    // survive.
    if (instance == this) instance = nullptr;
}

void WindowCommunity::Update() {
    if (requestStatusProgress) {
        const bool waiting = static_cast<bool>(requestCampaigns);
        // A request that has just begun shows one dot and starts the clock; from then on the text
        // goes "..", "..." and back to "." at steps of about 0.6 seconds.
        if (waiting && !requestStatusProgress->object().IsActiveSelf()) {
            requestStatusProgress->object().SetActive(true);
            SetText(requestStatusProgress.Get(), ".");
            lastStatusProgressTime = Time::Now();
        } else if (waiting && Time::Now() - lastStatusProgressTime > kDotsEvery) {
            lastStatusProgressTime = Time::Now();
            const std::string& dots = requestStatusProgress->text;
            SetText(requestStatusProgress.Get(), dots.size() >= 3 ? "." : dots + ".");
        } else if (!waiting) {
            requestStatusProgress->object().SetActive(false);
        }
    }

    if (inputAuthorName) {
        // Each change of the text restarts the wait, so the server is asked when typing stops and
        // not at every letter. With a two-second wait, letters at 10.0 and 11.5 lead to one
        // request shortly after 13.5. Zero in lastChangeAuthorNameTime means that no change is
        // waiting.
        if (const std::string typed = inputAuthorName->GetText(); typed != lastAuthorName) {
            lastAuthorName = typed;
            lastChangeAuthorNameTime = Time::Now();
        }
        if (lastChangeAuthorNameTime > 0 && Time::Now() - lastChangeAuthorNameTime > AuthorWait()) {
            lastChangeAuthorNameTime = 0;
            RequestCampaigns(true);
        }
    }

    // A switch made during a request is not lost: lastCheckTranslateTexts keeps its old value, so
    // the difference is still seen once the request ends. A redraw is enough, since the campaigns
    // are already held.
    if (const bool translate = MUI_data::Get(eCheck::translateCommunityTexts);
        translate != lastCheckTranslateTexts && !requestCampaigns) {
        lastCheckTranslateTexts = translate;
        Redraw();
    }

    // Waits until the fade is over before raising a message. The flag is cleared whether or not
    // one follows, so this is tried once per finished mission.
    if (finishedCustomMission && !Fade::IsFadingIn()) {
        finishedCustomMission = false;
        if (CloudSave_UserSession::IsLoggedIn() && CloudSave_UserSession::logged_player_name.empty()) {
            // Counts of 0, 1 and 2 show the message and store 1, 2 and 3; at 3 it stays quiet.
            const int shown = Preferences::GetInt(kNameReminderKey);
            if (shown < kMostNameReminders) {
                ShowMessage(Trl::Get("tCommunityUndefinedPlayerNameMessage"));
                Preferences::SetInt(kNameReminderKey, shown + 1);
            }
        }
    }
}

void WindowCommunity::OnSelectedCampaign(int idx) {
    if (!ValidIndex(idx)) return;
    if (unplayable.contains(campaigns[idx].guid)) return ShowMessage(Trl::Get("tCommunityCampaignUnplayable"));
    // The latest choice replaces an earlier download that is still under way.
    if (requestLevelSave) requestLevelSave->CancelRequest();
    const Ref<WindowCommunity> self = this;
    requestLevelSave = ServerWWW::GetLevelSave(
        campaigns[idx].guid,
        [self](std::optional<ServerCustomCampaignItem> item) {
            // The answer can come after the window is gone, so self is tested before anything is
            // touched.
            if (!self) return;
            self->requestLevelSave = nullptr;
            self->OpenCampaign(std::move(item));
        },
        [self](ServerWWWErrorCode code) {
            Log::Info("CallbackGetLevelSaveError {}", NameOf(code));
            if (self) self->requestLevelSave = nullptr;
        });
}

void WindowCommunity::OpenCampaign(std::optional<ServerCustomCampaignItem> item) {
    // An empty reply, a save that cannot be parsed or a campaign with no missions ends here
    // without a message, and the list stays as it was.
    if (!item || item->save.empty()) return;
    auto campaign = CustomCampaignData::Parse(item->save);
    if (!campaign || campaign->missions.empty()) return;
    // Another player's text reaches the generator only once it is known to be playable.
    if (const std::string why = MissionEditor::WhyUnplayable(*campaign, MissionEditor::locations); !why.empty()) {
        Log::Warning("WindowCommunity: the campaign {} cannot be flown: {}", item->guid, why);
        // Entered before Redraw so that the rows are drawn with it known, and so that
        // OnSelectedCampaign turns down the next click without a download.
        unplayable.insert(item->guid);
        Redraw();
        return ShowMessage(Trl::Get("tCommunityCampaignUnplayable"));
    }
    // The server's guid replaces whatever the parsed text held, because progress, rating and the
    // last started campaign are all kept by campaign guid.
    campaign->guid = item->guid;
    auto shared = std::make_shared<CustomCampaignData>(std::move(*campaign));
    const std::optional<int> progress = CommunityHistory::GetCustomCampaignProgress(item->guid);
    // With 5 missions, a stored 2 opens the third. A stored 5, left when all were flown but the
    // campaign was not rated, is out of range and opens the first, as does having no progress at
    // all.
    const int mission = progress && *progress >= 0 && *progress < std::ssize(shared->missions) ? *progress : 0;
    startCampaign = std::move(item);
    MissionGenerator::InitCustomMissionType(shared, shared->missions[mission], false);
    object().SetActive(false);
    if (briefingWindow) briefingWindow->SetActive(true);
}

void WindowCommunity::OnStartCustomMission() {
    const auto& current = MissionGenerator::Current();
    if (!current.customCampaign) return;
    SaveWrapper::SetString(kLastStartedKey, std::to_string(current.customCampaign->guid));
    SaveWrapper::Save();
    // Only a start at the first mission clears the progress; starting a later one leaves it, so
    // the campaign can be continued.
    if (current.customCampaign->GetMissionIndex(current.customMission.get()) == 0)
        CommunityHistory::RemoveCustomCampaignProgress(current.customCampaign->guid);
}

void WindowCommunity::OnResetCurrentCampaignProgress() {
    const auto campaign = MissionGenerator::Current().customCampaign;
    if (!campaign || campaign->missions.empty()) return;
    // The briefing is closed while the mission is changed and opened again afterwards, so that it
    // comes up with the first mission.
    if (briefingWindow) briefingWindow->SetActive(false);
    CommunityHistory::RemoveCustomCampaignProgress(campaign->guid);
    MissionGenerator::InitCustomMissionType(campaign, campaign->missions.front(), false);
    if (briefingWindow) briefingWindow->SetActive(true);
    // The list is not asked for now but when this window is next enabled, so that it is then shown
    // with the progress cleared.
    requestCampaignsAfterEnable = true;
}

void WindowCommunity::OnFinishedCustomMission(const CustomCampaignData& campaign, const CustomMissionData& mission) {
    finishedCustomMission = true;
    finishedCustomMissionKillsCount = Mission::GetKillsCount();
    const int index = campaign.GetMissionIndex(&mission);
    // A negative index stores no progress and never counts as the last mission, yet the server is
    // still told below.
    const bool last = index >= 0 && index + 1 == std::ssize(campaign.missions);
    if (last) {
        CommunityHistory::AddFinishedCustomCampaign(campaign.guid);
        // After the last of 4 missions index is 3. If a rating is already recorded the progress is
        // removed; if not, 4 is stored, one past the end, which keeps an entry for a campaign
        // flown through but not yet rated.
        if (CommunityHistory::GetCustomCampaignRatedRating(campaign.guid) >= 0) {
            CommunityHistory::RemoveCustomCampaignProgress(campaign.guid);
        } else {
            CommunityHistory::SetCustomCampaignProgress(campaign.guid, index + 1);
        }
    } else if (index >= 0) {
        CommunityHistory::SetCustomCampaignProgress(campaign.guid, index + 1);
    }
    ServerWWW::SetLevelParams(campaign.guid, -1, -1, -1, -1, true, last);
}

void WindowCommunity::OnBack() {
    startCampaign.reset();
    Player::SetCommunityMode(false);
    Scene::Load("menu");
}

void WindowCommunity::ShowStatus(std::string text) const {
    SetText(requestStatus.Get(), std::move(text));
}

void WindowCommunity::ShowMessage(std::string text) const {
    if (!messageWindow) return;
    messageWindow->SetActive(true);
    SetText(messageText.Get(), std::move(text));
}

}  // namespace dovrask
