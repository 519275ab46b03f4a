/*
 * Pages through the campaigns, builds the visible rows and tells the pad where to go from them.
 * The campaigns vector gathers what the server has sent so far, itemsStartIndex marks the first
 * one on the page, and Redraw makes the rows from the two. A page already received is only
 * redrawn; past the end, RequestCampaigns asks for the next one, and its callback appends the
 * items and redraws. Starting a list request cancels the one before, so answers for different
 * filters do not mix.
 */
#include "career/account/community_history.h"
#include "community/community_parts.h"
#include "community/window_community.h"
#include "engine/core/strings.h"
#include "foundation/language/trl.h"
#include "foundation/storage/save_wrapper.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/input_text.h"
#include "ui/navigation/selection_window.h"
#include "ui/text/set_text.h"

namespace dovrask {

using namespace community;

namespace {

constexpr int kRandomPages = 10;  // then a random order is drawn anew

void Enable(Object* button, bool on) {
    if (button) button->Send("SetEnabled", on);
}

}  // namespace

void WindowCommunity::OnPrevPage() {
    if (itemsStartIndex <= 0) return;
    itemsStartIndex = std::max(0, itemsStartIndex - itemsRows);
    Redraw();
}

void WindowCommunity::OnNextPage() {
    // The next page starts within what is already held, so no request is needed.
    if (itemsStartIndex + itemsRows < std::ssize(campaigns)) {
        itemsStartIndex += itemsRows;
        return Redraw();
    }
    // A running request blocks a further step, which would move the start beyond items not yet
    // received.
    if (!haveMoreCampaigns || requestCampaigns) return;
    // Moved before the request, because RequestCampaigns sends this index as the start of the
    // page.
    itemsStartIndex += itemsRows;
    // Pages count from 0 here, so this holds on the step to the eleventh page.
    // RequestCampaigns(true) then empties the list and goes back to the first page.
    const bool redraw = selectSortBy == SortBy::Random && itemsStartIndex / itemsRows == kRandomPages;
    RequestCampaigns(redraw);
}

void WindowCommunity::CancelRequests() {
    if (requestCampaigns) requestCampaigns->CancelRequest();
    if (requestLevelSave) requestLevelSave->CancelRequest();
    // A null handle means that nothing is under way; OnNextPage depends on that.
    requestCampaigns = nullptr;
    requestLevelSave = nullptr;
}

// With anew the list is emptied and read from the start; otherwise the page at itemsStartIndex is
// added to the campaigns already held, and just the drawn rows are removed while waiting.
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

    // GetLevelsList is given the ids but not the two flags, so an empty list of ids would look the
    // same as no list chosen. It is therefore answered here, without a request.
    if ((showOnlyFavorites && CommunityHistory::GetCustomCampaignFavorites().empty()) ||
        (showOnlyInProgress && CommunityHistory::GetCustomCampaignProgressGuids().empty())) {
        return ShowStatus(Trl::Get("tCommunityStatusEmptyList"));
    }
    // Stored text that does not parse as a number counts as 0.
    const std::int64_t topId = ParseInt<std::int64_t>(SaveWrapper::GetString(kLastStartedKey)).value_or(0);
    ShowStatus(Trl::Get("tCommunityStatusLoadingData"));
    if (anew) SetText(textPageNumber.Get(), "");

    std::vector<std::int64_t> ids;
    if (showOnlyInProgress) {
        ids = CommunityHistory::GetCustomCampaignProgressGuids();
    } else if (showOnlyFavorites) {
        ids = CommunityHistory::GetCustomCampaignFavorites();
    }
    // The callbacks hold a Ref and test it, since the answer may come after the window is gone.
    const Ref<WindowCommunity> self = this;
    // One item more than a page is asked for. Were itemsRows 8, nine items would show that another
    // page follows, and eight or fewer that the list ends. The ninth is not kept: the next request
    // starts with it.
    requestCampaigns = ServerWWW::GetLevelsList(
        selectNation, selectDifficulty, selectSortBy, lastAuthorName, ids, topId, itemsStartIndex, itemsRows + 1,
        [self](std::vector<ServerCustomCampaignItem> items, int total) {
            if (!self) return;
            self->requestCampaigns = nullptr;
            self->ShowStatus("");
            if (items.empty() && self->itemsStartIndex == 0) self->ShowStatus(Trl::Get("tCommunityStatusEmptyList"));
            self->haveMoreCampaigns = std::ssize(items) > itemsRows;
            for (int i = 0; i < std::ssize(items) && i < itemsRows; ++i) self->campaigns.push_back(std::move(items[i]));
            // A negative total leaves the count as it was.
            if (total >= 0) self->campaignsTotalCount = total;
            self->Redraw();
        },
        [self](ServerWWWErrorCode code) {
            if (!self) return;
            self->requestCampaigns = nullptr;
            // The page buttons then offer only the pages already had.
            self->Redraw();
            if (code == ServerWWWErrorCode::ErrorAuthorNotFound)
                return self->ShowStatus(Trl::Get("tCommunityStatusErrorAuthorNotFound"));
            // Said as the account's screens say it, not by the code's name.
            std::string status = Trl::Get("tCommunityStatusErrorLoading");
            if (code == ServerWWWErrorCode::ErrorConnectingServer)
                status += "\n" + Trl::Get("tCloudServerCantBeReached");
            self->ShowStatus(std::move(status));
        });
}

void WindowCommunity::Redraw() {
    for (const Ref<Object>& row : rows) {
        if (row) row->Destroy();
    }
    rows.clear();
    const Object& pattern = itemPrefab->object();
    // The distance between the two placed prefabs is the row spacing: row 0 stands on the pattern
    // itself, row 3 three steps further.
    const Vec3 step = itemPrefabNext ? itemPrefabNext->transform().Position() - pattern.transform().Position() : Vec3{};
    for (int i = itemsStartIndex; i < std::ssize(campaigns) && std::ssize(rows) < itemsRows; ++i) {
        const Vec3 at = pattern.transform().Position() + step * static_cast<float>(rows.size());
        Object& row = pattern.Copy({pattern.Parent(), at, std::nullopt});
        row.SetName(fmt::format("{}{}", pattern.Name(), rows.size()));
        row.SetActive(true);
        // The parameter is an index into campaigns, not the row's number. With 8 rows to a page,
        // the first row of the second page gets 8.
        row.Send("MUI_SetParam", i);
        rows.emplace_back(row);
        CommunityItemLine& line = *row.Get<CommunityItemLine>();
        if (line.favoriteIcon) line.favoriteIcon->object().Send("MUI_SetParam", i);
        if (line.rateButton) line.rateButton->Send("MUI_SetParam", i);
        FillRow(line, campaigns[i]);
    }

    const bool prev = itemsStartIndex > 0;
    const bool next = itemsStartIndex + itemsRows < std::ssize(campaigns) || haveMoreCampaigns;
    // exchange remembers the new state and returns the old, so this is true only when the button
    // goes from enabled to greyed.
    const bool prevGreyed = std::exchange(prevButtonEnabled, prev) && !prev;
    const bool nextGreyed = std::exchange(nextButtonEnabled, next) && !next;
    Enable(prevPageButton.Get(), prev);
    Enable(nextPageButton.Get(), next);
    // A pad that stood on a page button that has just greyed goes on to the other one, not back to the top.
    if (auto* pad = object().Get<ControllerSelectionWindow>()) {
        const Object* on = pad->GetSelectedObject();
        if (nextGreyed && prev && on == nextPageButton.Get()) pad->SelectObject(prevPageButton.Get());
        if (prevGreyed && next && on == prevPageButton.Get()) pad->SelectObject(nextPageButton.Get());
    }
    std::string page = std::to_string(itemsStartIndex / itemsRows + 1);
    // Rounds up: 17 campaigns at 8 rows make (17 + 7) / 8 = 3 pages.
    if (campaignsTotalCount > 0) page += fmt::format("/{}", (campaignsTotalCount + itemsRows - 1) / itemsRows);
    // An empty first page shows no number; a later one keeps it, beside the way back.
    SetText(textPageNumber.Get(), campaigns.empty() && !prev ? "" : page);
}

// Finds where the pad goes from a row, its heart or its rate button. Null means that this method
// has no target, as when the selected object belongs to no row.
Object* WindowCommunity::NextFromRow(Object& selected, const Vec2& direction) const {
    // A direction with equal parts counts as vertical.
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
        // A hidden rate button is treated as absent, so the pad is not sent to it.
        Object* rate = line && line->rateButton && line->rateButton->IsActive() ? line->rateButton.Get() : nullptr;
        if (&selected == row) {
            if (sideways) return direction.x > 0 ? heart : comboNation ? &comboNation->object() : nullptr;
            if (direction.y > 0) return k > 0 ? rows[k - 1].Get() : nullptr;
            // Below the last row come the page buttons: the next one if it can be selected,
            // otherwise the previous one.
            if (k + 1 < std::ssize(rows) && rows[k + 1]) return rows[k + 1].Get();
            if (Object* next = enabled(nextPageButton)) return next;
            return enabled(prevPageButton);
        }
        // From the heart only a move to the right can reach the rate button; other moves return to
        // the row, up and down included.
        if (heart && &selected == heart) return sideways && direction.x > 0 && rate ? rate : row;
        if (rate && &selected == rate) return sideways && direction.x < 0 && heart ? heart : row;
    }
    return nullptr;
}

}  // namespace dovrask
