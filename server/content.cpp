#include "content.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace dovrask::server {
namespace {

constexpr std::array<std::string_view, 6> kPlatforms = {"Android", "iOS", "OSX", "WindowsStore", "Steam", "Facebook"};

bool IsFileName(std::string_view name) {
    return !name.empty() && name.size() <= 100 && name.front() != '.' && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

}  // namespace

void Content::SeedFrom(const std::filesystem::path& seed) const {
    if (std::filesystem::exists(folder) || !std::filesystem::is_directory(seed)) return;
    std::filesystem::copy(seed, folder, std::filesystem::copy_options::recursive);
}

std::optional<std::string> Content::Get(std::string_view platform, std::string_view name) const {
    if (std::ranges::find(kPlatforms, platform) == kPlatforms.end() || !IsFileName(name)) return std::nullopt;
    // Only a plain file that the folder itself lists is served: never a link, never anything found through one.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename() != name || !entry.is_regular_file() || entry.is_symlink()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string text = bytes.str();
        if (name.ends_with(".txt")) {
            const std::string here = address + "/Dovrask/" + std::string(platform);
            for (size_t at; (at = text.find("{content}")) != text.npos;) text.replace(at, 9, here);
        }
        return text;
    }
    return std::nullopt;
}

std::string Content::TypeOf(std::string_view name) {
    if (name.ends_with(".png")) return "image/png";
    if (name.ends_with(".jpg")) return "image/jpeg";
    if (name.ends_with(".txt")) return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

}  // namespace dovrask::server
