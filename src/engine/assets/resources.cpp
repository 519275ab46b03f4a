/*
 * Keeps one index of the packaged files by kind and lower-case key, and caches what is parsed from
 * them. Mount fills the index; Find and List look into it, and the pointers they give serve as
 * cache keys. ParseSoon starts ParseAhead on another thread, Receive brings its results back, and
 * Parsed moves each into the lasting cache when it is first asked for, or loads the file itself.
 * ParseAhead reads the index without a lock, so no folder may be mounted while it runs.
 */
#include "engine/assets/resources.h"

#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace dovrask {
namespace {

namespace fs = std::filesystem;

struct ParsedAhead {
    Data data;
    Log::Held said;
};

struct Package {
    std::map<std::pair<eResource, std::string>, ResourceFile> files;  // by lower-case key
    std::unordered_map<const ResourceFile*, Data> parsed;
    Data project;
    std::future<std::unordered_map<const ResourceFile*, ParsedAhead>> parsing;  // on a thread of its own
    std::unordered_map<const ResourceFile*, ParsedAhead> parsedAhead;           // until each is asked for
};

Package& ThePackage() {
    static auto* package = new Package;
    return *package;
}

// Files that name others lead on to them.
std::unordered_map<const ResourceFile*, ParsedAhead> ParseAhead(std::vector<const ResourceFile*> queue,
                                                                std::unordered_set<const ResourceFile*> known) {
    std::unordered_map<const ResourceFile*, ParsedAhead> parsed;
    std::vector<const ResourceFile*> named;
    // Goes by index, as the loop body appends to the queue and that may move its storage.
    for (size_t i = 0; i < queue.size(); ++i) {
        ParsedAhead& ahead = parsed[queue[i]];
        {
            const Log::Holding holding(ahead.said);
            ahead.data = Data::Load(queue[i]->path, queue[i]->source);
        }
        named.clear();
        Resources::Named(ahead.data, eResource::templates, named);
        Resources::Named(ahead.data, eResource::materials, named);
        for (const ResourceFile* file : named) {
            // A file is queued only when it is new, so templates that name each other come to an
            // end: A brings in B, and B finds A already known.
            if (known.insert(file).second) queue.push_back(file);
        }
    }
    return parsed;
}

// Without waiting, results that are not ready are left for a later call. Taking them makes the
// future invalid, so they are merged once.
void Receive(Package& package, bool waiting) {
    if (!package.parsing.valid()) return;
    if (!waiting && package.parsing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    package.parsedAhead.merge(package.parsing.get());
}

}  // namespace

bool Resources::Mount(const fs::path& folder, std::string_view sourceFolder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return false;

    for (const auto& [name, kind] : TableOf<eResource>().All()) {
        const fs::path root = folder / name;
        // A kind that has no folder gives an end iterator and is passed over.
        for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
            if (!entry.is_regular_file(error)) continue;
            const fs::path relative = entry.path().lexically_relative(root);
            // For textures/ui/Button.png the key is ui/Button, indexed as ui/button. The path is
            // copied because the source name below still needs the extension.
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
    // Keys are sorted by kind and then by text, so those with the prefix lie together, and the
    // walk can stop at the first that lacks it.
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
    Package& package = ThePackage();
    Receive(package, false);
    const auto [entry, isNew] = package.parsed.try_emplace(&file);
    if (!isNew) return entry->second;
    // If the thread is still at work, the file is loaded here instead and the thread's copy goes
    // unused.
    if (auto ahead = package.parsedAhead.extract(&file)) {
        entry->second = std::move(ahead.mapped().data);
        ahead.mapped().said.Write();
    } else {
        entry->second = Data::Load(file.path, file.source);
    }
    return entry->second;
}

void Resources::ParseSoon(std::vector<const ResourceFile*> files) {
    Package& package = ThePackage();
    // There is one run at a time. An earlier one is waited for, and its results are needed below
    // to leave out what is already parsed.
    Receive(package, true);
    std::unordered_set<const ResourceFile*> known(files.begin(), files.end());
    for (const auto& [file, data] : package.parsed) known.insert(file);
    for (const auto& [file, ahead] : package.parsedAhead) known.insert(file);
    std::erase_if(files, [&](const ResourceFile* file) {
        return package.parsed.contains(file) || package.parsedAhead.contains(file);
    });
    package.parsing = std::async(std::launch::async, ParseAhead, std::move(files), std::move(known));
}

void Resources::AwaitParsing() {
    Receive(ThePackage(), true);
}

// Map keys are not looked at, only texts at any depth. A text counts whenever it matches a key of
// the kind.
void Resources::Named(const Data& data, eResource kind, std::vector<const ResourceFile*>& files) {
    if (const ResourceFile* file = data.IsText() ? Find(kind, data.text) : nullptr;
        file && std::ranges::find(files, file) == files.end()) {
        files.push_back(file);
    }
    for (const Data& item : data.items) Named(item, kind, files);
}

const Data& Resources::Project() {
    return ThePackage().project;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code error;
    std::ifstream stream(file, std::ios::binary);
    // Opening a folder can succeed, so the kind of file is checked too. An empty file gives an
    // empty text, not none.
    if (!stream || !fs::is_regular_file(file, error)) return std::nullopt;
    std::ostringstream contents;
    contents << stream.rdbuf();
    return std::move(contents).str();
}

}  // namespace dovrask
