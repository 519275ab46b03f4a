#pragma once

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/routine.h"
#include "engine/scene/transform.h"
#include "engine/scene/type.h"

namespace dovrask {

class Findings;

/// One piece of an object's behaviour. A type overrides the hooks that it needs, privately, and binds its fields and
/// methods in a `static void Describe(TypeBuilder<T>&)`.
class Component : public Referable {
public:
    virtual ~Component() = default;

    Object& object() const { return *owner; }
    Transform& transform() const { return *placement; }
    const Type& type() const { return *description; }

    /// Its own switch. Switched off, it is not updated but still gets messages and runs its routines.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on);
    /// Switched on, on an active object: from `WhenEnabled` until `WhenDisabled`.
    bool IsLive() const { return live; }
    bool HasStarted() const { return started; }

    /// Takes this component alone off its object, at the end of the frame.
    void Remove();

    /// Runs a routine up to its first wait. It ends for good when the object is hidden or destroyed.
    RoutineHandle Run(Routine routine);
    void StopRoutines();

    /// Tells content-check what is wrong with this component's data. No hook has run when it is asked.
    virtual void Validate(Findings&) const {}

protected:
    /// Asks for `WhenMoved`.
    void WatchMoves() { placement->watched = true; }

private:
    friend Object;
    friend Transform;
    friend class LifeCycle;
    friend class SceneBuilder;

    /// Inside the call that copies or first activates the object.
    virtual void WhenCreated() {}
    virtual void WhenEnabled() {}
    /// At the beginning of the next frame, before the first `Update`.
    virtual void WhenStarted() {}
    // A type that does not override a pass leaves it the first time round.
    virtual void Update() { updates = false; }
    virtual void LateUpdate() { lateUpdates = false; }
    virtual void WhenDisabled() {}
    virtual void WhenDestroyed() {}

    /// The object has moved or changed its layer since its world placement was last read. Only take note here.
    virtual void WhenMoved() {}
    /// The window has gained or lost the keyboard focus.
    virtual void WhenFocusChanged(bool) {}

    Object* owner = nullptr;
    Transform* placement = nullptr;
    const Type* description = nullptr;
    std::uint64_t serial = 0;  // in order of creation
    bool enabled = true;
    bool created = false;
    bool live = false;
    bool started = false;
    bool updates = true;
    bool lateUpdates = true;
    bool ranRoutines = false;
    bool doomed = false;
    bool destroyed = false;
};

}  // namespace dovrask
