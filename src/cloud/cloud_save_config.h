#pragma once

#include "foundation/platform/deployment.h"

namespace dovrask {

/// How the account server is reached.
struct CloudSave_Config {
    /// Empty without a server; a request to it then fails as a connection would.
    static const std::string& URLtoServer() { return Deployment::Settings().serverUrl; }
    static const std::string& gameHashCode() { return Deployment::Settings().accessKey; }
    static const std::string& md5salt() { return Deployment::Settings().checksumSalt; }

    static inline bool useEncryption = false;
    static constexpr int minPasswordLength = 4;
    static constexpr float backgroundLoginTimeout = 10;  // seconds, as is the next
    static constexpr float backgroundStoreTimeout = 15;
    static constexpr std::string_view cloudSaveSceneName = "CloudSave";
};

struct CloudSave_Debug {
    /// Logs replies and uploads; never the access key or a password.
    static inline bool debugLog = false;
};

}  // namespace dovrask
