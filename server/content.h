#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dovrask::server {

/// The files that the game downloads, from one folder that an operator may change while we run.
class Content {
public:
    Content(std::filesystem::path folder, std::string address)
        : folder(std::move(folder)), address(std::move(address)) {}

    /// Brings the seed's files into the folder: those it lacks, and those that an earlier seed put there and nobody
    /// has changed since, so that the files follow the build. A file that an operator put there, changed or removed
    /// stays as it is. What was seeded is noted in ".seeded", which is never served.
    void SeedFrom(const std::filesystem::path& seed) const;

    /// The file for that platform and name, or none. In text files "{content}" stands for the address of the
    /// platform's folder, so that a configuration can name the files beside it wherever we are hosted, and "{server}"
    /// for our own address, where the rest of what we serve is.
    std::optional<std::string> Get(std::string_view platform, std::string_view name) const;
    static std::string TypeOf(std::string_view name);

private:
    std::filesystem::path folder;
    std::string address;
};

}  // namespace dovrask::server
