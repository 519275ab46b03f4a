#include "content.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "codec.h"

namespace dovrask::server {
namespace {

constexpr std::array<std::string_view, 6> kPlatforms = {"Android", "iOS", "OSX", "WindowsStore", "Steam", "Facebook"};

bool IsFileName(std::string_view name) {
    return !name.empty() && name.size() <= 100 && name.front() != '.' && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// Writes beside the file and then moves it in place, so that a stop half-way leaves the old file or the new one.
void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path part = path.parent_path() / ("." + path.filename().string() + ".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + part.string());
    }
    std::filesystem::rename(part, path);
}

}  // namespace

void Content::SeedFrom(const std::filesystem::path& seed) const {
    if (!std::filesystem::is_directory(seed)) return;
    const std::filesystem::path record = folder / ".seeded";
    const bool fresh = !std::filesystem::exists(folder);
    std::filesystem::create_directories(folder);

    // Name and checksum of each file as the last seed left it.
    std::map<std::string, std::string> seeded;
    const std::optional<std::string> noted = ReadFile(record);
    if (noted) {
        std::istringstream lines(*noted);
        for (std::string name, sum; lines >> name >> sum;) seeded[name] = sum;
    }
    // A folder from before the note was kept took the seed's files at its first start, and its operator's files
    // came later: a file written within a minute of the oldest of the seed's names counts as seeded.
    std::filesystem::file_time_type seedingEnded = std::filesystem::file_time_type::min();
    if (!fresh && !noted) {
        std::filesystem::file_time_type oldest = std::filesystem::file_time_type::max();
        for (const auto& entry : std::filesystem::directory_iterator(seed)) {
            std::error_code error;
            const auto written = std::filesystem::last_write_time(folder / entry.path().filename(), error);
            if (!error) oldest = std::min(oldest, written);
        }
        if (oldest != std::filesystem::file_time_type::max()) seedingEnded = oldest + std::chrono::minutes(1);
    }

    std::map<std::string, std::string> now;
    for (const auto& entry : std::filesystem::directory_iterator(seed)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const std::optional<std::string> bytes = ReadFile(entry.path());
        if (!bytes) continue;
        const std::string sum = Md5Hex(*bytes);
        const std::filesystem::path target = folder / name;
        const auto before = seeded.find(name);
        std::error_code error;
        if (std::filesystem::is_symlink(target) || std::filesystem::is_directory(target)) continue;
        const std::optional<std::string> current = ReadFile(target);
        bool ours = false;
        if (!current && before != seeded.end()) {
            // Seeded once and then removed is the operator's choice, and stays noted so as not to come back.
            now[name] = before->second;
            continue;
        }
        if (!current) {
            ours = true;
        } else if (before != seeded.end()) {
            ours = Md5Hex(*current) == before->second;
        } else if (!noted && !fresh) {
            ours = std::filesystem::last_write_time(target, error) <= seedingEnded && !error;
        } else {
            ours = Md5Hex(*current) == sum;
        }
        if (!ours) continue;
        if (current != bytes) WriteFile(target, *bytes);
        now[name] = sum;
    }
    std::string lines;
    for (const auto& [name, sum] : now) lines.append(name).append(" ").append(sum).append("\n");
    // What the operator took over stays theirs: it is no longer noted, and so never replaced.
    WriteFile(record, lines);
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
            for (size_t at; (at = text.find("{server}")) != text.npos;) text.replace(at, 8, address);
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
