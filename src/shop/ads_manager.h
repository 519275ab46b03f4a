#pragma once

namespace dovrask {

/// The advertising service, which the game does not have: no ad is ever due or showing.
class AdsManager {
public:
    static bool IsFullScreenAdVisible() { return false; }
    static void ShowFullScreenAd() {}
};

}  // namespace dovrask
