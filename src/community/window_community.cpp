#include "community/window_community.h"

#include <cmath>

#include "campaigns/mission_editor.h"
#include "career/account/community_history.h"
#include "cloud/cloud_save_checkbox.h"
#include "cloud/cloud_save_user_session.h"
#include "engine/core/strings.h"
#include "engine/platform/preferences.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/platform/platform.h"
#include "foundation/settings/mui_data.h"
#include "foundation/storage/save_wrapper.h"
#include "missions/generation/mission_generator.h"
#include "missions/sortie/mission.h"
#include "records/player.h"
#include "records/player_plane.h"
#include "ui/buttons/load_scene.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/input_text.h"
#include "ui/fade.h"
#include "ui/navigation/selection_window.h"
#include "ui/text/set_text.h"
#include "ui/text/text_fitting.h"
#include "world/sky/weather.h"

namespace dovrask {
namespace {

using Difficulty = CustomCampaignData::eDifficulty;
using SortBy = CustomCampaignData::eSortBy;

constexpr std::string_view kNationKey = "CommunitySelectedNation";
constexpr std::string_view kDifficultyKey = "CommunitySelectedDifficulty";
constexpr std::string_view kSortByKey = "CommunitySelectedSortBy";
constexpr std::string_view kFavoritesKey = "CommunityShowOnlyFavorites";
constexpr std::string_view kInProgressKey = "CommunityShowOnlyInProgress";
constexpr std::string_view kAuthorKey = "CommunitySelectedAuthor";
constexpr std::string_view kLastStartedKey = "CommunityLastStartedCampaignGuid";
constexpr std::string_view kNameReminderKey = "CommunityUndefinedPlayerNameInfo";
constexpr int kMostNameReminders = 3;
constexpr int kRandomPages = 10;  // then a random order is drawn anew
constexpr float kDotsEvery = 0.6f;

constexpr SortBy kSortByOptions[] = {SortBy::CompletedMissions, SortBy::Rating, SortBy::New, SortBy::Random};
constexpr Difficulty kDifficulties[] = {Difficulty::All, Difficulty::Easy, Difficulty::Medium, Difficulty::Hard};
constexpr std::string_view kNationKeys[] = {"tEditorNation_US", "tEditorNation_EN", "tEditorNation_Russia",
                                            "tEditorNation_Germany", "tEditorNation_JAP"};

/// How long the author's name must rest before it is asked for: a phone's typing is slower to settle.
float AuthorWait() {
    return Platform::mobile() && !Platform::desktopLike() ? 1.0f : 2.0f;
}

std::string NationName(int nation) {
    return Replace(Trl::Get(kNationKeys[nation]), "\n", " ");
}

void Enable(Object* button, bool on) {
    if (button) button->Send("SetEnabled", on);
}

}  // namespace

void CommunityItemLine::Describe(TypeBuilder<CommunityItemLine>& type) {
    type.Field("infoLine1", &CommunityItemLine::infoLine1)
        .Field("infoLine2", &CommunityItemLine::infoLine2)
        .Field("infoLine2r", &CommunityItemLine::infoLine2r)
        .Field("favoriteIcon", &CommunityItemLine::favoriteIcon)
        .Field("nationFlag", &CommunityItemLine::nationFlag)
        .Field("progressBar", &CommunityItemLine::progressBar)
        .Field("progressText", &CommunityItemLine::progressText)
        .Field("rateButton", &CommunityItemLine::rateButton);
}

void WindowCommunity::Describe(TypeBuilder<WindowCommunity>& type) {
    type.Field("comboNation", &WindowCommunity::comboNation)
        .Field("comboShowFilter", &WindowCommunity::comboShowFilter)
        .Field("comboSortBy", &WindowCommunity::comboSortBy)
        .Field("checkboxOnlyFavorites", &WindowCommunity::checkboxOnlyFavorites)
        .Field("checkboxOnlyInProgress", &WindowCommunity::checkboxOnlyInProgress)
        .Field("inputAuthorName", &WindowCommunity::inputAuthorName)
        .Field("itemPrefab", &WindowCommunity::itemPrefab)
        .Field("itemPrefabNext", &WindowCommunity::itemPrefabNext)
        .Field("favoriteIconOn", &WindowCommunity::favoriteIconOn)
        .Field("favoriteIconOff", &WindowCommunity::favoriteIconOff)
        .Field("ratingMaterialStarOn", &WindowCommunity::ratingMaterialStarOn)
        .Field("ratingMaterialStarOff", &WindowCommunity::ratingMaterialStarOff)
        .Field("nationFlagMaterials", &WindowCommunity::nationFlagMaterials)
        .Field("finishedCampaignTextColor", &WindowCommunity::finishedCampaignTextColor)
        .Field("unplayableTextColor", &WindowCommunity::unplayableTextColor)
        .Field("requestStatus", &WindowCommunity::requestStatus)
        .Field("requestStatusProgress", &WindowCommunity::requestStatusProgress)
        .Field("prevPageButton", &WindowCommunity::prevPageButton)
        .Field("nextPageButton", &WindowCommunity::nextPageButton)
        .Field("textPageNumber", &WindowCommunity::textPageNumber)
        .Field("briefingWindow", &WindowCommunity::briefingWindow)
        .Field("rateWindow", &WindowCommunity::rateWindow)
        .Field("rateRatingStars", &WindowCommunity::rateRatingStars)
        .Field("comboRateDifficulty", &WindowCommunity::comboRateDifficulty)
        .Field("messageWindow", &WindowCommunity::messageWindow)
        .Field("messageText", &WindowCommunity::messageText)
        .Method("OnSelectedNation", &WindowCommunity::OnSelectedNation)
        .Method("OnSelectedShowFilter", &WindowCommunity::OnSelectedShowFilter)
        .Method("OnSelectedSortBy", &WindowCommunity::OnSelectedSortBy)
        .Method("OnSwitchShowOnlyFavorites", &WindowCommunity::OnSwitchShowOnlyFavorites)
        .Method("OnSwitchShowOnlyInProgress", &WindowCommunity::OnSwitchShowOnlyInProgress)
        .Method("OnClearAuthorName", &WindowCommunity::OnClearAuthorName)
        .Method("OnPrevPage", &WindowCommunity::OnPrevPage)
        .Method("OnNextPage", &WindowCommunity::OnNextPage)
        .Method("OnSetCampaignFavorite", &WindowCommunity::OnSetCampaignFavorite)
        .Method("OnSelectedCampaign", &WindowCommunity::OnSelectedCampaign)
        .Method("OnRateCampaign", &WindowCommunity::OnRateCampaign)
        .Method("OnSelectedRateDifficulty", &WindowCommunity::OnSelectedRateDifficulty)
        .Method("OnSelectedRateRating", &WindowCommunity::OnSelectedRateRating)
        .Method("OnSendRating", &WindowCommunity::OnSendRating)
        .Method("OnResetCurrentCampaignProgress", &WindowCommunity::OnResetCurrentCampaignProgress)
        .Method("OnBack", &WindowCommunity::OnBack);
}

void WindowCommunity::Forget() {
    startCampaign.reset();
    finishedCustomMission = false;
    finishedCustomMissionKillsCount = 0;
}

std::string WindowCommunity::Average(float value) {
    // In single precision, as it was received: 4.35 is a hair above the half, and shows as 4.4.
    const float tenfold = value * 10.0f;
    const float rounded = std::nearbyint(tenfold);
    return Replace(fmt::format("{:.1f}", rounded / 10.0f), ".", std::string(1, Trl::DecimalSeparator()));
}

void WindowCommunity::WhenCreated() {
    instance = this;
    Player::SetCommunityMode(true);
    if (MissionGenerator::Current().customMission) MissionGenerator::ResetCustomMissionType();

    if (SaveWrapper::HasKey(kNationKey)) selectNation = SaveWrapper::GetInt(kNationKey);
    if (SaveWrapper::HasKey(kDifficultyKey)) selectDifficulty = Difficulty{SaveWrapper::GetInt(kDifficultyKey)};
    if (SaveWrapper::HasKey(kSortByKey)) selectSortBy = SortBy{SaveWrapper::GetInt(kSortByKey)};
    if (SaveWrapper::HasKey(kFavoritesKey)) showOnlyFavorites = SaveWrapper::GetInt(kFavoritesKey) > 0;
    if (SaveWrapper::HasKey(kInProgressKey)) showOnlyInProgress = SaveWrapper::GetInt(kInProgressKey) > 0;
    // What another version stored may lie outside the lists.
    if (selectNation < -1 || selectNation > 4) selectNation = -1;
    if (std::ranges::find(kDifficulties, selectDifficulty) == std::end(kDifficulties))
        selectDifficulty = Difficulty::All;
    if (std::ranges::find(kSortByOptions, selectSortBy) == std::end(kSortByOptions))
        selectSortBy = SortBy::CompletedMissions;
    if (checkboxOnlyFavorites) checkboxOnlyFavorites->SetChecked(showOnlyFavorites);
    if (checkboxOnlyInProgress) checkboxOnlyInProgress->SetChecked(showOnlyInProgress);
    if (inputAuthorName) inputAuthorName->SetText(SaveWrapper::GetString(kAuthorKey));
    if (auto* pad = object().Get<ControllerSelectionWindow>()) {
        pad->SetCallbackNextControlFromDir(
            [this](Object& selected, const Vec2& direction) { return NextFromRow(selected, direction); });
    }
}

Object* WindowCommunity::NextFromRow(Object& selected, const Vec2& direction) const {
    const bool sideways = std::abs(direction.x) > std::abs(direction.y);
    const auto enabled = [](const Ref<Object>& button) -> Object* {
        return button && button->IsActive() && ControllerSelectionWindow::IsSelectableObject(*button) ? button.Get()
                                                                                                      : nullptr;
    };
    for (int k = 0; k < std::ssize(rows); ++k) {
        Object* row = rows[k].Get();
        if (!row) continue;
        const auto* line = row->Get<CommunityItemLine>();
        Object* heart = line && line->favoriteIcon ? &line->favoriteIcon->object() : nullptr;
        Object* rate = line && line->rateButton && line->rateButton->IsActive() ? line->rateButton.Get() : nullptr;
        if (&selected == row) {
            if (sideways) return direction.x > 0 ? heart : comboNation ? &comboNation->object() : nullptr;
            if (direction.y > 0) return k > 0 ? rows[k - 1].Get() : nullptr;
            if (k + 1 < std::ssize(rows) && rows[k + 1]) return rows[k + 1].Get();
            if (Object* next = enabled(nextPageButton)) return next;
            return enabled(prevPageButton);
        }
        if (heart && &selected == heart) return sideways && direction.x > 0 && rate ? rate : row;
        if (rate && &selected == rate) return sideways && direction.x < 0 && heart ? heart : row;
    }
    return nullptr;
}

void WindowCommunity::WhenStarted() {
    started = true;
    itemPrefab->object().SetActive(false);
    if (itemPrefabNext) itemPrefabNext->SetActive(false);

    comboNation->ClearItems();
    comboNation->SetSelectedTextFormat(Trl::Get("tCommunitySelectNationFormat"));
    comboNation->AddItem(Trl::Get("tCommunitySelectNation_All"));
    for (int nation = 0; nation < std::ssize(kNationKeys); ++nation) comboNation->AddItem(NationName(nation));
    comboNation->SetSelected(selectNation + 1);

    comboShowFilter->ClearItems();
    comboShowFilter->SetSelectedTextFormat(Trl::Get("tCommunitySelectDifficultyFormat"));
    for (const Difficulty difficulty : kDifficulties)
        comboShowFilter->AddItem(Trl::Get(fmt::format("tCommunitySelectDifficulty_{}", NameOf(difficulty))));
    comboShowFilter->SetSelected(
        static_cast<int>(std::ranges::find(kDifficulties, selectDifficulty) - std::begin(kDifficulties)));

    comboSortBy->ClearItems();
    comboSortBy->SetSelectedTextFormat(Trl::Get("tCommunitySelectSortByFormat"));
    for (const SortBy order : kSortByOptions)
        comboSortBy->AddItem(Trl::Get(fmt::format("tCommunitySelectSortBy_{}", NameOf(order))));
    comboSortBy->SetSelected(
        static_cast<int>(std::ranges::find(kSortByOptions, selectSortBy) - std::begin(kSortByOptions)));

    if (finishedCustomMission) ServerWWW::SendCustomMissionScore(finishedCustomMissionKillsCount);
    lastCheckTranslateTexts = MUI_data::Get(eCheck::translateCommunityTexts);
    RequestCampaigns(true);
}

void WindowCommunity::WhenEnabled() {
    if (rateWindow) rateWindow->SetActive(false);
    ShowStatus("");
    if (started && std::exchange(requestCampaignsAfterEnable, false)) RequestCampaigns(true);
}

void WindowCommunity::WhenDisabled() {
    MUI_data::Save();
    CancelRequests();
}

void WindowCommunity::WhenDestroyed() {
    finishedCustomMission = false;
    finishedCustomMissionKillsCount = 0;
    SaveFilters();
    if (instance == this) instance = nullptr;
}

void WindowCommunity::SaveFilters() const {
    SaveWrapper::SetInt(kNationKey, selectNation);
    SaveWrapper::SetInt(kDifficultyKey, ToInt(selectDifficulty));
    SaveWrapper::SetInt(kSortByKey, ToInt(selectSortBy));
    SaveWrapper::SetInt(kFavoritesKey, showOnlyFavorites ? 1 : 0);
    SaveWrapper::SetInt(kInProgressKey, showOnlyInProgress ? 1 : 0);
    SaveWrapper::SetString(kAuthorKey, inputAuthorName ? inputAuthorName->GetText() : lastAuthorName);
    SaveWrapper::Save();
}

void WindowCommunity::Update() {
    if (requestStatusProgress) {
        const bool waiting = static_cast<bool>(requestCampaigns);
        if (waiting && !requestStatusProgress->object().IsActiveSelf()) {
            requestStatusProgress->object().SetActive(true);
            SetText(requestStatusProgress.Get(), ".");
            lastStatusProgressTime = Time::Now();
        } else if (waiting && Time::Now() - lastStatusProgressTime > kDotsEvery) {
            lastStatusProgressTime = Time::Now();
            const std::string& dots = requestStatusProgress->text;
            SetText(requestStatusProgress.Get(), dots.size() >= 3 ? "." : dots + ".");
        } else if (!waiting) {
            requestStatusProgress->object().SetActive(false);
        }
    }

    if (inputAuthorName) {
        if (const std::string typed = inputAuthorName->GetText(); typed != lastAuthorName) {
            lastAuthorName = typed;
            lastChangeAuthorNameTime = Time::Now();
        }
        if (lastChangeAuthorNameTime > 0 && Time::Now() - lastChangeAuthorNameTime > AuthorWait()) {
            lastChangeAuthorNameTime = 0;
            RequestCampaigns(true);
        }
    }

    if (const bool translate = MUI_data::Get(eCheck::translateCommunityTexts);
        translate != lastCheckTranslateTexts && !requestCampaigns) {
        lastCheckTranslateTexts = translate;
        Redraw();
    }

    if (finishedCustomMission && !Fade::IsFadingIn()) {
        finishedCustomMission = false;
        if (CloudSave_UserSession::IsLoggedIn() && CloudSave_UserSession::logged_player_name.empty()) {
            const int shown = Preferences::GetInt(kNameReminderKey);
            if (shown < kMostNameReminders) {
                ShowMessage(Trl::Get("tCommunityUndefinedPlayerNameMessage"));
                Preferences::SetInt(kNameReminderKey, shown + 1);
            }
        }
    }
}

void WindowCommunity::OnSelectedNation(int idx) {
    const int nation = idx >= 1 && idx <= 5 ? idx - 1 : -1;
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
    showOnlyFavorites = on;
    if (on) {
        comboNation->SetSelected(0);
        selectNation = -1;
        comboShowFilter->SetSelected(0);
        selectDifficulty = Difficulty::All;
        showOnlyInProgress = false;
        if (checkboxOnlyInProgress) checkboxOnlyInProgress->SetChecked(false);
    }
    SaveFilters();
    RequestCampaigns(true);
}

void WindowCommunity::OnSwitchShowOnlyInProgress(bool on) {
    showOnlyInProgress = on;
    if (on) {
        comboNation->SetSelected(0);
        selectNation = -1;
        comboShowFilter->SetSelected(0);
        selectDifficulty = Difficulty::All;
        showOnlyFavorites = false;
        if (checkboxOnlyFavorites) checkboxOnlyFavorites->SetChecked(false);
    }
    SaveFilters();
    RequestCampaigns(true);
}

void WindowCommunity::OnClearAuthorName() {
    if (!inputAuthorName || inputAuthorName->GetText().empty()) return;
    inputAuthorName->SetText("");
    RequestCampaigns(true);
}

void WindowCommunity::OnPrevPage() {
    if (itemsStartIndex <= 0) return;
    itemsStartIndex = std::max(0, itemsStartIndex - itemsRows);
    Redraw();
}

void WindowCommunity::OnNextPage() {
    if (itemsStartIndex + itemsRows < std::ssize(campaigns)) {
        itemsStartIndex += itemsRows;
        return Redraw();
    }
    if (!haveMoreCampaigns || requestCampaigns) return;
    itemsStartIndex += itemsRows;
    const bool redraw = selectSortBy == SortBy::Random && itemsStartIndex / itemsRows == kRandomPages;
    RequestCampaigns(redraw);
}

void WindowCommunity::CancelRequests() {
    if (requestCampaigns) requestCampaigns->CancelRequest();
    if (requestLevelSave) requestLevelSave->CancelRequest();
    requestCampaigns = nullptr;
    requestLevelSave = nullptr;
}

void WindowCommunity::RequestCampaigns(bool anew) {
    CancelRequests();
    haveMoreCampaigns = false;
    if (anew) {
        campaigns.clear();
        campaignsTotalCount = -1;
        itemsStartIndex = 0;
        Redraw();
    } else {
        for (const Ref<Object>& row : rows) {
            if (row) row->Destroy();
        }
        rows.clear();
    }
    lastAuthorName = inputAuthorName ? inputAuthorName->GetText() : "";
    lastChangeAuthorNameTime = 0;

    if ((showOnlyFavorites && CommunityHistory::GetCustomCampaignFavorites().empty()) ||
        (showOnlyInProgress && CommunityHistory::GetCustomCampaignProgressGuids().empty())) {
        return ShowStatus(Trl::Get("tCommunityStatusEmptyList"));
    }
    const std::int64_t topId = ParseInt<std::int64_t>(SaveWrapper::GetString(kLastStartedKey)).value_or(0);
    ShowStatus(Trl::Get("tCommunityStatusLoadingData"));
    if (anew) SetText(textPageNumber.Get(), "");

    std::vector<std::int64_t> ids;
    if (showOnlyInProgress) {
        ids = CommunityHistory::GetCustomCampaignProgressGuids();
    } else if (showOnlyFavorites) {
        ids = CommunityHistory::GetCustomCampaignFavorites();
    }
    const Ref<WindowCommunity> self = this;
    requestCampaigns = ServerWWW::GetLevelsList(
        selectNation, selectDifficulty, selectSortBy, lastAuthorName, ids, topId, itemsStartIndex, itemsRows + 1,
        [self](std::vector<ServerCustomCampaignItem> items, int total) {
            if (!self) return;
            self->requestCampaigns = nullptr;
            self->ShowStatus("");
            if (items.empty() && self->itemsStartIndex == 0) self->ShowStatus(Trl::Get("tCommunityStatusEmptyList"));
            self->haveMoreCampaigns = std::ssize(items) > itemsRows;
            for (int i = 0; i < std::ssize(items) && i < itemsRows; ++i) self->campaigns.push_back(std::move(items[i]));
            if (total >= 0) self->campaignsTotalCount = total;
            self->Redraw();
        },
        [self](ServerWWWErrorCode code) {
            if (!self) return;
            self->requestCampaigns = nullptr;
            self->ShowStatus(code == ServerWWWErrorCode::ErrorAuthorNotFound
                                 ? Trl::Get("tCommunityStatusErrorAuthorNotFound")
                                 : fmt::format("{}\n({})", Trl::Get("tCommunityStatusErrorLoading"), NameOf(code)));
        });
}

void WindowCommunity::Redraw() {
    for (const Ref<Object>& row : rows) {
        if (row) row->Destroy();
    }
    rows.clear();
    const Object& pattern = itemPrefab->object();
    const Vec3 step = itemPrefabNext ? itemPrefabNext->transform().Position() - pattern.transform().Position() : Vec3{};
    for (int i = itemsStartIndex; i < std::ssize(campaigns) && std::ssize(rows) < itemsRows; ++i) {
        const Vec3 at = pattern.transform().Position() + step * static_cast<float>(rows.size());
        Object& row = pattern.Copy({pattern.Parent(), at, std::nullopt});
        row.SetName(fmt::format("{}{}", pattern.Name(), rows.size()));
        row.SetActive(true);
        row.Send("MUI_SetParam", i);
        rows.emplace_back(row);
        CommunityItemLine& line = *row.Get<CommunityItemLine>();
        if (line.favoriteIcon) line.favoriteIcon->object().Send("MUI_SetParam", i);
        if (line.rateButton) line.rateButton->Send("MUI_SetParam", i);
        FillRow(line, campaigns[i]);
    }

    const bool prev = itemsStartIndex > 0;
    const bool next = itemsStartIndex + itemsRows < std::ssize(campaigns) || haveMoreCampaigns;
    Enable(prevPageButton.Get(), prev);
    Enable(nextPageButton.Get(), next);
    std::string page = std::to_string(itemsStartIndex / itemsRows + 1);
    if (campaignsTotalCount > 0) page += fmt::format("/{}", (campaignsTotalCount + itemsRows - 1) / itemsRows);
    // An empty first page shows no number; a later one keeps it, beside the way back.
    SetText(textPageNumber.Get(), campaigns.empty() && !prev ? "" : page);
}

void WindowCommunity::FillRow(CommunityItemLine& row, const ServerCustomCampaignItem& item) const {
    const bool refused = unplayable.contains(item.guid);
    SetText(row.infoLine1.Get(), refused ? fmt::format("{}   ({})", item.trlTitle.GetLocalizedText(),
                                                       Trl::Get("tCommunityCampaignInfoUnplayable"))
                                         : item.trlTitle.GetLocalizedText());
    if (row.infoLine1 && CommunityHistory::IsFinishedCustomCampaign(item.guid))
        row.infoLine1->color = finishedCampaignTextColor;
    if (row.infoLine1 && refused) row.infoLine1->color = unplayableTextColor;

    const std::string author = item.player_name.empty() ? fmt::format("[{}]", item.account_id) : item.player_name;
    const std::string left = fmt::format("{} {}   {} {}", Trl::Get("tCommunityCampaignInfoAuthor"), author,
                                         Trl::Get("tCommunityCampaignInfoMissionsCount"), item.missions);
    // A level the server has not settled yet (0) reads as any; one out of range as the easiest.
    const std::string_view level = item.difficulty_lvl >= 0 && item.difficulty_lvl <= 3
                                       ? NameOf(Difficulty{item.difficulty_lvl})
                                       : NameOf(Difficulty::Easy);
    const std::string rating =
        item.rating_avrg == 0 ? Trl::Get("tCommunityCampaignInfoRating_NotAvailable") : Average(item.rating_avrg);
    const std::string right = fmt::format("{} {}   {} {}", Trl::Get("tCommunityCampaignInfoDifficulty"),
                                          Trl::Get(fmt::format("tCommunityCampaignInfoDifficulty_{}", level)),
                                          Trl::Get("tCommunityCampaignInfoRating"), rating);
    // Both halves keep the size that fits the whole line.
    SetText(row.infoLine2.Get(), left + "   " + right);
    if (row.infoLine2r && row.infoLine2) {
        row.infoLine2->text = left;
        row.infoLine2r->text = right;
        row.infoLine2r->transform().SetLocalScale(row.infoLine2->transform().LocalScale());
    }

    if (row.favoriteIcon) {
        row.favoriteIcon->SetMaterial(CommunityHistory::HaveCustomCampaignFavorite(item.guid) ? favoriteIconOn
                                                                                              : favoriteIconOff);
    }
    if (row.nationFlag) {
        const bool known = item.nation >= 0 && item.nation < std::ssize(nationFlagMaterials);
        row.nationFlag->object().SetActive(known);
        if (known) row.nationFlag->SetMaterial(nationFlagMaterials[item.nation]);
    }

    const std::optional<int> progress = CommunityHistory::GetCustomCampaignProgress(item.guid);
    const bool showBar = progress && item.missions >= 2 && *progress < item.missions && *progress >= 0;
    if (row.progressBar) {
        row.progressBar->object().SetActive(showBar);
        if (showBar)
            row.progressBar->OwnMaterial().SetFloat("_progress", static_cast<float>(*progress) / item.missions);
    }
    if (row.progressText) {
        row.progressText->object().SetActive(showBar);
        if (showBar) SetText(row.progressText.Get(), fmt::format("{}/{}", *progress, item.missions));
    }
    if (row.rateButton) {
        row.rateButton->SetActive(!showBar && progress &&
                                  CommunityHistory::GetCustomCampaignRatedRating(item.guid) < 0);
    }
}

void WindowCommunity::OnSetCampaignFavorite(int idx) {
    if (!ValidIndex(idx)) return;
    const std::int64_t guid = campaigns[idx].guid;
    if (CommunityHistory::HaveCustomCampaignFavorite(guid)) {
        CommunityHistory::RemoveCustomCampaignFavorite(guid);
    } else {
        CommunityHistory::AddCustomCampaignFavorite(guid);
    }
    const int onPage = idx - itemsStartIndex;
    if (onPage >= 0 && onPage < std::ssize(rows) && rows[onPage]) {
        if (const auto* row = rows[onPage]->Get<CommunityItemLine>(); row && row->favoriteIcon) {
            row->favoriteIcon->SetMaterial(CommunityHistory::HaveCustomCampaignFavorite(guid) ? favoriteIconOn
                                                                                              : favoriteIconOff);
        }
    }
}

void WindowCommunity::OnSelectedCampaign(int idx) {
    if (!ValidIndex(idx)) return;
    if (unplayable.contains(campaigns[idx].guid)) return ShowMessage(Trl::Get("tCommunityCampaignUnplayable"));
    if (requestLevelSave) requestLevelSave->CancelRequest();
    const Ref<WindowCommunity> self = this;
    requestLevelSave = ServerWWW::GetLevelSave(
        campaigns[idx].guid,
        [self](std::optional<ServerCustomCampaignItem> item) {
            if (!self) return;
            self->requestLevelSave = nullptr;
            self->OpenCampaign(std::move(item));
        },
        [self](ServerWWWErrorCode code) {
            Log::Info("CallbackGetLevelSaveError {}", NameOf(code));
            if (self) self->requestLevelSave = nullptr;
        });
}

void WindowCommunity::OpenCampaign(std::optional<ServerCustomCampaignItem> item) {
    if (!item || item->save.empty()) return;
    auto campaign = CustomCampaignData::Parse(item->save);
    if (!campaign || campaign->missions.empty()) return;
    // Another player's text reaches the generator only once it is known to be playable.
    if (const std::string why = MissionEditor::WhyUnplayable(*campaign, MissionEditor::locations); !why.empty()) {
        Log::Warning("WindowCommunity: the campaign {} cannot be flown: {}", item->guid, why);
        unplayable.insert(item->guid);
        Redraw();
        return ShowMessage(Trl::Get("tCommunityCampaignUnplayable"));
    }
    campaign->guid = item->guid;
    auto shared = std::make_shared<CustomCampaignData>(std::move(*campaign));
    const std::optional<int> progress = CommunityHistory::GetCustomCampaignProgress(item->guid);
    const int mission = progress && *progress >= 0 && *progress < std::ssize(shared->missions) ? *progress : 0;
    startCampaign = std::move(item);
    MissionGenerator::InitCustomMissionType(shared, shared->missions[mission], false);
    object().SetActive(false);
    if (briefingWindow) briefingWindow->SetActive(true);
}

void WindowCommunity::OnStartCustomMission() {
    const auto& current = MissionGenerator::Current();
    if (!current.customCampaign) return;
    SaveWrapper::SetString(kLastStartedKey, std::to_string(current.customCampaign->guid));
    SaveWrapper::Save();
    if (current.customCampaign->GetMissionIndex(current.customMission.get()) == 0)
        CommunityHistory::RemoveCustomCampaignProgress(current.customCampaign->guid);
}

void WindowCommunity::OnResetCurrentCampaignProgress() {
    const auto campaign = MissionGenerator::Current().customCampaign;
    if (!campaign || campaign->missions.empty()) return;
    if (briefingWindow) briefingWindow->SetActive(false);
    CommunityHistory::RemoveCustomCampaignProgress(campaign->guid);
    MissionGenerator::InitCustomMissionType(campaign, campaign->missions.front(), false);
    if (briefingWindow) briefingWindow->SetActive(true);
    requestCampaignsAfterEnable = true;
}

void WindowCommunity::OnFinishedCustomMission(const CustomCampaignData& campaign, const CustomMissionData& mission) {
    finishedCustomMission = true;
    finishedCustomMissionKillsCount = Mission::GetKillsCount();
    const int index = campaign.GetMissionIndex(&mission);
    const bool last = index >= 0 && index + 1 == std::ssize(campaign.missions);
    if (last) {
        CommunityHistory::AddFinishedCustomCampaign(campaign.guid);
        if (CommunityHistory::GetCustomCampaignRatedRating(campaign.guid) >= 0) {
            CommunityHistory::RemoveCustomCampaignProgress(campaign.guid);
        } else {
            CommunityHistory::SetCustomCampaignProgress(campaign.guid, index + 1);
        }
    } else if (index >= 0) {
        CommunityHistory::SetCustomCampaignProgress(campaign.guid, index + 1);
    }
    ServerWWW::SetLevelParams(campaign.guid, -1, -1, -1, -1, true, last);
}

void WindowCommunity::OnRateCampaign(int idx) {
    if (!ValidIndex(idx) || !rateWindow) return;
    rateWindow->SetActive(true);
    if (comboRateDifficulty && comboRateDifficulty->GetItemsCount() == 0) {
        for (const Difficulty difficulty : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard})
            comboRateDifficulty->AddItem(
                Trl::Get(fmt::format("tCommunityRateCompleted_Difficulty_{}", NameOf(difficulty))));
    }
    const ServerCustomCampaignItem& item = campaigns[idx];
    selectedRateCampaignGuid = item.guid;
    const int voted = CommunityHistory::GetCustomCampaignRatedDifficulty(item.guid);
    selectedRateDifficulty = std::clamp(voted >= 1 ? voted : item.author_difficulty, 1, 3);
    const int rated = CommunityHistory::GetCustomCampaignRatedRating(item.guid);
    selectedRateRating = rated >= CustomCampaignData::minRating ? rated : 3;
    DrawStars();
    if (comboRateDifficulty) comboRateDifficulty->SetSelected(selectedRateDifficulty - 1);
}

void WindowCommunity::DrawStars() const {
    for (int star = 1; star <= std::ssize(rateRatingStars); ++star) {
        if (rateRatingStars[star - 1])
            rateRatingStars[star - 1]->SetMaterial(star <= selectedRateRating ? ratingMaterialStarOn
                                                                              : ratingMaterialStarOff);
    }
}

void WindowCommunity::OnSelectedRateDifficulty(int idx) {
    if (idx >= 0 && idx < 3) selectedRateDifficulty = idx + 1;
}

void WindowCommunity::OnSelectedRateRating(int rating) {
    selectedRateRating = std::clamp(rating, CustomCampaignData::minRating, CustomCampaignData::maxRating);
    DrawStars();
}

void WindowCommunity::OnSendRating() {
    // The votes go with the campaign they are for, whatever the window shows when the answer comes.
    const std::int64_t guid = selectedRateCampaignGuid;
    const int difficulty = selectedRateDifficulty;
    const int rating = selectedRateRating;
    if (guid == 0 || difficulty < 1 || rating < 1) return;
    const Ref<WindowCommunity> self = this;
    ServerWWW::SetLevelParams(guid, difficulty, CommunityHistory::GetCustomCampaignRatedDifficulty(guid), rating,
                              CommunityHistory::GetCustomCampaignRatedRating(guid), false, false,
                              [self, guid, difficulty, rating](bool ok) {
                                  if (!ok) return;
                                  CommunityHistory::SetCustomCampaignRatedDifficulty(guid, difficulty);
                                  CommunityHistory::SetCustomCampaignRatedRating(guid, rating);
                                  CommunityHistory::RemoveCustomCampaignProgress(guid);
                                  if (!self) return;
                                  self->selectedRateCampaignGuid = 0;
                                  self->Redraw();
                              });
    rateWindow->SetActive(false);
}

void WindowCommunity::OnBack() {
    startCampaign.reset();
    Player::SetCommunityMode(false);
    Scene::Load("menu");
}

void WindowCommunity::ShowStatus(std::string text) const {
    SetText(requestStatus.Get(), std::move(text));
}

void WindowCommunity::ShowMessage(std::string text) const {
    if (!messageWindow) return;
    messageWindow->SetActive(true);
    SetText(messageText.Get(), std::move(text));
}

}  // namespace dovrask

namespace dovrask {
namespace {

constexpr int kMostBriefingLines = 12;

}  // namespace

void CommunityBriefing::Describe(TypeBuilder<CommunityBriefing>& type) {
    type.Field("textCampaign", &CommunityBriefing::textCampaign)
        .Field("textMission", &CommunityBriefing::textMission)
        .Field("textPlace", &CommunityBriefing::textPlace)
        .Field("textBriefing", &CommunityBriefing::textBriefing)
        .Field("textPlanes", &CommunityBriefing::textPlanes)
        .Field("textRewardCustomGold", &CommunityBriefing::textRewardCustomGold)
        .Field("windowCommunity", &CommunityBriefing::windowCommunity)
        .Field("customCampaignResetProgressButton", &CommunityBriefing::customCampaignResetProgressButton)
        .Method("OnStart", &CommunityBriefing::OnStart)
        .Method("OnBack", &CommunityBriefing::OnBack)
        .Method("OnResetProgress", &CommunityBriefing::OnResetProgress);
}

void CommunityBriefing::WhenEnabled() {
    const auto& current = MissionGenerator::Current();
    if (!current.customCampaign || !current.customMission) return;
    const CustomCampaignData& campaign = *current.customCampaign;
    const CustomMissionData& mission = *current.customMission;
    SetText(textCampaign.Get(), campaign.campaignName.GetLocalizedText());
    SetText(textMission.Get(), campaign.missions.size() <= 1
                                   ? mission.missionName.GetLocalizedText()
                                   : fmt::format("{} {}/{}: {}", Trl::Get("tCommunityBriefingMissionLabel"),
                                                 campaign.GetMissionIndex(&mission) + 1, campaign.missions.size(),
                                                 mission.missionName.GetLocalizedText()));
    SetText(textPlace.Get(),
            fmt::format("{}  ·  {}  ·  {}", Trl::Get(fmt::format("tEditorLocationName_{}", mission.locationID)),
                        Trl::Get(fmt::format("tEditorCondition_{}", NameOf(mission.terrainCondition))),
                        Trl::Get(fmt::format("tEditorWeather_{}", NameOf(mission.weatherType)))));

    // The objectives under their heading, one a line; a long list ends with a word that there are more.
    std::string text = MissionGenerator::GetTasksText();
    if (const size_t heading = text.find('\n'); heading != std::string::npos) {
        text.erase(0, heading + 1);
    } else {
        text.clear();
    }
    text = Replace(text, "- ", "•  ");
    if (MUI_setup_LineBreak::IndexOfNth(text, '\n', kMostBriefingLines) >= 0) {
        text.erase(MUI_setup_LineBreak::IndexOfNth(text, '\n', kMostBriefingLines - 1) + 1);
        text += Trl::Get("tMoreObjectivesOnList");
    }
    SetText(textBriefing.Get(), std::move(text));

    // The flight the player leads, as many of a type together.
    std::vector<std::pair<std::string, int>> flight;
    for (const CustomMissionPlane& plane : mission.planes) {
        auto same = std::ranges::find(flight, plane.prefabID, &std::pair<std::string, int>::first);
        if (same == flight.end()) {
            flight.emplace_back(plane.prefabID, 1);
        } else {
            ++same->second;
        }
    }
    std::string planes;
    for (const auto& [id, count] : flight)
        planes += fmt::format("{}{} × {}", planes.empty() ? "" : ",  ", count, PlayerPlane::GetNameShort(id));
    SetText(textPlanes.Get(), planes);

    // A community mission that pays nothing says nothing of pay.
    const int gold = current.reward[ToInt(eCash::gold)];
    SetText(textRewardCustomGold.Get(), std::to_string(gold));
    if (textRewardCustomGold && textRewardCustomGold->object().Parent())
        textRewardCustomGold->object().Parent()->SetActive(gold > 0);
    if (customCampaignResetProgressButton) {
        customCampaignResetProgressButton->SetActive(
            current.customCampaign->GetMissionIndex(current.customMission.get()) > 0);
    }
}

void CommunityBriefing::OnStart() {
    if (started || !MissionGenerator::Current().customCampaign) return;
    started = true;
    WindowCommunity::OnStartCustomMission();
    if (!MUI_click_LoadScene_Fade::LoadScane("base")) started = false;
}

void CommunityBriefing::OnBack() {
    if (!started && MissionGenerator::Current().customMission) MissionGenerator::OnCancelCustomMissionType();
    object().SetActive(false);
    if (windowCommunity) windowCommunity->SetActive(true);
}

void CommunityBriefing::OnResetProgress() {
    if (auto* community = windowCommunity ? windowCommunity->Get<WindowCommunity>() : nullptr)
        community->OnResetCurrentCampaignProgress();
}

}  // namespace dovrask
