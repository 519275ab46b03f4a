// A campaign that a player has made, from the store, the cloud or the community.

#include "campaigns/campaign_store.h"
#include "campaigns/custom_campaign_data.h"
#include "engine/platform/preferences.h"
#include "fuzz.h"

using namespace dovrask;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareGame();
    const std::string_view text = TextOf(data, size);
    CustomCampaignData::GetSaveCloudProperties(text);
    if (const auto campaign = CustomCampaignData::Parse(text)) {
        campaign->GetPossibleEnemies();
        const std::string written = campaign->StoreToString();
        const auto again = CustomCampaignData::Parse(written);
        Require(again && again->StoreToString() == written, "a campaign reads back as it was written");
    }
    if (const auto mission = CustomMissionData::Parse(text)) {
        const std::string written = mission->StoreToString();
        const auto again = CustomMissionData::Parse(written);
        Require(again && again->StoreToString() == written, "a mission reads back as it was written");
    }

    Preferences::DeleteAll();
    Preferences::SetString(CustomCampaignData::KeyOf(3), text);
    CampaignStore::LoadCampaigns();
    return 0;
}
