/*
 * Decides when components are created, enabled, started, updated and destroyed, and runs their
 * hooks in a fixed order. Refresh settles which objects are active, then creates and switches
 * their components; those newly live wait in awaitingStart until RunStarts puts them into the
 * update passes. Doom only queues, and DestroyDoomed finishes and deletes what is queued. All
 * calls share the lists below, and hooks may call back in, so flags are set before the hook that
 * they belong to.
 */
#include "engine/scene/life_cycle.h"

namespace dovrask {
namespace {

// The vector is never freed, so it can still be used while other statics are destroyed at exit.
std::vector<Object*>& roots = *new std::vector<Object*>;

// Components whose object has just been shown or hidden. Hooks show and hide in turn, so it is used as a stack.
std::vector<Component*> affected;

std::vector<Ref<Component>> awaitingStart, starting, updatePass, lateUpdatePass;
std::vector<Ref<Component>> doomedComponents;
std::vector<Ref<Object>> doomedObjects;
std::uint64_t nextSerial = 0;

bool IsGone(const Ref<Component>& component) {
    return !component;
}

}  // namespace

std::vector<Object*>& LifeCycle::Roots() {
    return roots;
}

// The type's order decides first and the serial breaks ties: order 0 with serial 9 runs before
// order 1 with serial 2.
bool LifeCycle::RunsBefore(const Component* a, const Component* b) {
    return std::pair(a->type().order, a->serial) < std::pair(b->type().order, b->serial);
}

void LifeCycle::Propagate(Object& object) {
    const bool active =
        object.activeSelf && !object.inTemplate && !object.dying && (!object.parent || object.parent->active);
    // Children depend on their parent's flag, so an unchanged object ends the walk here.
    if (active == object.active) return;

    object.active = active;
    for (const auto& component : object.components) {
        if (!active) component->StopRoutines();
        if (component->serial == 0) component->serial = ++nextSerial;
        affected.push_back(component.get());
    }
    for (Object* child : object.children) Propagate(*child);
}

// Every flag is settled before the first hook runs, and each hook is decided on only when its turn comes, so that
// hooks may show, hide and destroy as they like.
void LifeCycle::Refresh(std::span<Object* const> trees) {
    // A nested call works above this mark and shrinks back to it, leaving the outer call's entries
    // alone. Entries are reached by index because a nested push may move the vector.
    const size_t first = affected.size();
    for (Object* tree : trees) Propagate(*tree);
    const size_t end = affected.size();

    std::sort(affected.begin() + static_cast<std::ptrdiff_t>(first), affected.end(), RunsBefore);
    // All are created before any is switched, so that an enabled hook finds the others of its
    // batch created.
    for (size_t i = first; i < end; ++i) Create(*affected[i]);
    for (size_t i = first; i < end; ++i) Switch(*affected[i]);
    affected.resize(first);
}

void LifeCycle::Refresh(Object& tree) {
    Refresh(std::array{&tree});
}

void LifeCycle::Refresh(Component& component) {
    if (component.serial == 0 && component.owner->active) component.serial = ++nextSerial;
    Create(component);
    Switch(component);
}

void LifeCycle::Create(Component& component) {
    if (component.created || component.destroyed || !component.owner->active) return;
    component.created = true;
    component.WhenCreated();
}

void LifeCycle::Switch(Component& component) {
    const bool live = component.created && !component.destroyed && component.enabled && component.owner->active;
    if (live == component.live) return;

    component.live = live;
    if (!live) return component.WhenDisabled();
    // One switched off and on again before its start is queued twice; RunStarts skips the second
    // by its started flag.
    if (!component.started) awaitingStart.emplace_back(component);
    component.WhenEnabled();
}

void LifeCycle::RunStarts() {
    if (awaitingStart.empty()) return;
    // Whatever start hooks enable goes into the emptied list and waits for the next call.
    starting.swap(awaitingStart);
    // Dead references go first, as sorting and the search below read through every entry.
    for (auto* list : {&starting, &updatePass, &lateUpdatePass}) std::erase_if(*list, IsGone);
    std::ranges::sort(starting, RunsBefore);

    for (Component* component : starting) {
        if (!component->live || component->started) continue;
        component->started = true;
        for (auto* pass : {&updatePass, &lateUpdatePass}) {
            pass->emplace(std::ranges::upper_bound(*pass, component, RunsBefore, &Ref<Component>::Get), component);
        }
        component->WhenStarted();
    }
    starting.clear();
}

void LifeCycle::RunPass(std::vector<Ref<Component>>& pass, void (Component::*hook)(), bool Component::*wanted) {
    bool hasLeavers = false;
    for (Component* component : pass) {
        if (component && component->live) (component->*hook)();
        // Read after the hook, because the base Update and LateUpdate clear the flag to leave the
        // pass. Leavers are erased only after the loop, which must not lose its place.
        hasLeavers |= !component || !(component->*wanted);
    }
    if (hasLeavers) std::erase_if(pass, [wanted](Component* component) { return !component || !(component->*wanted); });
}

void LifeCycle::RunUpdates() {
    RunPass(updatePass, &Component::Update, &Component::updates);
}
void LifeCycle::RunLateUpdates() {
    RunPass(lateUpdatePass, &Component::LateUpdate, &Component::lateUpdates);
}

void LifeCycle::AnnounceFocus(bool focused) {
    // A copy, since a hook may add or remove roots.
    for (Object* root : std::vector(roots)) {
        for (Component* component : root->GetAllInChildren<Component>()) {
            if (component->live) component->WhenFocusChanged(focused);
        }
    }
}

void LifeCycle::Doom(Object& object) {
    if (object.inTemplate || std::exchange(object.doomed, true)) return;
    doomedObjects.emplace_back(object);
}

void LifeCycle::Doom(Component& component) {
    if (component.owner->inTemplate || std::exchange(component.doomed, true)) return;
    doomedComponents.emplace_back(component);
}

void LifeCycle::Finish(Component& component) {
    // Set before Switch, which then finds the component not live and runs WhenDisabled ahead of
    // WhenDestroyed. One never created gets neither.
    if (std::exchange(component.destroyed, true)) return;
    Switch(component);
    if (component.created) component.WhenDestroyed();
    component.StopRoutines();
}

void LifeCycle::Destroy(Object& tree) {
    tree.dying = true;
    Refresh(tree);

    // A hook may still rescue a child by moving it out.
    const size_t first = affected.size();
    tree.Visit(
        [](Object& object) {
            for (const auto& component : object.components) affected.push_back(component.get());
        },
        eSearch::includeInactive);
    for (size_t i = first, end = affected.size(); i < end; ++i) {
        // Anything that a hook has moved out of the tree is passed over here and is not deleted
        // with it.
        if (affected[i]->owner->IsInside(tree)) Finish(*affected[i]);
    }
    affected.resize(first);

    tree.Unlink();
    Delete(tree);
}

void LifeCycle::Delete(Object& tree) {
    // Children go first, while the object that lists them still exists.
    for (Object* child : tree.children) Delete(*child);
    delete &tree;
}

void LifeCycle::DestroyDoomed() {
    // Whatever is finished may doom more, which moves the vectors.
    while (!doomedComponents.empty() || !doomedObjects.empty()) {
        for (size_t i = 0; i < doomedComponents.size(); ++i) {  // NOLINT(modernize-loop-convert)
            Component* component = doomedComponents[i];
            if (!component) continue;
            Finish(*component);
            // Erasing the owning pointer deletes the component, so it must be finished by then.
            std::erase_if(component->owner->components,
                          [component](const auto& own) { return own.get() == component; });
        }
        doomedComponents.clear();

        for (size_t i = 0; i < doomedObjects.size(); ++i) {  // NOLINT(modernize-loop-convert)
            // Null if it has already been deleted along with a doomed parent.
            if (Object* object = doomedObjects[i]) Destroy(*object);
        }
        doomedObjects.clear();
    }
}

void LifeCycle::DestroyRoots(bool persistentToo) {
    const auto leaves = [persistentToo](const Object* root) { return persistentToo || !root->persistent; };
    // Hooks may make new roots while the old ones go, so this repeats until none is left that
    // should leave.
    while (std::ranges::any_of(roots, leaves)) {
        std::vector<Object*> leaving;
        std::ranges::copy_if(roots, std::back_inserter(leaving), leaves);

        // All are disabled before any is destroyed, so that a disabled hook still finds its neighbours.
        for (Object* root : leaving) {
            root->dying = true;
            Doom(*root);
        }
        Refresh(leaving);
        DestroyDoomed();
    }
}

void LifeCycle::DestroyScene() {
    DestroyRoots(false);
}

void LifeCycle::DestroyEverything() {
    // The scene goes first, so its hooks can still reach the persistent objects.
    DestroyScene();
    DestroyRoots(true);
}

}  // namespace dovrask
