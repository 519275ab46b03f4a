#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/data.h"
#include "engine/core/strings.h"

namespace dovrask {

/// The kinds of baked file; each has the folder of its name.
NAMED_ENUM(eResource, scenes, templates, materials, shaders, textures, models, sounds, fonts, texts);

struct ResourceFile {
    std::string key;  // as the file spells it
    std::filesystem::path path;
    std::string source;  // what an error calls it
};

/// The packaged files. A resource's path is a key into this index, which ignores case; it never names a file itself.
class Resources {
public:
    /// Indexes a folder of baked files, whose sources are in `sourceFolder`. A later folder overrides an earlier one.
    static bool Mount(const std::filesystem::path& folder, std::string_view sourceFolder);

    static const ResourceFile* Find(eResource kind, std::string_view key);
    /// Those whose keys begin with the prefix, in the order of their keys.
    static std::vector<const ResourceFile*> List(eResource kind, std::string_view prefix = "");

    static std::optional<std::string> Text(std::string_view key);
    /// A scene, template or material as written, parsed once.
    static const Data& Parsed(const ResourceFile& file);
    /// Parses these files, and the templates and materials that they name, and those that these name, on a thread of
    /// their own and returns at once. `Parsed` takes what was parsed ahead, and only then says what is wrong with it.
    static void ParseSoon(std::vector<const ResourceFile*> files);
    /// Waits for what `ParseSoon` began: a scene that is about to be built was most likely foreseen.
    static void AwaitParsing();
    /// The files of a kind that the texts of some data name, each once, in the order they are met.
    static void Named(const Data& data, eResource kind, std::vector<const ResourceFile*>& files);
    /// project.yaml
    static const Data& Project();
};

std::optional<std::string> ReadFile(const std::filesystem::path& file);

/// Loads each resource of a kind once and keeps it. A missing one gives none, without an error.
template <class T, class Loader>
std::shared_ptr<T> LoadOnce(eResource kind, std::string_view key, Loader load) {
    static auto& loaded = *new std::unordered_map<const ResourceFile*, std::shared_ptr<T>>;
    const ResourceFile* file = Resources::Find(kind, key);
    if (!file) return nullptr;
    if (const auto found = loaded.find(file); found != loaded.end()) return found->second;
    std::shared_ptr<T> resource = load(*file);
    return loaded[file] = resource;
}

/// The body of `Read` for a resource type with a static `Find`: in a data file a missing resource is an error.
template <class T>
void ReadResource(const Data& key, std::shared_ptr<T>& resource, std::string_view noun) {
    resource = T::Find(key.text);
    if (!resource) key.Fail("unknown " + std::string(noun) + " '" + key.text + "'");
}

}  // namespace dovrask
