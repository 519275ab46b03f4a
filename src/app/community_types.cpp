#include "app/types.h"
#include "campaigns/window_community.h"
#include "community/community_briefing.h"
#include "community/community_windows.h"
#include "community/window_community.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void RegisterCommunityTypes() {
    RegisterTypes<WindowCommunity, CommunityItemLine, CommunityBriefing, WindowCommunitySettings,
                  WindowCommunityLeaderboard, WindowCommunityLeaderboardLine>();

    // What the missions ask of the community: to hear of a mission flown.
    CommunityReport::finished = WindowCommunity::OnFinishedCustomMission;
}

}  // namespace dovrask
