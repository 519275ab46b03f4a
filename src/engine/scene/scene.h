#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// The objects in play: those of the loaded scene and those that persist.
class Scene {
public:
    /// As its file spells it.
    static const std::string& Name();
    static bool Is(std::string_view name);
    /// How many scenes have been loaded in this run, this one included.
    static int Count();

    /// Replaces the scene at the end of the frame; the caller goes on. Case is ignored, and the last request holds.
    /// A scene that is missing or damaged is refused, with an error, before the one in play goes, and the game goes
    /// back to the fallback scene that project.yaml names. From the first scene, which only leads on, or when the
    /// fallback itself is refused, the game quits.
    static void Load(std::string_view name);
    /// Why the game quit for want of a scene; empty otherwise.
    static const std::string& Refusal();
    /// The file of the scene that was refused since the last call, for the player to be told; empty if none was.
    static std::string TakeRefused();
    static bool Exists(std::string_view name);
    /// Scenes that are likely to come soon: their files are read while the frames go on.
    static void Foresee(std::initializer_list<std::string_view> names);

    /// Calls the listener after each scene's created and enabled hooks, for as long as its owner lives.
    static void WhenLoaded(Component& owner, std::function<void()> listener);

    static const std::vector<Object*>& Roots();

    /// The first active object of that name, or the one at a path such as "Window/Panel/Title" from it.
    static Object* Find(std::string_view path);

    template <class T>
    static std::vector<T*> FindAll(eSearch search = eSearch::activeOnly) {
        std::vector<T*> found;
        Visit([&](Object& object) { object.Collect(found); }, search);
        return found;
    }

    template <class T>
    static T* FindFirst(eSearch search = eSearch::activeOnly) {
        T* found = nullptr;
        Visit([&](Object& object) { found = found ? found : object.Get<T>(); }, search);
        return found;
    }

    template <class Visitor>
    static void Visit(Visitor&& visit, eSearch search = eSearch::activeOnly) {
        // A visit may add roots, which moves the vector.
        for (size_t i = 0; i < Roots().size(); ++i) {  // NOLINT(modernize-loop-convert)
            if (Roots()[i]->IsActiveSelf() || search == eSearch::includeInactive) Roots()[i]->Visit(visit, search);
        }
    }

    /// For the frame loop: carries out a pending load.
    static void LoadIfRequested();
    static bool IsLoadRequested();
    /// For tests: as the program started, with no scene loaded or refused.
    static void Forget();

private:
    static void Refuse(std::string_view name, std::string file, std::string problem);
};

/// Object trees kept apart from any scene, to be read and copied. They run no hooks and outlive scenes.
class Templates {
public:
    /// The one template at this path, or none, which is no error.
    static Object* Find(std::string_view path);

    /// A component on the root of a template.
    template <class T>
    static T* Find(std::string_view path) {
        const Object* found = Find(path);
        return found ? found->Get<T>() : nullptr;
    }

    /// Copies a template into the scene. A missing one is an error, and gives none.
    static Object* Place(std::string_view path, const CopyPlacement& placement = {});
};

}  // namespace dovrask
