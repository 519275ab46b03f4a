#pragma once

#include <string_view>

#include "campaigns/custom_campaign_data.h"

/// What the community window's files share: its orders, its levels and the one key that more than one of them reads.
namespace dovrask::community {

using Difficulty = CustomCampaignData::eDifficulty;
using SortBy = CustomCampaignData::eSortBy;

inline constexpr SortBy kSortByOptions[] = {SortBy::CompletedMissions, SortBy::Rating, SortBy::New, SortBy::Random};
inline constexpr Difficulty kDifficulties[] = {Difficulty::All, Difficulty::Easy, Difficulty::Medium, Difficulty::Hard};
inline constexpr std::string_view kLastStartedKey = "CommunityLastStartedCampaignGuid";

}  // namespace dovrask::community
