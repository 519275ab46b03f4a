/*
 * Gives each Referable a slot and that slot's current generation. Expiring raises the generation,
 * so old handles stop matching and the slot can be reused.
 */
#include "engine/scene/ref.h"

#include <vector>

namespace dovrask {
namespace {

std::uint32_t noSlots[] = {1};

struct Slots {
    std::vector<std::uint32_t> generations{1};
    std::vector<std::uint32_t> free;
};

// Never destroyed: references in statics may be read until the very end.
Slots& TheSlots() {
    static auto* slots = new Slots;
    return *slots;
}

}  // namespace

// An empty reference can be read before any slot is made: its generation 0 differs from the 1 held
// here.
std::uint32_t* Referable::generations = noSlots;

Referable::Referable() {
    Slots& slots = TheSlots();
    if (slots.free.empty()) {
        slots.free.push_back(static_cast<std::uint32_t>(slots.generations.size()));
        slots.generations.push_back(1);
        generations = slots.generations.data();
    }
    handle = {slots.free.back(), generations[slots.free.back()]};
    slots.free.pop_back();
}

void Referable::Expire() {
    if (!IsAlive(handle)) return;
    ++generations[handle.slot];
    TheSlots().free.push_back(handle.slot);
    // With the handle emptied, the destructor's own call does nothing.
    handle = {};
}

}  // namespace dovrask
