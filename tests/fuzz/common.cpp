// The record that all careers share.

#include "engine/platform/preferences.h"
#include "fuzz.h"
#include "records/common_record.h"
#include "records/player.h"

using namespace dovrask;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareGame();
    const std::string_view text = TextOf(data, size);
    // Both writes get the same "1.0", so a difference between the two texts comes from the record
    // and not from the argument.
    RequireRoundTrip(
        text, CommonRecord::Parse, [](const CommonRecord& record) { return record.ToText("1.0"); },
        "the common record reads back as it was written");

    Preferences::DeleteAll();
    Preferences::SetString("Save_DV_Common", text);
    // Reload comes after the text is stored, since the player's records outlive an input and would
    // otherwise still be those of the last one.
    Player::Reload();
    Player::SetNation(eNation::ger);
    Player::RaiseChangesCounter();
    Player::Save();
    Require(CommonRecord::Parse(Player::GetCommonSaveString()).has_value(), "the stored common record can be read");
    return 0;
}
