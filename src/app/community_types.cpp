#include "app/types.h"
#include "campaigns/window_community.h"
#include "community/window_community.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void RegisterCommunityTypes() {
    RegisterTypes<WindowCommunity, CommunityItemLine, CommunityBriefing>();

    // What the missions ask of the community: to hear of a mission flown.
    CommunityReport::finished = WindowCommunity::OnFinishedCustomMission;
}

}  // namespace dovrask
