#pragma once

#include "records/player.h"

namespace dovrask {

/// The player's marks on community campaigns, and the ids of those that they make. Every change is saved at once.
class CommunityHistory {
public:
    static int GetNextCustomCampaignUIDValue() { return Player::Common().nextCustomCampaignUID; }
    static void SetNextCustomCampaignUIDValue(int uid);
    static int GetIncreaseNextCustomCampaignUID();

    /// -1 until the player has given one.
    static int GetCustomCampaignRatedDifficulty(CampaignGuid guid);
    static int GetCustomCampaignRatedRating(CampaignGuid guid);
    static void SetCustomCampaignRatedDifficulty(CampaignGuid guid, int difficulty);
    static void SetCustomCampaignRatedRating(CampaignGuid guid, int rating);

    static const std::vector<CampaignGuid>& GetCustomCampaignFavorites();
    static bool HaveCustomCampaignFavorite(CampaignGuid guid);
    static void AddCustomCampaignFavorite(CampaignGuid guid);
    static void RemoveCustomCampaignFavorite(CampaignGuid guid);

    /// The mission reached in a campaign that has been begun.
    static std::optional<int> GetCustomCampaignProgress(CampaignGuid guid);
    static std::vector<CampaignGuid> GetCustomCampaignProgressGuids();
    static void SetCustomCampaignProgress(CampaignGuid guid, int mission);
    static void RemoveCustomCampaignProgress(CampaignGuid guid);

    static bool IsFinishedCustomCampaign(CampaignGuid guid);
    static void AddFinishedCustomCampaign(CampaignGuid guid);
};

}  // namespace dovrask
