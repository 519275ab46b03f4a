// The one document in which builds whose store syncs a single value keep every career and campaign.

#include "campaigns/campaign_store.h"
#include "engine/platform/preferences.h"
#include "foundation/platform/platform.h"
#include "foundation/storage/save_wrapper.h"
#include "fuzz.h"
#include "records/nation_record.h"
#include "records/player.h"

using namespace dovrask;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareGame();
    // A static initializer, so the platform is chosen once per process, after the game is prepared
    // and before the first document is loaded.
    static const bool oneDocument = (Platform::Select(BuildFlags{.linuxStandalone = true, .steam = true}), true);
    (void)oneDocument;

    Preferences::DeleteAll();
    Preferences::SetString("saveGame", TextOf(data, size));
    SaveWrapper::Reload();
    // Each key is read as all three types, whatever its value really is, so mismatched reads are
    // tried too.
    for (const std::string& key : SaveWrapper::Keys()) {
        SaveWrapper::GetInt(key);
        SaveWrapper::GetFloat(key);
        SaveWrapper::GetString(key);
    }
    Player::Reload();
    Player::SetNation(eNation::jap);
    Player::Save();
    CampaignStore::LoadCampaigns();
    SaveWrapper::Save();

    // Copied before the reload, as the text that the last save must produce again.
    const std::string written = Preferences::GetString("saveGame");
    SaveWrapper::Reload();
    Require(NationRecord::Parse(SaveWrapper::GetString(Player::GetSaveKey())).has_value(),
            "the stored career can be read");
    // Finds a key that the document lacks, trying "touched", "touched_" and so on. Setting and
    // deleting it leaves the content as it was reloaded, where a key in use would lose its value.
    std::string untouched = "touched";
    while (SaveWrapper::HasKey(untouched)) untouched += '_';
    SaveWrapper::SetInt(untouched, 1);
    SaveWrapper::DeleteKey(untouched);
    SaveWrapper::Save();
    Require(Preferences::GetString("saveGame") == written, "the document reads back as it was written");
    return 0;
}
