/*
 * Turns the player-wide record into one text of pieces split by semicolons, and back. Parse is
 * strict about the head, where a bad piece means no record, and lenient about the lists behind it,
 * where a break keeps what was read and sets brokenOff. ToText writes the pieces in the order in
 * which Parse takes them, so the two must change together, and a new piece belongs at the end.
 */
#include "records/common_record.h"

#include <algorithm>

#include "foundation/storage/record_fields.h"

namespace dovrask {
namespace {

constexpr int kLeastPieces = 12;

/// Older records end before some of the lists, which is no fault.
template <class EntryReader>
void ReadList(FieldReader& fields, EntryReader readEntry) {
    // Once one list has failed, the ones after it stay empty, since the reader no longer stands at
    // the start of a count.
    if (fields.Failed() || fields.Left() == 0) return;
    for (int n = fields.Natural(); n > 0 && !fields.Failed(); --n) {
        // A count larger than the entries present fails the reader: with a count of 5 and 3
        // entries, the three are kept and the fourth pass ends the loop.
        fields.Left() > 0 ? readEntry() : fields.Fail();
    }
}

void ReadLists(FieldReader& fields, CommonRecord& record) {
    const auto guid = [&] { return fields.NumberOr<CampaignGuid>(0); };
    for (CampaignNumbers* rated : {&record.customCampaignRatedDifficulty, &record.customCampaignRatedRating}) {
        ReadList(fields, [&] {
            const CampaignNumbers::Entry entry{fields.Number<CampaignGuid>(), fields.Number()};
            // A half-read rating is dropped rather than stored with a wrong guid or value.
            if (!fields.Failed()) rated->Set(entry.guid, entry.value);
        });
    }
    ReadList(fields, [&] { record.addPromoSku.emplace_back(fields.Text()); });
    ReadList(fields, [&] { record.customCampaignFavorites.push_back(guid()); });
    ReadList(fields, [&] {
        const CampaignNumbers::Entry entry{guid(), fields.NumberOr(0)};
        record.customCampaignProgress.Set(entry.guid, entry.value);
    });
    ReadList(fields, [&] { record.customCampaignFinished.push_back(guid()); });
    ReadList(fields, [&] { record.purchasedPlanes.emplace_back(fields.Text()); });
    record.brokenOff = fields.Failed();
}

// Fewer than four pieces leave the date at zeros and are no failure, but a full block with a bad
// number makes Parse reject the record.
bool ReadPremiumDate(std::string_view block, CommonRecord& record) {
    FieldReader fields(block, '|');
    if (fields.Left() < 4) return true;
    fields.Text();
    record.premiumDay = fields.Number();
    record.premiumMonth = fields.Number();
    record.premiumYear = fields.Number();
    return !fields.Failed();
}

// Writes the count and then the pairs, as ReadList expects: 7 with 3 and 9 with 1 become
// 2;7;3;9;1.
void Write(FieldWriter& fields, const CampaignNumbers& numbers) {
    fields.Add(numbers.All().size());
    for (const auto& [guid, value] : numbers.All()) fields.Add(guid, value);
}

}  // namespace

// None sets a campaign without a number apart from one whose number is 0.
std::optional<int> CampaignNumbers::Find(CampaignGuid guid) const {
    const auto found = std::ranges::find(entries, guid, &Entry::guid);
    return found == entries.end() ? std::nullopt : std::optional(found->value);
}

// A known guid keeps its place and takes the new value; a new one goes to the end.
void CampaignNumbers::Set(CampaignGuid guid, int value) {
    const auto found = std::ranges::find(entries, guid, &Entry::guid);
    (found == entries.end() ? entries.emplace_back() : *found) = {guid, value};
}

bool CampaignNumbers::Remove(CampaignGuid guid) {
    return std::erase_if(entries, [guid](const Entry& entry) { return entry.guid == guid; }) > 0;
}

std::optional<CommonRecord> CommonRecord::Parse(std::string_view text) {
    FieldReader fields(text, ';');
    if (fields.Left() < kLeastPieces || fields.DropEnding().Number() != kSaveVersion) return std::nullopt;

    CommonRecord record;
    record.saveUID = fields.Number<std::uint32_t>();
    record.startGameCloudSaveUserID = fields.Number<std::uint32_t>();
    record.startGameAppVersion = fields.Text();
    record.startGameDate = fields.Text();
    fields.Text();  // the version that wrote it, which is only there for support
    record.changesCounter = fields.Number();
    // The range check comes before the cast, so that no number outside the enum gets in.
    record.showAdsMode = static_cast<eShowAdsMode>(fields.Number(0, ToInt(eShowAdsMode::notShow)));
    record.lastUsedFreeBonusItem = fields.Number();
    for (int n = fields.Count(); n > 0; --n) record.inAppPurchasesLog.emplace_back(fields.Text());
    // Advanced mode's gold stands here and basic mode's follows further on. Exchanging the two
    // would swap the balances in stored records.
    record.bankNationsExchangeGold[1] = fields.NumberOr(0);
    // The last check that can reject the record; a failure after it shows only in brokenOff.
    if (fields.Failed() || (fields.Left() > 0 && !ReadPremiumDate(fields.Text(), record))) return std::nullopt;

    record.purchasedColorEditor = fields.NumberOr(-1);
    record.bankNationsExchangeGold[0] = fields.NumberOr(0);
    // A text that ends before this piece keeps the default of 1.
    if (fields.Left() > 0) record.nextCustomCampaignUID = fields.NumberOr(-1);
    ReadLists(fields, record);
    return record;
}

std::string CommonRecord::ToText(std::string_view applicationVersion) const {
    FieldWriter fields(';');
    fields.Add(kSaveVersion, saveUID, startGameCloudSaveUserID, startGameAppVersion, startGameDate, applicationVersion)
        .Add(changesCounter, showAdsMode, lastUsedFreeBonusItem)
        .AddCounted(inAppPurchasesLog)
        .Add(bankNationsExchangeGold[1], FieldWriter('|').Add("PD", premiumDay, premiumMonth, premiumYear).Text())
        .Add(purchasedColorEditor, bankNationsExchangeGold[0], nextCustomCampaignUID);
    Write(fields, customCampaignRatedDifficulty);
    Write(fields, customCampaignRatedRating);
    fields.AddCounted(addPromoSku).AddCounted(customCampaignFavorites);
    Write(fields, customCampaignProgress);
    return fields.AddCounted(customCampaignFinished).AddCounted(purchasedPlanes).Text();
}

}  // namespace dovrask
