#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dovrask {

/// The addresses and keys of whoever runs the game's servers, from deployment.yaml beside the program. All of them
/// may be empty; the game then plays offline.
struct Deployment {
    static Deployment& Settings();
    /// Reads the file again, as when the program starts.
    static void Forget();

    /// The name that the servers know the game by.
    static constexpr std::string_view gameID = "Dovrask";

    std::string contentHost;
    std::string serverUrl;
    std::string accessKey;
    std::string checksumSalt;
    /// The certificate that the servers must show, for one that signs its own; empty trusts the system's.
    std::filesystem::path trustedCertificate;
    std::vector<std::uint32_t> testerAccounts;
};

}  // namespace dovrask
