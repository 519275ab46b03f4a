/*
 * Turns a server item into the texts, colours, icon, flag and progress of a list row, and switches
 * a campaign's favourite mark. Redraw calls FillRow for the rows it copies, and FillRow joins the
 * item with what CommunityHistory knows of the same guid. The heart, flag, progress parts and rate
 * button are tested before use, so a row prefab can do without them.
 */
#include <cmath>

#include "career/account/community_history.h"
#include "community/community_parts.h"
#include "community/window_community.h"
#include "engine/core/strings.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "ui/text/set_text.h"

namespace dovrask {

using namespace community;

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

std::string WindowCommunity::Average(float value) {
    // In single precision, as it was received: 4.35 is a hair above the half, and shows as 4.4.
    const float tenfold = value * 10.0f;
    // In the default rounding mode nearbyint takes an exact half to the even neighbour: 4.25 gives
    // 42.5, then 42, and shows as 4.2.
    const float rounded = std::nearbyint(tenfold);
    // The number is formatted with a point, which is then replaced by the language's own
    // separator, as in "4,4".
    return Replace(fmt::format("{:.1f}", rounded / 10.0f), ".", std::string(1, Trl::DecimalSeparator()));
}

void WindowCommunity::FillRow(CommunityItemLine& row, const ServerCustomCampaignItem& item) const {
    const bool refused = unplayable.contains(item.guid);
    SetText(row.infoLine1.Get(), refused ? fmt::format("{}   ({})", item.trlTitle.GetLocalizedText(),
                                                       Trl::Get("tCommunityCampaignInfoUnplayable"))
                                         : item.trlTitle.GetLocalizedText());
    if (row.infoLine1 && CommunityHistory::IsFinishedCustomCampaign(item.guid))
        row.infoLine1->color = finishedCampaignTextColor;
    // Set after the finished colour, so that a campaign which is both finished and unplayable
    // shows as unplayable.
    if (row.infoLine1 && refused) row.infoLine1->color = unplayableTextColor;

    // An author without a name is shown by account number, such as "[123]".
    const std::string author = item.player_name.empty() ? fmt::format("[{}]", item.account_id) : item.player_name;
    const std::string left = fmt::format("{} {}   {} {}", Trl::Get("tCommunityCampaignInfoAuthor"), author,
                                         Trl::Get("tCommunityCampaignInfoMissionsCount"), item.missions);
    // A level the server has not settled yet (0) reads as any; one out of range as the easiest.
    const std::string_view level = item.difficulty_lvl >= 0 && item.difficulty_lvl <= 3
                                       ? NameOf(Difficulty{item.difficulty_lvl})
                                       : NameOf(Difficulty::Easy);
    // An average of exactly 0 stands for no rating yet and is shown as words.
    const std::string rating =
        item.rating_avrg == 0 ? Trl::Get("tCommunityCampaignInfoRating_NotAvailable") : Average(item.rating_avrg);
    const std::string right = fmt::format("{} {}   {} {}", Trl::Get("tCommunityCampaignInfoDifficulty"),
                                          Trl::Get(fmt::format("tCommunityCampaignInfoDifficulty_{}", level)),
                                          Trl::Get("tCommunityCampaignInfoRating"), rating);
    // Both halves keep the size that fits the whole line.
    SetText(row.infoLine2.Get(), left + "   " + right);
    // Where the row has no infoLine2r, infoLine2 keeps the whole line. Otherwise the halves are
    // assigned directly, which leaves the scale found for the whole line in place.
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
        // A nation without a material hides the flag instead of indexing past the end of the list.
        const bool known = item.nation >= 0 && item.nation < std::ssize(nationFlagMaterials);
        row.nationFlag->object().SetActive(known);
        if (known) row.nationFlag->SetMaterial(nationFlagMaterials[item.nation]);
    }

    const std::optional<int> progress = CommunityHistory::GetCustomCampaignProgress(item.guid);
    // The bar is for campaigns still under way: 0 or 1 of 3 missions shows it, 3 of 3 does not,
    // and neither does a campaign of one mission. An empty progress means that the history holds
    // none.
    const bool showBar = progress && item.missions >= 2 && *progress < item.missions && *progress >= 0;
    if (row.progressBar) {
        row.progressBar->object().SetActive(showBar);
        // The cast comes before the division, which in whole numbers would give 0: 1 of 4 sets
        // 0.25.
        if (showBar)
            row.progressBar->OwnMaterial().SetFloat("_progress", static_cast<float>(*progress) / item.missions);
    }
    if (row.progressText) {
        row.progressText->object().SetActive(showBar);
        if (showBar) SetText(row.progressText.Get(), fmt::format("{}/{}", *progress, item.missions));
    }
    if (row.rateButton) {
        // Offered where there is progress but no bar, such as 3 of 3 missions, and no rating has
        // been given; a negative rating means none.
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
    // idx counts through all the campaigns held, while rows covers one page: with a start of 16,
    // index 18 is row 2. Off the page, only the history changes.
    const int onPage = idx - itemsStartIndex;
    if (onPage >= 0 && onPage < std::ssize(rows) && rows[onPage]) {
        if (const auto* row = rows[onPage]->Get<CommunityItemLine>(); row && row->favoriteIcon) {
            // Changing just the icon keeps the row objects, which Redraw would destroy together
            // with the heart being pressed. In the favourites list a campaign taken off therefore
            // stays in sight until the next request.
            row->favoriteIcon->SetMaterial(CommunityHistory::HaveCustomCampaignFavorite(guid) ? favoriteIconOn
                                                                                              : favoriteIconOff);
        }
    }
}

}  // namespace dovrask
