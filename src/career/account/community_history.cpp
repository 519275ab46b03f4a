/*
 * Reads and changes the community fields of the player's common record. The readers look straight
 * into that record, and the writers change it and then save. Ratings and the campaign id counter
 * go through SaveEverything, while favourites, progress and finished campaigns use the lighter
 * SaveCommonChange.
 */
#include "career/account/community_history.h"

namespace dovrask {
namespace {

// The counter is raised before saving so that the stored record carries it.
// CloudCareer::CompareSave takes the higher counter for the newer save.
void SaveEverything() {
    Player::RaiseChangesCounter();
    Player::Save();
}

}  // namespace

void CommunityHistory::SetNextCustomCampaignUIDValue(int uid) {
    Player::Common().nextCustomCampaignUID = uid;
    SaveEverything();
}

int CommunityHistory::GetIncreaseNextCustomCampaignUID() {
    // 0 and -1 mark a campaign that has never been stored, and a damaged record reads as -1.
    const int uid = std::max(GetNextCustomCampaignUIDValue(), 1);
    SetNextCustomCampaignUIDValue(AddUp(uid, 1));
    return uid;
}

int CommunityHistory::GetCustomCampaignRatedDifficulty(CampaignGuid guid) {
    return Player::Common().customCampaignRatedDifficulty.Find(guid).value_or(-1);
}

int CommunityHistory::GetCustomCampaignRatedRating(CampaignGuid guid) {
    return Player::Common().customCampaignRatedRating.Find(guid).value_or(-1);
}

void CommunityHistory::SetCustomCampaignRatedDifficulty(CampaignGuid guid, int difficulty) {
    Player::Common().customCampaignRatedDifficulty.Set(guid, difficulty);
    SaveEverything();
}

void CommunityHistory::SetCustomCampaignRatedRating(CampaignGuid guid, int rating) {
    Player::Common().customCampaignRatedRating.Set(guid, rating);
    SaveEverything();
}

const std::vector<CampaignGuid>& CommunityHistory::GetCustomCampaignFavorites() {
    // This is the live list and no copy, so adding or removing a favourite invalidates iterators
    // into it.
    return Player::Common().customCampaignFavorites;
}

bool CommunityHistory::HaveCustomCampaignFavorite(CampaignGuid guid) {
    return std::ranges::count(GetCustomCampaignFavorites(), guid);
}

void CommunityHistory::AddCustomCampaignFavorite(CampaignGuid guid) {
    // Expects a campaign that is not yet in the list, because removal erases just the first match.
    Player::Common().customCampaignFavorites.push_back(guid);
    Player::SaveCommonChange();
}

void CommunityHistory::RemoveCustomCampaignFavorite(CampaignGuid guid) {
    std::vector<CampaignGuid>& favourites = Player::Common().customCampaignFavorites;
    const auto found = std::ranges::find(favourites, guid);
    // Without a match there is no change, and so nothing to save.
    if (found == favourites.end()) return;
    favourites.erase(found);
    Player::SaveCommonChange();
}

std::optional<int> CommunityHistory::GetCustomCampaignProgress(CampaignGuid guid) {
    return Player::Common().customCampaignProgress.Find(guid);
}

std::vector<CampaignGuid> CommunityHistory::GetCustomCampaignProgressGuids() {
    // The ids are copied out, so a caller may remove progress while walking through them.
    std::vector<CampaignGuid> guids;
    for (const auto& entry : Player::Common().customCampaignProgress.All()) guids.push_back(entry.guid);
    return guids;
}

void CommunityHistory::SetCustomCampaignProgress(CampaignGuid guid, int mission) {
    Player::Common().customCampaignProgress.Set(guid, mission);
    Player::SaveCommonChange();
}

void CommunityHistory::RemoveCustomCampaignProgress(CampaignGuid guid) {
    if (Player::Common().customCampaignProgress.Remove(guid)) Player::SaveCommonChange();
}

bool CommunityHistory::IsFinishedCustomCampaign(CampaignGuid guid) {
    return std::ranges::count(Player::Common().customCampaignFinished, guid);
}

void CommunityHistory::AddFinishedCustomCampaign(CampaignGuid guid) {
    // Keeps each campaign in the list once, and spares a save when it is already there.
    if (IsFinishedCustomCampaign(guid)) return;
    Player::Common().customCampaignFinished.push_back(guid);
    Player::SaveCommonChange();
}

}  // namespace dovrask
