#pragma once

#include <filesystem>

namespace dovrask::server {

struct Certificate {
    std::filesystem::path certificate, key;
};

/// The certificate in the data folder, made on the first start: self-signed, for 127.0.0.1 and localhost, its key
/// readable by us alone.
Certificate EnsureCertificate(const std::filesystem::path& dataFolder);

}  // namespace dovrask::server
