/*
 * Keeps the player's campaigns in the key-value storage, one key to a campaign, and turns them
 * into cloud saves and back. Loading and exporting both start from ScanIds, which lists the stored
 * ids, while importing and deleting all go by the form of the key alone. The shared state is the
 * id counter: its three functions must be set before campaigns are scanned or a new one is saved,
 * as calling an empty std::function throws. Loading also moves the counter past the ids it found.
 */
#include "campaigns/campaign_store.h"

#include "cloud/cloud_save_user_session.h"
#include "engine/core/math.h"
#include "engine/core/strings.h"
#include "foundation/storage/save_wrapper.h"

namespace dovrask {
namespace {

// The window grows by kScanStep whenever an id lies less than kScanMargin below its end.
constexpr int kScanStep = 50;
constexpr int kScanMargin = 30;

// Takes "Custom_12", but neither "Custom_" nor "Custom_1a". A key with leading zeros, such as
// "Custom_007", passes here too.
bool IsCampaignKey(std::string_view key) {
    const size_t digits = CustomCampaignData::saveKeyPrefix.size();
    return key.starts_with(CustomCampaignData::saveKeyPrefix) && key.size() > digits &&
           key.find_first_not_of("0123456789", digits) == key.npos;
}

/// The stored ids in a window that begins a little past the next free id and widens while it finds some near its end.
std::vector<int> ScanIds() {
    std::vector<int> stored;
    for (const std::string& key : SaveWrapper::Keys()) {
        const auto id =
            IsCampaignKey(key) ? ParseInt(key.substr(CustomCampaignData::saveKeyPrefix.size())) : std::nullopt;
        // The id must lead back to the same key. "Custom_007" gives 7, whose key is "Custom_7", so
        // it is left out; otherwise a load would read a different key.
        if (id && key == CustomCampaignData::KeyOf(*id)) stored.push_back(*id);
    }
    // The loop below stops at the first id past the window, and LoadCampaigns takes the last one
    // as the largest, so both need ascending order.
    std::ranges::sort(stored);

    std::vector<int> found;
    // With 5 as the next id the window ends at 55. Stored ids 10, 40 and 90 are all found: 40 is
    // 15 below the end and moves it to 105, which lets 90 in. Without the 40, the 90 would stay
    // outside.
    int end = AddUp(CampaignStore::ids.next(), kScanStep);
    for (const int id : stored) {
        if (id >= end) break;
        found.push_back(id);
        if (end - id < kScanMargin) end = AddUp(end, kScanStep);
    }
    return found;
}

}  // namespace

std::vector<std::shared_ptr<CustomCampaignData>> CampaignStore::LoadCampaigns() {
    const std::vector<int> stored = ScanIds();
    std::vector<std::shared_ptr<CustomCampaignData>> campaigns;
    for (const int id : stored) {
        if (auto campaign = CustomCampaignData::Load(id)) {
            campaigns.push_back(std::make_shared<CustomCampaignData>(std::move(*campaign)));
        }
    }
    // The ids scanned count here, not just the campaigns read, so a new campaign cannot take the
    // key of one that failed to parse.
    if (!stored.empty() && stored.back() >= ids.next()) {
        ids.setNext(stored.back() + 1);
    }
    return campaigns;
}

void CampaignStore::SaveCampaign(CustomCampaignData& campaign) {
    // The id has to be there before Save, which builds the key from it and writes it into the
    // text.
    if (campaign.campaignUID <= 0) campaign.campaignUID = ids.take();
    campaign.Save();
    campaign.changed = false;
}

void CampaignStore::DeleteCampaign(const CustomCampaignData& campaign) {
    // Without a positive id the campaign was never stored under a key of its own.
    if (campaign.campaignUID <= 0) return;
    SaveWrapper::DeleteKey(CustomCampaignData::KeyOf(campaign.campaignUID));
    SaveWrapper::Save();
}

void CampaignStore::DeleteAllCampaigns() {
    ImportCloudSave({});
}

std::vector<CloudSave_Save> CampaignStore::ExportCloudSave() {
    std::vector<CloudSave_Save> saves;
    for (const int id : ScanIds()) {
        const std::string key = CustomCampaignData::KeyOf(id);
        // The text goes out as stored, so a campaign that cannot be parsed is still exported, with
        // empty properties.
        const std::string text = SaveWrapper::GetString(key);
        saves.push_back({key, text, CustomCampaignData::GetSaveCloudProperties(text)});
    }
    return saves;
}

void CampaignStore::ImportCloudSave(const std::vector<CloudSave_Save>& campaigns) {
    // Going by the key's form rather than by ScanIds also removes campaigns outside the scan
    // window.
    for (const std::string& key : SaveWrapper::Keys()) {
        if (IsCampaignKey(key)) SaveWrapper::DeleteKey(key);
    }
    for (const CloudSave_Save& campaign : campaigns) {
        // The name is the server's word, and could be the key of a career or of the login.
        if (IsCampaignKey(campaign.name)) {
            SaveWrapper::SetString(campaign.name, campaign.save);
        } else {
            Log::Warning("The cloud save '{}' is not a campaign, and is skipped", campaign.name);
        }
    }
    SaveWrapper::Save();
}

CampaignStatistics CampaignStore::GetCampaignStatistics(int uid) {
    const SaveProperties properties =
        CloudSave_UserSession::cloudSaves.GetSaveProperties(CustomCampaignData::KeyOf(uid));
    // Names are compared without regard to case, and the first match wins. The views point into
    // properties, so they must be parsed before this function returns.
    const auto property = [&](std::string_view wanted) -> std::string_view {
        for (const auto& [name, value] : properties) {
            if (EqualsIgnoringCase(name, wanted)) return value;
        }
        return "";
    };
    // Filled by position: totalgames2_cnt becomes finishedCampaigns and totalgames_cnt becomes
    // finishedMissions.
    return {ParseFloat(property("difficulty_avrg")), ParseInt(property("difficulty_cnt")),
            ParseFloat(property("rating_avrg")),     ParseInt(property("rating_cnt")),
            ParseInt(property("totalgames2_cnt")),   ParseInt(property("totalgames_cnt"))};
}

}  // namespace dovrask
