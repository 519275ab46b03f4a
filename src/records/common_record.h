#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/career_kinds.h"

namespace dovrask {

using CampaignGuid = std::int64_t;

/// A number for each of some community campaigns, in the order in which they were first given one.
class CampaignNumbers {
public:
    struct Entry {
        CampaignGuid guid;
        int value;
    };

    const std::vector<Entry>& All() const { return entries; }
    std::optional<int> Find(CampaignGuid guid) const;
    void Set(CampaignGuid guid, int value);
    bool Remove(CampaignGuid guid);

private:
    std::vector<Entry> entries;
};

/// What belongs to the player rather than to one career: the identity of the saves, purchases, the gold that passes
/// between nations, and their history with community campaigns.
struct CommonRecord {
    /// None for a text of another version or with a broken head. The lists at its end are read as far as they go.
    static std::optional<CommonRecord> Parse(std::string_view text);
    std::string ToText(std::string_view applicationVersion) const;

    std::uint32_t saveUID = 0;  // drawn once; saves with different ones have different histories
    std::uint32_t startGameCloudSaveUserID = 0;
    std::string startGameAppVersion;
    std::string startGameDate;
    int changesCounter = 0;  // orders saves with the same history

    eShowAdsMode showAdsMode = eShowAdsMode::show;
    int lastUsedFreeBonusItem = 0;
    std::vector<std::string> inAppPurchasesLog;
    std::vector<std::string> addPromoSku;
    std::vector<std::string> purchasedPlanes;
    int purchasedColorEditor = -1;  // until it is known
    int premiumDay = 0;             // the last day of premium mode
    int premiumMonth = 0;
    int premiumYear = 0;
    std::array<int, 2> bankNationsExchangeGold{};  // basic mode's, then advanced mode's

    int nextCustomCampaignUID = 1;
    CampaignNumbers customCampaignRatedDifficulty;
    CampaignNumbers customCampaignRatedRating;
    CampaignNumbers customCampaignProgress;  // the mission reached
    std::vector<CampaignGuid> customCampaignFavorites;
    std::vector<CampaignGuid> customCampaignFinished;

    bool brokenOff = false;  // reading stopped inside a list
};

/// Of both kinds of record.
inline constexpr int kSaveVersion = 2;

}  // namespace dovrask
