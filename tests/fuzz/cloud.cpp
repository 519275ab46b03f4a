// The careers' document as the account server hands it back.

#include "career/account/cloud_career.h"
#include "cloud/cloud_save_requests.h"
#include "cloud/cloud_save_utils.h"
#include "engine/platform/preferences.h"
#include "fuzz.h"
#include "records/player.h"

using namespace dovrask;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareGame();
    const std::string_view text = TextOf(data, size);
    CloudSave_Utils::ParseErrorCode(text);
    CloudSave_Utils::GetValuesInsideTags(text, "SAVE");
    CloudSave_Utils::GetIntValueOfTag(text, "<PLAYER_ID=");
    CloudSave_Utils::ParseKeysAssignedValues(text, ',');

    // A login or download reply: whatever the saves hold, the server's own tags are read only around them, and
    // every save taken matches its checksum.
    const std::string outside = CloudSave_Utils::OutsideSaveData(text);
    Require(outside.size() <= text.size(), "leaving the saves out never lengthens a reply");
    for (const char* tag : {"<ACCOUNT_ID=", "<PLAYER_NAME=", "<MIN_SAVE_DELAY="}) {
        if (const auto value = CloudSave_Utils::GetValueOfTag(outside, tag)) CloudSave_Utils::DecodeBase64(*value);
    }
    CloudSave_Utils::GetValueInsideTag(outside, "ADD_SKU_ITEMS");
    CloudSave_Saves local, received;
    local.AddSave("gameplay", text.substr(0, text.size() / 2));
    CloudSave_ServerCoroutine_LoadGameSave::ParseSavesFromServer(text, &local, received);
    for (const CloudSave_Save& save : received.All()) {
        Require(Contains(text, CloudSave_Utils::MD5_encryptWithSalt(save.save)), "a save read matches its checksum");
    }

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
