#pragma once

namespace dovrask {

class CustomCampaignData;
class CustomMissionData;

/// The community screen, which the game does not have: there is nobody to report a finished mission to.
class WindowCommunity {
public:
    static void OnFinishedCustomMission(const CustomCampaignData&, const CustomMissionData&) {}
};

}  // namespace dovrask
