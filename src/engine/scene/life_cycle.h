#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// Runs the components' hooks at the right moments. The game never calls this; objects and the frame loop do.
class LifeCycle {
public:
    /// The roots of everything in play, in order.
    static std::vector<Object*>& Roots();

    /// Brings trees, hooks included, into line with their active flags.
    static void Refresh(std::span<Object* const> trees);
    static void Refresh(Object& tree);
    static void Refresh(Component& component);

    static void Doom(Object& object);
    static void Doom(Component& component);

    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void AnnounceFocus(bool focused);
    static void DestroyDoomed();

    /// Destroys the scene's objects at once, and those that their hooks make meanwhile.
    static void DestroyScene();
    static void DestroyEverything();

    /// Frees a tree that is out of play, without hooks.
    static void Delete(Object& tree);

private:
    static bool RunsBefore(const Component* a, const Component* b);
    static void Propagate(Object& object);
    static void Create(Component& component);
    static void Switch(Component& component);
    static void Finish(Component& component);
    static void Destroy(Object& tree);
    static void DestroyRoots(bool persistentToo);
    static void RunPass(std::vector<Ref<Component>>& pass, void (Component::*hook)(), bool Component::*wanted);
};

}  // namespace dovrask
