#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/named_enum.h"

namespace dovrask {

NAMED_ENUM(eVideoRewardType, normal, doubleReward);
NAMED_ENUM(eAdEvent, offer, start, complete, skip);

struct AdEvent {
    eAdEvent kind;
    std::string_view placement;
    std::optional<int> click;  // of an offer: 0 when it is shown, 1 when it is taken

    bool operator==(const AdEvent&) const = default;
};

/// Reports what players do with rewarded videos. Without a sink, which is the default, nothing leaves the game.
class GameAnalitycs {
public:
    static void OnDisplayedRewardedVideoButton(eVideoRewardType type) { Report(eAdEvent::offer, type, 0); }
    static void OnClickedRewardedVideoButton(eVideoRewardType type) { Report(eAdEvent::offer, type, 1); }
    static void OnStartedRewardedVideo(eVideoRewardType type) { Report(eAdEvent::start, type); }
    static void OnCompletedRewardedVideo(eVideoRewardType type) { Report(eAdEvent::complete, type); }
    static void OnSkippedRewardedVideo(eVideoRewardType type) { Report(eAdEvent::skip, type); }

    static inline std::function<void(const AdEvent&)> sink;

private:
    static void Report(eAdEvent kind, eVideoRewardType type, std::optional<int> click = {}) {
        if (sink) sink({kind, NameOf(type), click});
    }
};

}  // namespace dovrask
