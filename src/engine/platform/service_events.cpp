/*
 * Collects callbacks under one lock and runs them in batches outside it.
 */
#include "engine/platform/service_events.h"

#include <mutex>
#include <utility>
#include <vector>

namespace dovrask {
namespace {

std::mutex guard;
std::vector<std::function<void()>> posted;

}  // namespace

void ServiceEvents::Post(std::function<void()> event) {
    const std::scoped_lock lock(guard);
    posted.push_back(std::move(event));
}

void ServiceEvents::RunPosted() {
    std::vector<std::function<void()>> due;
    {
        const std::scoped_lock lock(guard);
        // Only the swap holds the lock; an event that posts another would otherwise block on the
        // mutex its own thread holds.
        due.swap(posted);
    }
    for (const auto& event : due) event();
}

void ServiceEvents::Forget() {
    const std::scoped_lock lock(guard);
    posted.clear();
}

}  // namespace dovrask
