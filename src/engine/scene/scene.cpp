#include "engine/scene/scene.h"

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

}  // namespace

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
const std::vector<Object*>& Scene::Roots() {
    return LifeCycle::Roots();
}

void Scene::Load(std::string_view name) {
    const ResourceFile* file = Resources::Find(eResource::scenes, name);
    if (!file) return Log::Error("There is no scene '{}'", name);
    requested = file;
}

void Scene::WhenLoaded(Component& owner, std::function<void()> listener) {
    loadListeners.push_back({owner, std::move(listener)});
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
        LifeCycle::DestroyScene();
        ++loadedSoFar;
        currentName = file->key;
        Log::Info("Scene: {}", currentName);
        SceneBuilder::Launch(SceneBuilder::BuildScene(Resources::Parsed(*file)));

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
