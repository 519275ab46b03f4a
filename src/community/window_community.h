#pragma once

#include <set>

#include "campaigns/server_www.h"
#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

class CloudSave_Checkbox;
class MUI_ComboBox;
class MUI_InputText;

/// One campaign on the community's page: its title, its author and figures, its flag and the player's progress.
class CommunityItemLine final : public Component {
public:
    static void Describe(TypeBuilder<CommunityItemLine>& type);

    Ref<TextMesh> infoLine1;
    Ref<TextMesh> infoLine2;
    Ref<TextMesh> infoLine2r;
    Ref<Renderer> favoriteIcon;
    Ref<Renderer> nationFlag;
    Ref<Renderer> progressBar;
    Ref<TextMesh> progressText;
    Ref<Object> rateButton;
};

/// The campaigns that players have published, a page at a time, with the filters that choose them; the way into one,
/// its rating, and the records of what the player flew in them.
class WindowCommunity final : public Component {
public:
    static void Describe(TypeBuilder<WindowCommunity>& type);

    static constexpr int itemsRows = 6;

    /// The briefing's start: the campaign is remembered to be listed first, and begins afresh from its first mission.
    static void OnStartCustomMission();
    void OnResetCurrentCampaignProgress();
    /// From the mission's end, in another scene.
    static void OnFinishedCustomMission(const CustomCampaignData& campaign, const CustomMissionData& mission);

    /// "4.4", as the community shows averages: to one decimal, halves to the even one.
    static std::string Average(float value);

    static void Forget();

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void Update() override;

    void OnSelectedNation(int idx);
    void OnSelectedShowFilter(int idx);
    void OnSelectedSortBy(int idx);
    void OnSwitchShowOnlyFavorites(bool on);
    void OnSwitchShowOnlyInProgress(bool on);
    void OnClearAuthorName();
    void OnPrevPage();
    void OnNextPage();
    void OnSetCampaignFavorite(int idx);
    void OnSelectedCampaign(int idx);
    void OnRateCampaign(int idx);
    void OnSelectedRateDifficulty(int idx);
    void OnSelectedRateRating(int rating);
    void OnSendRating();
    void OnBack();

    void RequestCampaigns(bool anew);
    void ShowOnly(bool& list, bool on, bool& other, const Ref<CloudSave_Checkbox>& otherBox);
    void CancelRequests();
    void Redraw();
    void FillRow(CommunityItemLine& row, const ServerCustomCampaignItem& item) const;
    void DrawStars() const;
    void ShowStatus(std::string text) const;
    void ShowMessage(std::string text) const;
    void OpenCampaign(std::optional<ServerCustomCampaignItem> item);
    /// The filters as the player left them, and the combos that offer them.
    void LoadFilters();
    void FillFilters();
    void SaveFilters() const;
    bool ValidIndex(int idx) const { return idx >= 0 && idx < std::ssize(campaigns); }

    // Set in the scene.
    Ref<MUI_ComboBox> comboNation;
    Ref<MUI_ComboBox> comboShowFilter;
    Ref<MUI_ComboBox> comboSortBy;
    Ref<CloudSave_Checkbox> checkboxOnlyFavorites;
    Ref<CloudSave_Checkbox> checkboxOnlyInProgress;
    Ref<MUI_InputText> inputAuthorName;
    Ref<CommunityItemLine> itemPrefab;
    Ref<Object> itemPrefabNext;
    MaterialPtr favoriteIconOn;
    MaterialPtr favoriteIconOff;
    MaterialPtr ratingMaterialStarOn;
    MaterialPtr ratingMaterialStarOff;
    std::vector<MaterialPtr> nationFlagMaterials;
    Color finishedCampaignTextColor;
    Color unplayableTextColor;
    Ref<TextMesh> requestStatus;
    Ref<TextMesh> requestStatusProgress;
    Ref<Object> prevPageButton;
    Ref<Object> nextPageButton;
    Ref<TextMesh> textPageNumber;
    Ref<Object> briefingWindow;
    Ref<Object> rateWindow;
    std::vector<Ref<Renderer>> rateRatingStars;
    Ref<MUI_ComboBox> comboRateDifficulty;
    Ref<Object> messageWindow;
    Ref<TextMesh> messageText;

    int selectNation = -1;
    CustomCampaignData::eDifficulty selectDifficulty = CustomCampaignData::eDifficulty::All;
    CustomCampaignData::eSortBy selectSortBy = CustomCampaignData::eSortBy::CompletedMissions;
    bool showOnlyFavorites = false;
    bool showOnlyInProgress = false;

    std::vector<ServerCustomCampaignItem> campaigns;
    int campaignsTotalCount = -1;
    int itemsStartIndex = 0;
    bool haveMoreCampaigns = false;
    Ref<ServerWWW> requestCampaigns;
    Ref<ServerWWW> requestLevelSave;
    std::vector<Ref<Object>> rows;
    bool prevButtonEnabled = false;
    bool nextButtonEnabled = false;
    /// Campaigns that were downloaded and found unfit to fly, for the rest of the run.
    static inline std::set<std::int64_t> unplayable;
    bool requestCampaignsAfterEnable = false;
    std::string lastAuthorName;
    float lastChangeAuthorNameTime = 0;
    float lastStatusProgressTime = 0;
    bool lastCheckTranslateTexts = false;
    bool started = false;

    std::int64_t selectedRateCampaignGuid = 0;
    int selectedRateDifficulty = -1;
    int selectedRateRating = -1;

    /// A pad moves along a row, from its heart to its rate button, and down the rows to the page buttons.
    Object* NextFromRow(Object& selected, const Vec2& direction) const;

    static inline std::optional<ServerCustomCampaignItem> startCampaign;
    static inline bool finishedCustomMission = false;
    static inline int finishedCustomMissionKillsCount = 0;
    static inline Ref<WindowCommunity> instance;
};

}  // namespace dovrask
