/*
 * Moves the career and the common record between memory and SaveWrapper. A career has a key for
 * each nation and mode, while the common record has one key and is read on first use. Load parses
 * the text and hands it to Adopt, which puts the career in play; saving goes through PutRecords,
 * which queues the career first and the common record after it. The deleting methods also reset
 * the values in memory, so that stale ones are not written back.
 */
#include "campaigns/campaign_store.h"
#include "cloud/cloud_save_controller.h"
#include "cloud/cloud_save_user_session.h"
#include "engine/core/random.h"
#include "foundation/settings/game_config.h"
#include "foundation/settings/mui_data.h"
#include "foundation/storage/save_wrapper.h"
#include "records/career_calls.h"
#include "records/nation_record.h"
#include "records/player.h"
#include "records/premium.h"

namespace dovrask {
namespace {

constexpr int kTutorialMissions = 3;
constexpr int kLargestSaveUID = 30'000'000;

CommonRecord ReadCommon() {
    const std::string text = SaveWrapper::GetString(Player::GetCommonSaveKey());
    const std::optional<CommonRecord> record = CommonRecord::Parse(text);
    // A record that broke off is still used, but its text goes aside first because the next save
    // writes to the same key. Empty text is simply a first start and leaves nothing to keep.
    if (record ? record->brokenOff : !text.empty()) SaveWrapper::SetAside(Player::GetCommonSaveKey());
    return record.value_or(CommonRecord{});
}

/// Whoever unlocked the whole colour editor for gold, in the three nations that there were then, owns it everywhere.
bool EarnedColorEditor() {
    return std::ranges::any_of(std::array{eNation::ger, eNation::en, eNation::rus}, [](eNation nation) {
        const auto record =
            NationRecord::Parse(SaveWrapper::GetString(Player::GetSaveKey(nation, Player::advancedMode)));
        return record && record->premium.colorEditorLevel > 1;
    });
}

// A plane of unknown type has no maximum to measure against, so its hit points and state stay as
// they were read.
void SettleHitPoints(PlayerPlane& plane) {
    if (!plane.GetBody()) return Log::Warning("The career has a plane of the unknown type '{}'", plane.prefabID);
    // A saved plane with 0 hit points comes back with 1. Basic mode knows no damage and restores
    // the full value, so the next line never grounds a plane there.
    plane.HP = Player::basicMode ? plane.GetMaxHP() : std::max(plane.HP, 1);
    if (plane.IsDamaged()) plane.state = ePlaneState::damaged;
}

}  // namespace

// Nation 2 gives "Save_DV_2" in advanced mode and "Save_DV_2_basic" in basic mode.
std::string Player::GetSaveKey(eNation of, bool advanced) {
    return fmt::format("Save_DV_{}{}", ToInt(of), advanced ? "" : "_basic");
}

bool Player::HasCommonSave() {
    return SaveWrapper::HasKey(GetCommonSaveKey());
}

// The reference holds only until Reload or DeleteAllSaves resets the record.
CommonRecord& Player::Common() {
    if (!common) common = ReadCommon();
    return *common;
}

bool Player::Load() {
    // A negative value means that the question is still undecided. It is settled before the early
    // return, so a nation without a save settles it too.
    if (Common().purchasedColorEditor < 0) Common().purchasedColorEditor = !communityMode && EarnedColorEditor();
    if (communityMode || !SaveWrapper::HasKey(GetSaveKey())) return false;

    std::optional<NationRecord> record = NationRecord::Parse(SaveWrapper::GetString(GetSaveKey()));
    if (!record) {
        SaveWrapper::SetAside(GetSaveKey());
        return false;
    }
    Adopt(std::move(*record));
    return true;
}

// The career must be in place before the rest runs, since the day's challenge is drawn from its
// planes and stored in its premium record.
void Player::Adopt(NationRecord record) {
    career = std::move(record);
    for (const PlayerPlanePtr& plane : career.planes) SettleHitPoints(*plane);

    CareerCalls::careerBegun();
    // The count stops at the tutorial's length: 1 finished mission reports 1, and 10 report 3.
    CareerCalls::firstCampaignFlown(std::min(career.finishedMissions, kTutorialMissions));
    Premium::BeginDay();
    initialized = true;
}

void Player::Reload() {
    common.reset();
    if (initialized) Init();
}

std::string Player::GetSaveString() {
    return career.ToText();
}

std::string Player::GetCommonSaveString() {
    CommonRecord& record = Common();
    const std::string version = GameConfig::GetApplicationVersion();
    // These three fields are filled only while they are empty, so the first known values stay
    // through later saves.
    if (record.startGameCloudSaveUserID == 0)
        record.startGameCloudSaveUserID = CloudSave_UserSession::logged_account_id;
    if (record.startGameAppVersion.empty()) record.startGameAppVersion = version;
    if (record.startGameDate.empty()) record.startGameDate = Clock::Local().ToSortable();
    return record.ToText(version);
}

void Player::Save() {
    PutRecords();
    SaveWrapper::Save();
}

void Player::SaveBehind() {
    PutRecords();
    SaveWrapper::SaveBehind();
}

void Player::PutRecords() {
    // A record without planes cannot be loaded, so a guest's career must never replace a real one.
    if (!communityMode && !career.planes.empty()) {
        const std::string record = GetSaveString();
        // The comparison has to come before SetString, after which both texts would be equal. An
        // unchanged career leaves the counter alone.
        if (record != SaveWrapper::GetString(GetSaveKey())) RaiseChangesCounter();
        SaveWrapper::SetString(GetSaveKey(), record);
    }
    PutCommon();
}

void Player::SaveCommon() {
    PutCommon();
    SaveWrapper::Save();
}

void Player::PutCommon() {
    // Zero stands for no id yet, hence the draw from 1. It happens before the text is built, so
    // that the id is part of it.
    if (Common().saveUID == 0) Common().saveUID = Random::Between(1, kLargestSaveUID);
    SaveWrapper::SetString(GetCommonSaveKey(), GetCommonSaveString());
}

void Player::SaveCommonChange() {
    RaiseChangesCounter();
    SaveCommon();
}

void Player::SaveImmediatelyAfterImportantChange() {
    Save();
    CloudSave_Controller::ResetLastSendTime();
    CloudSave_Controller::TrySendChangedLocalSave();
}

int Player::GetNationSavesCount(bool advanced) {
    const auto isSaved = [advanced](eNation of) { return SaveWrapper::HasKey(GetSaveKey(of, advanced)); };
    return static_cast<int>(std::ranges::count_if(kNations, isSaved));
}

void Player::DeleteSave() {
    if (communityMode) return;
    Log::Info("Delete savegame");
    SaveWrapper::DeleteKey(GetSaveKey());
    SaveWrapper::Save();
    ResetValues();
}

void Player::DeleteAllSaves(bool deleteOnCloud) {
    for (const eNation of : kNations) {
        for (const bool advanced : {false, true}) SaveWrapper::DeleteKey(GetSaveKey(of, advanced));
    }
    SaveWrapper::DeleteKey(GetCommonSaveKey());
    CampaignStore::DeleteAllCampaigns();
    // Without this the cached record would return to storage with the next PutCommon.
    common.reset();
    ResetValues();

    MUI_data::Set(eCheck::showSelectMode, true);
    MUI_data::Save();
    CloudSave_Controller::ResetLastSendTime();
    if (deleteOnCloud) CloudSave_Controller::TrySendDeletedSave();
}

}  // namespace dovrask
