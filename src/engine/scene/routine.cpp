/*
 * Keeps a list of running coroutines and resumes those whose wait is over. A start runs the
 * routine at once up to its first wait; `Wait::await_suspend` then stores the wait and the
 * innermost waiting frame in the current run, and control falls back to whoever resumed it. One
 * pass resumes the waits that are due, another those for the end of the frame. Stopping merely
 * marks a run as ended, and the end of a pass frees it.
 */
#include "engine/scene/routine.h"

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace dovrask {

/// One running routine, with the routines that it is awaiting.
class RoutineRun : public Referable {
public:
    // Members are initialized in the order of their declaration, so `next` must stay above
    // `routine`: it copies the frame handle before the move empties the parameter.
    RoutineRun(const Component& owner, Routine routine)
        : owner(&owner), next(routine.frame), routine(std::move(routine)) {}

    static inline RoutineRun* current = nullptr;

    bool HasEnded() const { return !owner; }
    bool IsOwnedBy(const Component& component) const { return owner == &component; }

    // Leaves the coroutine frame alone, since the routine may be ending itself while it still
    // executes in it.
    void End() {
        owner = nullptr;
        Expire();
    }

    void Resume() {
        // A routine may start another in the middle of its own step, so the outer run is put back
        // afterwards.
        RoutineRun* const interrupted = std::exchange(current, this);
        next.resume();
        current = interrupted;
        if (routine.frame.done()) End();
    }

    void Suspend(std::coroutine_handle<> waiting, Wait newWait) {
        next = waiting;
        wait = std::move(newWait);
        suspendedInFrame = Time::Frame();
        dueTime = wait.seconds + (wait.kind == Wait::eKind::seconds ? Time::Now() : Time::UnscaledNow());
    }

    bool WaitsForEndOfFrame() const { return wait.kind == Wait::eKind::endOfFrame; }

    bool IsDue() const {
        const int framesWaited = Time::Frame() - suspendedInFrame;
        // A wait never ends in the frame it began: `Seconds(0)` begun in frame 10 is first due in
        // frame 11.
        if (framesWaited == 0) return false;
        switch (wait.kind) {
            case Wait::eKind::frames: return framesWaited >= wait.frames;
            case Wait::eKind::seconds: return Time::Now() >= dueTime;
            case Wait::eKind::realSeconds: return Time::UnscaledNow() >= dueTime;
            case Wait::eKind::condition: return wait.condition();
            case Wait::eKind::endOfFrame: break;
        }
        return false;
    }

private:
    const Component* owner;
    std::coroutine_handle<> next;
    Routine routine;
    Wait wait;
    int suspendedInFrame = 0;
    float dueTime = 0;
};

namespace {

// In the order of their starts. Ended ones are dropped between passes, when none of them can be executing.
auto& runs = *new std::vector<std::unique_ptr<RoutineRun>>;

void ResumeThose(bool (RoutineRun::*isReady)() const) {
    // A run may start others, which wait for the next pass and move the vector.
    for (size_t i = 0, count = runs.size(); i < count; ++i) {  // NOLINT(modernize-loop-convert)
        RoutineRun& run = *runs[i];
        if (!run.HasEnded() && (run.*isReady)()) run.Resume();
    }
    std::erase_if(runs, [](const auto& run) { return run->HasEnded(); });
}

}  // namespace

void Wait::await_suspend(std::coroutine_handle<> waiting) {
    RoutineRun::current->Suspend(waiting, std::move(*this));
}

std::coroutine_handle<> Routine::promise_type::ReturnToCaller::await_suspend(
    std::coroutine_handle<promise_type> ended) const noexcept {
    const std::coroutine_handle<> caller = ended.promise().caller;
    // An awaited routine hands over to the one awaiting it. The outermost has no caller, and a
    // stopped run must go no further, so both return to `Resume`.
    return caller && !RoutineRun::current->HasEnded() ? caller : std::noop_coroutine();
}

void RoutineHandle::Stop() {
    if (run) run->End();
}

RoutineHandle Routines::Start(Component& owner, Routine routine) {
    if (!owner.object().IsActive()) {
        Log::Warning("A routine cannot start on the inactive object {}", owner.object().Path());
        return {};
    }
    RoutineRun& run = *runs.emplace_back(std::make_unique<RoutineRun>(owner, std::move(routine)));
    run.Resume();
    return RoutineHandle(run);
}

void Routines::StopAllOf(const Component& owner) {
    for (const auto& run : runs) {
        if (run->IsOwnedBy(owner)) run->End();
    }
}

void Routines::ResumeDue() {
    ResumeThose(&RoutineRun::IsDue);
}
void Routines::ResumeAtEndOfFrame() {
    ResumeThose(&RoutineRun::WaitsForEndOfFrame);
}

}  // namespace dovrask
