// A campaign that a player has made, from the store, the cloud or the community, and the community's replies.

#include "campaigns/campaign_store.h"
#include "campaigns/custom_campaign_data.h"
#include "campaigns/mission_editor.h"
#include "campaigns/server_www.h"
#include "community/window_community.h"
#include "engine/platform/preferences.h"
#include "fuzz.h"

using namespace dovrask;

// The text is tried as a bare campaign, as a bare mission, as replies of the community and as a
// stored campaign. Where a result is dropped, the reader just has to come back without crashing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareGame();
    const std::string_view text = TextOf(data, size);
    CustomCampaignData::GetSaveCloudProperties(text);
    const auto stored = [](const auto& record) { return record.StoreToString(); };
    if (const auto campaign =
            RequireRoundTrip(text, CustomCampaignData::Parse, stored, "a campaign reads back as it was written"))
        MissionEditor::WhyUnplayable(*campaign, MissionEditor::locations);
    RequireRoundTrip(text, CustomMissionData::Parse, stored, "a mission reads back as it was written");

    // The community's replies, and what the browser makes of them.
    if (const auto page = ServerWWW::ReadList(text)) {
        for (const ServerCustomCampaignItem& item : page->items) {
            item.trlTitle.GetLocalizedText();
            WindowCommunity::Average(item.rating_avrg);
        }
    }
    if (const auto item = ServerWWW::ReadDownload(text)) {
        // The save inside a download is itself a campaign's text, so it goes through the campaign
        // parser a second time.
        if (const auto campaign = CustomCampaignData::Parse(item->save))
            MissionEditor::WhyUnplayable(*campaign, MissionEditor::locations);
    }
    ServerWWW::ReadLeaderboard(text);

    // One process runs many inputs, so keys left by the last one go before this text is stored
    // under a campaign's key and loaded from there.
    Preferences::DeleteAll();
    Preferences::SetString(CustomCampaignData::KeyOf(3), text);
    CampaignStore::LoadCampaigns();
    return 0;
}
