#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// The orders of a community mission, read before its flight: the way on to the base, back to the list, or to the
/// campaign's first mission.
class CommunityBriefing final : public Component {
public:
    static void Describe(TypeBuilder<CommunityBriefing>& type);

private:
    void WhenEnabled() override;
    void OnStart();
    void OnBack();
    void OnResetProgress();

    Ref<TextMesh> textCampaign;
    Ref<TextMesh> textMission;
    Ref<TextMesh> textPlace;
    Ref<TextMesh> textBriefing;
    Ref<TextMesh> textPlanes;
    Ref<TextMesh> textRewardCustomGold;
    Ref<Object> windowCommunity;
    Ref<Object> customCampaignResetProgressButton;
    bool started = false;
};

}  // namespace dovrask
