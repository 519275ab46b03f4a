#pragma once

#include <string_view>

namespace dovrask {

/// The game as the account layer sees it.
class CloudSave_Game {
public:
    static constexpr std::string_view gameID = "Dovrask";

    /// There is no account scene yet.
    static bool IsCloudEnabled() { return false; }
};

}  // namespace dovrask
