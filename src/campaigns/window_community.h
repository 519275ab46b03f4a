#pragma once

#include <functional>

namespace dovrask {

class CustomCampaignData;
class CustomMissionData;

/// Whom a community mission reports to when it has been flown to its end: the community's screen, which the missions
/// cannot see.
struct CommunityReport {
    static inline std::function<void(const CustomCampaignData&, const CustomMissionData&)> finished;
};

}  // namespace dovrask
