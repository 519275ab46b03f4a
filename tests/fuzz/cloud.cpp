// The careers' document as the account server hands it back, the account that its reply tells of, and a promotion
// code's product.

#include <algorithm>

#include "career/account/cloud_career.h"
#include "career/account/purchases.h"
#include "cloud/cloud_save_requests.h"
#include "cloud/cloud_save_utils.h"
#include "engine/platform/preferences.h"
#include "fuzz.h"
#include "records/common_record.h"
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
    CloudSave_ServerCoroutine_Login::ReadAccountTags(outside);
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

    // A promotion code's reply: its product, whatever the server named, waits in the common record as it was named.
    if (const auto sku = CloudSave_Utils::GetValueOfTag(outside, "<SKU=")) {
        Purchases::AddPromoSku(*sku);
        const auto common = CommonRecord::Parse(Player::GetCommonSaveString());
        Require(common.has_value(), "the common record can be read with a promotion code's product");
        Require(std::ranges::count(common->addPromoSku, *sku) == std::ranges::count(Purchases::GetAddPromoSku(), *sku),
                "a promotion code's product reads back from the common record as it was kept");
    }

    const CloudSave_Saves ours = CloudCareer::ExportCloudSave();
    Require(CloudCareer::ImportCloudSave(ours), "an exported document can be imported");
    Require(CloudCareer::CompareSave(ours, CloudCareer::ExportCloudSave()) == CompareSaveResult::Equal,
            "an imported document exports unchanged");
    return 0;
}
