/*
 * Keeps the campaign list's filters: restores them from storage, fills the combo boxes and reacts
 * to the player's choices. LoadFilters brings stored values into range, and FillFilters relies on
 * that when it turns them into combo positions. The combo and checkbox handlers update the member
 * first, then store the filters and call RequestCampaigns(true), which starts the list again from
 * its first page. Favourites and campaigns in progress share ShowOnly, because they exclude each
 * other.
 */
#include "cloud/cloud_save_checkbox.h"
#include "community/community_parts.h"
#include "community/window_community.h"
#include "engine/core/strings.h"
#include "foundation/language/trl.h"
#include "foundation/storage/save_wrapper.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/input_text.h"

namespace dovrask {

using namespace community;

namespace {

constexpr std::string_view kNationKey = "CommunitySelectedNation";
constexpr std::string_view kDifficultyKey = "CommunitySelectedDifficulty";
constexpr std::string_view kSortByKey = "CommunitySelectedSortBy";
constexpr std::string_view kFavoritesKey = "CommunityShowOnlyFavorites";
constexpr std::string_view kInProgressKey = "CommunityShowOnlyInProgress";
constexpr std::string_view kAuthorKey = "CommunitySelectedAuthor";

// The index in this list is the nation number that is stored and sent to the server, so a new
// order would change what stored choices mean. The limits 4 in LoadFilters and 5 in
// OnSelectedNation follow from its length.
constexpr std::string_view kNationKeys[] = {"tEditorNation_US", "tEditorNation_EN", "tEditorNation_Russia",
                                            "tEditorNation_Germany", "tEditorNation_JAP"};

// Takes 0 to 4 without a check. Line breaks in a translated name become spaces, so the combo item
// stays on one line.
std::string NationName(int nation) {
    return Replace(Trl::Get(kNationKeys[nation]), "\n", " ");
}

}  // namespace

void WindowCommunity::LoadFilters() {
    // A key that was never stored leaves the member at the value it already has.
    if (SaveWrapper::HasKey(kNationKey)) selectNation = SaveWrapper::GetInt(kNationKey);
    if (SaveWrapper::HasKey(kDifficultyKey)) selectDifficulty = Difficulty{SaveWrapper::GetInt(kDifficultyKey)};
    if (SaveWrapper::HasKey(kSortByKey)) selectSortBy = SortBy{SaveWrapper::GetInt(kSortByKey)};
    if (SaveWrapper::HasKey(kFavoritesKey)) showOnlyFavorites = SaveWrapper::GetInt(kFavoritesKey) > 0;
    if (SaveWrapper::HasKey(kInProgressKey)) showOnlyInProgress = SaveWrapper::GetInt(kInProgressKey) > 0;
    // What another version stored may lie outside the lists.
    if (selectNation < -1 || selectNation > 4) selectNation = -1;
    // The conversion from the stored number accepts values that have no enumerator. Left in, such
    // a value would make FillFilters select the position after the last item.
    if (std::ranges::find(kDifficulties, selectDifficulty) == std::end(kDifficulties))
        selectDifficulty = Difficulty::All;
    if (std::ranges::find(kSortByOptions, selectSortBy) == std::end(kSortByOptions))
        selectSortBy = SortBy::CompletedMissions;
    if (checkboxOnlyFavorites) checkboxOnlyFavorites->SetChecked(showOnlyFavorites);
    if (checkboxOnlyInProgress) checkboxOnlyInProgress->SetChecked(showOnlyInProgress);
    if (inputAuthorName) inputAuthorName->SetText(SaveWrapper::GetString(kAuthorKey));
}

// Needs the three combo boxes to be set, and the members to be in range. Clearing first lets it
// run again without doubling the items.
void WindowCommunity::FillFilters() {
    comboNation->ClearItems();
    comboNation->SetSelectedTextFormat(Trl::Get("tCommunitySelectNationFormat"));
    comboNation->AddItem(Trl::Get("tCommunitySelectNation_All"));
    for (int nation = 0; nation < std::ssize(kNationKeys); ++nation) comboNation->AddItem(NationName(nation));
    // Item 0 stands for all nations, so a nation sits one place further on: -1 selects item 0, and
    // 4 selects item 5.
    comboNation->SetSelected(selectNation + 1);

    comboShowFilter->ClearItems();
    comboShowFilter->SetSelectedTextFormat(Trl::Get("tCommunitySelectDifficultyFormat"));
    for (const Difficulty difficulty : kDifficulties)
        comboShowFilter->AddItem(Trl::Get(fmt::format("tCommunitySelectDifficulty_{}", NameOf(difficulty))));
    // The items were added in the order of kDifficulties, so the distance from its start is the
    // combo position: Medium is at 2.
    comboShowFilter->SetSelected(
        static_cast<int>(std::ranges::find(kDifficulties, selectDifficulty) - std::begin(kDifficulties)));

    comboSortBy->ClearItems();
    comboSortBy->SetSelectedTextFormat(Trl::Get("tCommunitySelectSortByFormat"));
    for (const SortBy order : kSortByOptions)
        comboSortBy->AddItem(Trl::Get(fmt::format("tCommunitySelectSortBy_{}", NameOf(order))));
    comboSortBy->SetSelected(
        static_cast<int>(std::ranges::find(kSortByOptions, selectSortBy) - std::begin(kSortByOptions)));
}

void WindowCommunity::SaveFilters() const {
    SaveWrapper::SetInt(kNationKey, selectNation);
    SaveWrapper::SetInt(kDifficultyKey, ToInt(selectDifficulty));
    SaveWrapper::SetInt(kSortByKey, ToInt(selectSortBy));
    SaveWrapper::SetInt(kFavoritesKey, showOnlyFavorites ? 1 : 0);
    SaveWrapper::SetInt(kInProgressKey, showOnlyInProgress ? 1 : 0);
    // Without an input field the name used by the last request is stored.
    SaveWrapper::SetString(kAuthorKey, inputAuthorName ? inputAuthorName->GetText() : lastAuthorName);
    SaveWrapper::Save();
}

void WindowCommunity::OnSelectedNation(int idx) {
    // Undoes the shift made in FillFilters: item 3 is nation 2, while item 0 or an index out of
    // range becomes -1.
    const int nation = idx >= 1 && idx <= 5 ? idx - 1 : -1;
    // exchange stores the new choice and hands back the old one, so picking the same item again
    // neither saves nor sends a request.
    if (std::exchange(selectNation, nation) == nation) return;
    SaveFilters();
    RequestCampaigns(true);
}

void WindowCommunity::OnSelectedShowFilter(int idx) {
    const Difficulty difficulty = idx >= 0 && idx < std::ssize(kDifficulties) ? kDifficulties[idx] : Difficulty::All;
    if (std::exchange(selectDifficulty, difficulty) == difficulty) return;
    SaveFilters();
    RequestCampaigns(true);
}

void WindowCommunity::OnSelectedSortBy(int idx) {
    const SortBy order = idx >= 0 && idx < std::ssize(kSortByOptions) ? kSortByOptions[idx] : SortBy::CompletedMissions;
    if (std::exchange(selectSortBy, order) == order) return;
    SaveFilters();
    RequestCampaigns(true);
}

void WindowCommunity::OnSwitchShowOnlyFavorites(bool on) {
    ShowOnly(showOnlyFavorites, on, showOnlyInProgress, checkboxOnlyInProgress);
}

void WindowCommunity::OnSwitchShowOnlyInProgress(bool on) {
    ShowOnly(showOnlyInProgress, on, showOnlyFavorites, checkboxOnlyFavorites);
}

// The favourites and the campaigns begun are lists of their own: either, switched on, switches the other off and puts
// the nation and the difficulty, which it does not filter by, back on their first items.
void WindowCommunity::ShowOnly(bool& list, bool on, bool& other, const Ref<CloudSave_Checkbox>& otherBox) {
    // list and other refer to the window's own members, so they must be written before SaveFilters
    // and RequestCampaigns read them. Switching a list off leaves the nation and the difficulty as
    // they are.
    list = on;
    if (on) {
        if (comboNation) comboNation->SetSelected(0);
        selectNation = -1;
        if (comboShowFilter) comboShowFilter->SetSelected(0);
        selectDifficulty = Difficulty::All;
        other = false;
        if (otherBox) otherBox->SetChecked(false);
    }
    SaveFilters();
    RequestCampaigns(true);
}

void WindowCommunity::OnClearAuthorName() {
    // An empty field has nothing to clear, so the list keeps its page.
    if (!inputAuthorName || inputAuthorName->GetText().empty()) return;
    // Must come before the request, which reads the author's name from this field.
    inputAuthorName->SetText("");
    RequestCampaigns(true);
}

}  // namespace dovrask
