// A nation's career as the store holds it.

#include "engine/platform/preferences.h"
#include "fuzz.h"
#include "records/nation_record.h"
#include "records/player.h"

using namespace dovrask;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareGame();
    const std::string_view text = TextOf(data, size);
    CareerSummary::Of(text);
    RequireRoundTrip(
        text, NationRecord::Parse, [](const NationRecord& record) { return record.ToText(); },
        "a career reads back as it was written");

    // The whole way: loaded as the player's career, through a mission and stored again.
    Preferences::DeleteAll();
    Preferences::SetString("Save_DV_0", text);
    Player::Reload();
    Player::SetNation(eNation::us);
    Player::EndMission();
    Player::Save();
    Require(NationRecord::Parse(Player::GetSaveString()).has_value(), "the stored career can be read");
    return 0;
}
