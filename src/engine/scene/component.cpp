/*
 * Hands a component's switch, removal and routines on to LifeCycle and Routines.
 */
#include "engine/scene/component.h"

#include "engine/scene/life_cycle.h"

namespace dovrask {

void Component::SetEnabled(bool on) {
    enabled = on;
    // Before creation the flag is enough, since Switch reads it later.
    if (created) LifeCycle::Refresh(*this);
}

void Component::Remove() {
    LifeCycle::Doom(*this);
}

RoutineHandle Component::Run(Routine routine) {
    ranRoutines = true;
    return Routines::Start(*this, std::move(routine));
}

void Component::StopRoutines() {
    if (std::exchange(ranRoutines, false)) Routines::StopAllOf(*this);
}

}  // namespace dovrask
