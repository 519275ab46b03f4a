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

    /// Copies the seed's files into the folder when it does not exist yet.
    void SeedFrom(const std::filesystem::path& seed) const;

    /// The file for that platform and name, or none. In text files "{content}" stands for the address of the
    /// platform's folder, so that a configuration can name the files beside it wherever we are hosted.
    std::optional<std::string> Get(std::string_view platform, std::string_view name) const;
    static std::string TypeOf(std::string_view name);

private:
    std::filesystem::path folder;
    std::string address;
};

}  // namespace dovrask::server
