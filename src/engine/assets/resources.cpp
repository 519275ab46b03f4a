#include "engine/assets/resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>

namespace dovrask {
namespace {

namespace fs = std::filesystem;

struct Package {
    std::map<std::pair<eResource, std::string>, ResourceFile> files;  // by lower-case key
    std::unordered_map<const ResourceFile*, Data> parsed;
    Data project;
};

Package& ThePackage() {
    static auto* package = new Package;
    return *package;
}

}  // namespace

bool Resources::Mount(const fs::path& folder, std::string_view sourceFolder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return false;

    for (const auto& [name, kind] : TableOf<eResource>().All()) {
        const fs::path root = folder / name;
        for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
            if (!entry.is_regular_file(error)) continue;
            const fs::path relative = entry.path().lexically_relative(root);
            const std::string key = fs::path(relative).replace_extension().generic_string();
            const std::string source = fmt::format("{}/{}/{}", sourceFolder, name, relative.generic_string());
            ThePackage().files[{static_cast<eResource>(kind), ToLower(key)}] = {key, entry.path(), source};
        }
    }
    if (const fs::path project = folder / "project.yaml"; fs::exists(project, error)) {
        ThePackage().project = Data::Load(project, fmt::format("{}/project.yaml", sourceFolder));
    }
    return true;
}

const ResourceFile* Resources::Find(eResource kind, std::string_view key) {
    const auto found = ThePackage().files.find({kind, ToLower(key)});
    return found == ThePackage().files.end() ? nullptr : &found->second;
}

std::vector<const ResourceFile*> Resources::List(eResource kind, std::string_view prefix) {
    const auto& files = ThePackage().files;
    const std::string lowerPrefix = ToLower(prefix);
    std::vector<const ResourceFile*> listed;
    for (auto at = files.lower_bound({kind, lowerPrefix}); at != files.end(); ++at) {
        if (at->first.first != kind || !at->first.second.starts_with(lowerPrefix)) break;
        listed.push_back(&at->second);
    }
    return listed;
}

std::optional<std::string> Resources::Text(std::string_view key) {
    const ResourceFile* file = Find(eResource::texts, key);
    return file ? ReadFile(file->path) : std::nullopt;
}

const Data& Resources::Parsed(const ResourceFile& file) {
    const auto [entry, isNew] = ThePackage().parsed.try_emplace(&file);
    if (isNew) entry->second = Data::Load(file.path, file.source);
    return entry->second;
}

const Data& Resources::Project() {
    return ThePackage().project;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code error;
    std::ifstream stream(file, std::ios::binary);
    if (!stream || !fs::is_regular_file(file, error)) return std::nullopt;
    std::ostringstream contents;
    contents << stream.rdbuf();
    return std::move(contents).str();
}

}  // namespace dovrask
