/*
 * Packs the stored career records into one JSON document, unpacks such a document into the store
 * again, and weighs two of them against each other. The common record and each career travel as
 * texts inside the document, under field names that ForEachCareer pairs with their store keys.
 * Export, import, checking and totals all go through that pairing, so a change to it reaches all
 * of them. The campaigns travel beside the document as saves of their own.
 */
#include "career/account/cloud_career.h"

#include <nlohmann/json.hpp>

#include "campaigns/campaign_store.h"
#include "cloud/cloud_save_user_session.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "foundation/language/trl.h"
#include "foundation/storage/save_wrapper.h"
#include "records/nation_record.h"
#include "records/player.h"

namespace dovrask {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kCommonField = "common";

/// Calls `visit(field name, store key)` for every career that there can be, in the order of the document.
template <class Visitor>
void ForEachCareer(Visitor visit, std::initializer_list<bool> advancedModes = {false, true}) {
    // Basic careers come before advanced ones, and only the basic fields carry the ending
    // "_basic". Changing a name here would leave documents already exported with fields that
    // import no longer finds.
    for (const bool advanced : advancedModes) {
        for (const eNation nation : kNations) {
            visit(fmt::format("nation_{}{}", ToInt(nation), advanced ? "" : "_basic"),
                  Player::GetSaveKey(nation, advanced));
        }
    }
}

/// None unless it is an object whose records are all texts.
std::optional<Json> ReadDocument(std::string_view text) {
    // With exceptions turned off, a text that is not JSON gives a discarded value, which is no
    // object and so fails the next test.
    Json document = Json::parse(text, nullptr, false);
    bool sound = document.is_object();
    const auto check = [&](const std::string& field, std::string_view) {
        // A missing field is allowed. The order of the tests matters: indexing a field that is not
        // there would add it to the document as null.
        sound = sound && (!document.contains(field) || document[field].is_string());
    };
    check(kCommonField, "");
    ForEachCareer(check);
    return sound ? std::optional<Json>(std::in_place, std::move(document)) : std::nullopt;
}

// An absent or unreadable document counts as an empty one, so comparing and previewing need no
// failure path.
Json DocumentOf(const CloudSave_Saves& saves) {
    return ReadDocument(saves.GetSave(CloudCareer::gameplaySaveName)).value_or(Json::object());
}

/// Whether two documents hold the same careers, whatever their common records say. A career is only written with a
/// raised change counter, so two that differ under the same counter were changed apart.
bool SameCareers(Json first, Json second) {
    // Both documents are copies, so erasing leaves the caller's untouched. This JSON type also
    // compares the order of fields, which ForEachCareer keeps the same in every export.
    first.erase(kCommonField);
    second.erase(kCommonField);
    return first == second;
}

CommonRecord CommonOf(const Json& document) {
    return CommonRecord::Parse(document.value(kCommonField, "")).value_or(CommonRecord{});
}

/// Nations, missions, planes, pilots and gold; no nations for a mode that has not been played.
std::array<int, 5> Totals(const Json& document, bool advanced) {
    // The leading 1 in the figures counts the nation itself, so a first total of 0 tells
    // GetSavePreview that the mode has no careers. The exchange gold comes from the common record,
    // at index 0 for basic and 1 for advanced, and is added once after all careers.
    std::array<int, 5> totals{};
    const auto add = [&](const std::string& field, std::string_view) {
        if (!document.contains(field)) return;
        const CareerSummary career = CareerSummary::Of(document.value(field, ""));
        const std::array figures{1, career.missions, career.planes, career.pilots, career.gold};
        std::ranges::transform(totals, figures, totals.begin(), AddUp);
    };
    ForEachCareer(add, {advanced});
    totals.back() = AddUp(totals.back(), CommonOf(document).bankNationsExchangeGold[advanced]);
    return totals;
}

}  // namespace

CloudSave_Saves CloudCareer::ExportCloudSave() {
    CloudSave_Saves saves;
    saves.AddSave(gameplaySaveName, ExportGameplayCloudSave());
    for (const auto& [name, text, properties] : CampaignStore::ExportCloudSave()) saves.AddSave(name, text, properties);
    return saves;
}

std::string CloudCareer::ExportGameplayCloudSave() {
    const bool stored = Player::HasCommonSave();
    // A stored common record without an account id is saved anew while an account is logged in.
    // This must come before the record is read below.
    if (stored && GetSaveCloudUserId() == 0 && CloudSave_UserSession::logged_account_id != 0) Player::SaveCommon();

    Json document;
    document[kCommonField] =
        stored ? SaveWrapper::GetString(Player::GetCommonSaveKey()) : Player::GetCommonSaveString();
    ForEachCareer([&](const std::string& field, std::string_view key) {
        // A career that was never stored gets no field, and the import takes a missing field as a
        // sign to delete the key.
        if (SaveWrapper::HasKey(key)) document[field] = SaveWrapper::GetString(key);
    });
    // Bytes that are not valid UTF-8 are replaced, where the default handling would throw.
    return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool CloudCareer::ImportCloudSave(const CloudSave_Saves& saves) {
    // The careers go first, so a refused document leaves the campaigns as they were too.
    if (!ImportGameplayCloudSave(saves.GetSave(gameplaySaveName))) return false;
    std::vector<CloudSave_Save> campaigns = saves.All();
    // The gameplay document is no campaign and must not reach the campaign store as one.
    std::erase_if(campaigns,
                  [](const CloudSave_Save& save) { return EqualsIgnoringCase(save.name, gameplaySaveName); });
    CampaignStore::ImportCloudSave(campaigns);
    return true;
}

bool CloudCareer::ImportGameplayCloudSave(std::string_view text) {
    // The whole document is checked before the first write, which is what lets a refusal leave the
    // store unchanged.
    const std::optional<Json> document = ReadDocument(text);
    if (!document) {
        Log::Error("The cloud copy of the careers cannot be read, and is ignored");
        return false;
    }
    SaveWrapper::SetString(Player::GetCommonSaveKey(), document->value(kCommonField, ""));
    ForEachCareer([&](const std::string& field, std::string_view key) {
        // Careers that the document lacks are deleted, or old ones would survive among the
        // imported ones.
        document->contains(field) ? SaveWrapper::SetString(key, document->value(field, ""))
                                  : SaveWrapper::DeleteKey(key);
    });
    SaveWrapper::Save();
    Player::Reload();
    return true;
}

// Decides by the texts first, then by saveUID, and last by the change counter. Under one saveUID,
// counters of 12 and 9 give Better, while 12 and 12 give Conflict if any career differs.
CompareSaveResult CloudCareer::CompareSave(const CloudSave_Saves& a, const CloudSave_Saves& b) {
    using enum CompareSaveResult;
    const std::string firstText(Trim(a.GetSave(gameplaySaveName)));
    const std::string secondText(Trim(b.GetSave(gameplaySaveName)));
    if (firstText == secondText) return Equal;
    if (firstText.empty()) return Worse;
    if (secondText.empty()) return Better;

    const Json first = DocumentOf(a);
    const Json second = DocumentOf(b);
    const CommonRecord ours = CommonOf(first);
    const CommonRecord theirs = CommonOf(second);
    // Counters only compare within one saveUID. A side whose id is 0 yields to the other, and two
    // different ids that are both set are left as a conflict.
    if (ours.saveUID != theirs.saveUID) return ours.saveUID == 0 ? Worse : theirs.saveUID == 0 ? Better : Conflict;
    if (ours.changesCounter == theirs.changesCounter) return SameCareers(first, second) ? Equal : Conflict;
    return ours.changesCounter > theirs.changesCounter ? Better : Worse;
}

// The order of the labels must match the order of the figures in Totals.
std::string CloudCareer::GetSavePreviewLabels() {
    return fmt::format("{}\n{}\n{}\n{}\n{}", Trl::Get("tCloudLabelNations"), Trl::Get("tCloudLabelMissions"),
                       Trl::Get("tCloudLabelPlanes"), Trl::Get("tCloudLabelPilots"), Trl::Get("tCloudLabelGold"));
}

std::string CloudCareer::GetSavePreview(const CloudSave_Saves& saves) {
    const Json document = DocumentOf(saves);
    const auto basic = Totals(document, false);
    const auto advanced = Totals(document, true);
    const bool basicPlayed = basic.front() > 0;
    // One column is enough unless both modes have careers. With none in either, the advanced
    // figures are shown.
    if (!basicPlayed || advanced.front() == 0) return fmt::to_string(fmt::join(basicPlayed ? basic : advanced, "\n"));

    std::vector<std::string> lines;
    // Basic stands on the left: three basic nations and one advanced give "3 - 1".
    for (size_t i = 0; i < advanced.size(); ++i) lines.push_back(fmt::format("{} - {}", basic[i], advanced[i]));
    return fmt::to_string(fmt::join(lines, "\n"));
}

std::uint32_t CloudCareer::GetSaveCloudUserId() {
    return GetSaveCloudUserId(SaveWrapper::GetString(Player::GetCommonSaveKey()));
}

std::uint32_t CloudCareer::GetSaveCloudUserId(std::string_view commonSave) {
    // A text that cannot be parsed is read as a fresh record.
    return CommonRecord::Parse(commonSave).value_or(CommonRecord{}).startGameCloudSaveUserID;
}

void CloudCareer::DeleteSaveOnRegisterNewCloudAccount() {
    Player::DeleteAllSaves(false);
}

void CloudCareer::TestCloudSave(std::string_view text) {
    CloudSave_Saves saves;
    saves.AddSave(gameplaySaveName, text);
    if (!ImportCloudSave(saves)) return;
    for (const eNation nation : kNations) Player::SetNation(nation);
}

}  // namespace dovrask
