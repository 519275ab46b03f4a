/*
 * Runs the rating window, from opening it with earlier votes or defaults to sending the result.
 * The pending votes are kept in members apart from the list: OnRateCampaign sets them, the two
 * selection handlers change them, and OnSendRating copies them into its request. CommunityHistory
 * is updated only once the server has accepted the votes.
 */
#include "career/account/community_history.h"
#include "community/community_parts.h"
#include "community/window_community.h"
#include "engine/render/renderer.h"
#include "foundation/language/trl.h"
#include "ui/controls/combo_box.h"

namespace dovrask {

using namespace community;

void WindowCommunity::OnRateCampaign(int idx) {
    if (!ValidIndex(idx) || !rateWindow) return;
    rateWindow->SetActive(true);
    // The items are added on the first opening only, so that later ones do not repeat them. Item 0
    // is level 1.
    if (comboRateDifficulty && comboRateDifficulty->GetItemsCount() == 0) {
        for (const Difficulty difficulty : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard})
            comboRateDifficulty->AddItem(
                Trl::Get(fmt::format("tCommunityRateCompleted_Difficulty_{}", NameOf(difficulty))));
    }
    const ServerCustomCampaignItem& item = campaigns[idx];
    // Kept as a guid, because an index would point elsewhere after the list is loaded anew.
    selectedRateCampaignGuid = item.guid;
    const int voted = CommunityHistory::GetCustomCampaignRatedDifficulty(item.guid);
    // An earlier vote goes before the author's own level. With no vote and an author_difficulty of
    // 0 the clamp gives 1.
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
    // Combo positions 0 to 2 become levels 1 to 3; another position leaves the vote alone.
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
    // A guid of 0 means that no campaign is waiting for a rating.
    if (guid == 0 || difficulty < 1 || rating < 1) return;
    const Ref<WindowCommunity> self = this;
    // The earlier votes are sent beside the new ones, so they must be read before the callback
    // overwrites them.
    ServerWWW::SetLevelParams(guid, difficulty, CommunityHistory::GetCustomCampaignRatedDifficulty(guid), rating,
                              CommunityHistory::GetCustomCampaignRatedRating(guid), false, false,
                              [self, guid, difficulty, rating](bool ok) {
                                  if (!ok) return;
                                  CommunityHistory::SetCustomCampaignRatedDifficulty(guid, difficulty);
                                  CommunityHistory::SetCustomCampaignRatedRating(guid, rating);
                                  CommunityHistory::RemoveCustomCampaignProgress(guid);
                                  // The history above is updated even if the window is gone; just
                                  // the redraw needs it.
                                  if (!self) return;
                                  self->selectedRateCampaignGuid = 0;
                                  self->Redraw();
                              });
    // Closes at once, without waiting for the answer.
    rateWindow->SetActive(false);
}

}  // namespace dovrask
