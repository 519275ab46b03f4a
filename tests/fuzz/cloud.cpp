// The careers' document as the account server hands it back.

#include "career/account/cloud_career.h"
#include "career/records/player.h"
#include "cloud/cloud_save_utils.h"
#include "engine/platform/preferences.h"
#include "fuzz.h"

using namespace dovrask;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareGame();
    const std::string_view text = TextOf(data, size);
    CloudSave_Utils::ParseErrorCode(text);
    CloudSave_Utils::GetValuesInsideTags(text, "SAVE");
    CloudSave_Utils::GetIntValueOfTag(text, "<PLAYER_ID=");
    CloudSave_Utils::ParseKeysAssignedValues(text, ',');

    Preferences::DeleteAll();
    Player::Reload();
    CloudSave_Saves theirs;
    theirs.AddSave(CloudCareer::gameplaySaveName, text);
    CloudCareer::GetSavePreview(theirs);
    CloudCareer::CompareSave(CloudCareer::ExportCloudSave(), theirs);
    CloudCareer::TestCloudSave(text);

    const CloudSave_Saves ours = CloudCareer::ExportCloudSave();
    Require(CloudCareer::ImportCloudSave(ours), "an exported document can be imported");
    Require(CloudCareer::CompareSave(ours, CloudCareer::ExportCloudSave()) == CompareSaveResult::Equal,
            "an imported document exports unchanged");
    return 0;
}
