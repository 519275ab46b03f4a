#pragma once

#include <functional>

#include "campaigns/custom_campaign_data.h"

namespace dovrask {

/// What the community has made of a published campaign, as far as the last cloud copy tells.
struct CampaignStatistics {
    std::optional<float> difficultyAverage;
    std::optional<int> difficultyCount;
    std::optional<float> ratingAverage;
    std::optional<int> ratingCount;
    std::optional<int> finishedCampaigns;
    std::optional<int> finishedMissions;
};

/// The player's own campaigns on the device, one key each, and their way to and from the cloud.
class CampaignStore {
public:
    /// In the order of their ids. One that cannot be read is skipped, and stays stored.
    static std::vector<std::shared_ptr<CustomCampaignData>> LoadCampaigns();
    /// A campaign that has never been stored gets its id here.
    static void SaveCampaign(CustomCampaignData& campaign);
    static void DeleteCampaign(const CustomCampaignData& campaign);
    static void DeleteAllCampaigns();

    static std::vector<CloudSave_Save> ExportCloudSave();
    /// Replaces them all.
    static void ImportCloudSave(const std::vector<CloudSave_Save>& campaigns);
    static CampaignStatistics GetCampaignStatistics(int uid);

    /// The counter that new campaigns take their ids from, which the career keeps in the player's common record.
    struct IdCounter {
        std::function<int()> next;
        std::function<void(int)> setNext;
        std::function<int()> take;  // the next id, which the counter passes
    };
    static inline IdCounter ids;
};

}  // namespace dovrask
