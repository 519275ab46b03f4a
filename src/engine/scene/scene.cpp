#include "engine/scene/scene.h"

#include <set>

#include <malloc.h>

#include "engine/platform/application.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/scene_builder.h"

namespace dovrask {
namespace {

struct LoadListener {
    Ref<Component> owner;
    std::function<void()> call;
};

std::string currentName;
int loadedSoFar = 0;
const ResourceFile* requested = nullptr;
std::vector<LoadListener> loadListeners;
std::set<const ResourceFile*> damaged;
std::string refusal;
std::string refused;

}  // namespace

const std::string& Scene::Refusal() {
    return refusal;
}

std::string Scene::TakeRefused() {
    return std::exchange(refused, {});
}

const std::string& Scene::Name() {
    return currentName;
}
int Scene::Count() {
    return loadedSoFar;
}

bool Scene::Is(std::string_view name) {
    return EqualsIgnoringCase(name, currentName);
}
bool Scene::Exists(std::string_view name) {
    return Resources::Find(eResource::scenes, name);
}

void Scene::Foresee(std::initializer_list<std::string_view> names) {
    std::vector<const ResourceFile*> files;
    for (const std::string_view name : names) {
        if (const ResourceFile* file = Resources::Find(eResource::scenes, name)) files.push_back(file);
    }
    Resources::ParseSoon(std::move(files));
}

const std::vector<Object*>& Scene::Roots() {
    return LifeCycle::Roots();
}

void Scene::Load(std::string_view name) {
    const ResourceFile* file = Resources::Find(eResource::scenes, name);
    if (!file) return Refuse(name, fmt::format("{}.yaml", name), fmt::format("There is no scene '{}'.", name));
    requested = file;
}

void Scene::Refuse(std::string_view name, std::string file, std::string problem) {
    Log::Error("{}", problem);
    const Data& project = Resources::Project();
    const std::string& fallback = project["fallbackScene"].text;
    // The first scene only leads on to the next, and the fallback is where every other one comes back to: without
    // either the game cannot go on.
    if (currentName.empty() || Is(project["firstScene"].text) || fallback.empty() ||
        EqualsIgnoringCase(name, fallback)) {
        refusal = fmt::format(
            "The game cannot go on: its scene {} is missing or damaged. Installing the game again "
            "mends the file.",
            file);
        Application::Quit();
        return;
    }
    refused = std::move(file);
    Load(fallback);
}

void Scene::WhenLoaded(Component& owner, std::function<void()> listener) {
    loadListeners.push_back({owner, std::move(listener)});
}

void Scene::Forget() {
    currentName.clear();
    loadedSoFar = 0;
    requested = nullptr;
    damaged.clear();
    refusal.clear();
    refused.clear();
}

bool Scene::IsLoadRequested() {
    return requested != nullptr;
}

void Scene::LoadIfRequested() {
    // A scene may ask for the next one while it is being built or announced: that one comes before any update.
    constexpr int kMostInARow = 8;
    for (int row = 0; const ResourceFile* file = std::exchange(requested, nullptr); ++row) {
        if (row == kMostInARow) {
            Log::Error("Scene: {} scenes in a row have each asked for another; {} waits a frame", row, file->key);
            requested = file;
            return;
        }

        // The scene in play goes first, so that two are never held at once: a refused one leads to the fallback
        // scene or the end of the game either way. The heap keeps the pages that it freed, scattered among those
        // still in use, unless it is asked to give them back.
        LifeCycle::DestroyScene();
        malloc_trim(0);

        // A scene that does not read whole, or that names what it lacks, would leave its components without what
        // they were promised: it is refused, unlaunched.
        int faults = damaged.contains(file) ? 1 : 0;
        Object* built = nullptr;
        Resources::AwaitParsing();
        {
            const Log::Subscription counting(
                [&](eLogLevel level, std::string_view) { faults += level == eLogLevel::error; });
            built = &SceneBuilder::BuildScene(Resources::Parsed(*file));
        }
        if (faults > 0) {
            damaged.insert(file);
            LifeCycle::Delete(*built);
            Refuse(file->key, std::filesystem::path(file->source).filename().string(),
                   fmt::format("The scene {} is damaged, and the game goes on without it.", file->source));
            continue;
        }

        ++loadedSoFar;
        currentName = file->key;
        Log::Info("Scene: {}", currentName);
        SceneBuilder::Launch(*built);

        std::erase_if(loadListeners, [](const LoadListener& listener) { return !listener.owner; });
        for (const LoadListener& listener : std::vector(loadListeners)) listener.call();
    }
}

Object* Scene::Find(std::string_view path) {
    const size_t slash = path.find('/');
    Object* found = nullptr;
    Visit([&](Object& object) {
        if (found || object.Name() != path.substr(0, slash)) return;
        Object* end = slash == path.npos ? &object : object.Find(path.substr(slash + 1));
        if (end && end->IsActive()) found = end;
    });
    return found;
}

Object* Templates::Find(std::string_view path) {
    static auto& built = *new std::unordered_map<const ResourceFile*, Object*>;
    const ResourceFile* file = Resources::Find(eResource::templates, path);
    if (!file) return nullptr;
    Object*& found = built[file];
    if (!found) SceneBuilder::BuildTemplate(*file, found);
    return found;
}

Object* Templates::Place(std::string_view path, const CopyPlacement& placement) {
    const Object* found = Find(path);
    if (!found) Log::Error("There is no template '{}'", path);
    return found ? &found->Copy(placement) : nullptr;
}

}  // namespace dovrask
