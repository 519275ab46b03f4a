#pragma once

#include "foundation/platform/deployment.h"

namespace dovrask {

/// The game as the account layer sees it.
class CloudSave_Game {
public:
    static constexpr std::string_view gameID = Deployment::gameID;
    static constexpr std::string_view gameVersion = "1.0.0.0";

    /// There is no account scene yet.
    static bool IsCloudEnabled() { return false; }
};

}  // namespace dovrask
