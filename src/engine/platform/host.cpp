/*
 * Makes each new host the current one and puts its predecessor back when it goes, so hosts must
 * end in reverse order.
 */
#include "engine/platform/host.h"

#include <utility>

#include "engine/core/strings.h"

namespace dovrask {
namespace {

Host* current = nullptr;

}  // namespace

Host& Host::Current() {
    // The constructor registers this default as current, so later calls find it.
    return current ? *current : *new Host;
}

Host::Host() : previous(std::exchange(current, this)) {}
Host::~Host() {
    current = previous;
}

std::string Host::KeyLabel(eKey key) const {
    return Replace(NameOf(key), "Digit", "");
}

}  // namespace dovrask
