#pragma once

#include <coroutine>
#include <functional>
#include <utility>

#include "engine/scene/ref.h"

namespace dovrask {

class Component;
class RoutineRun;

/// What a routine can `co_await`, besides another routine and a `RoutineHandle`.
struct Wait {
    enum class eKind { frames, seconds, realSeconds, endOfFrame, condition };

    eKind kind = eKind::frames;
    int frames = 0;
    float seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const { return kind == eKind::frames ? frames <= 0 : condition && condition(); }
    void await_suspend(std::coroutine_handle<> waiting);
    void await_resume() const {}
};

/// Exactly so many frames, also while the game is paused.
inline Wait Frames(int count) {
    return {.frames = count};
}
inline Wait NextFrame() {
    return Frames(1);
}
/// Game time; at least one frame.
inline Wait Seconds(float seconds) {
    return {.kind = Wait::eKind::seconds, .seconds = seconds};
}
inline Wait RealSeconds(float seconds) {
    return {.kind = Wait::eKind::realSeconds, .seconds = seconds};
}
/// Until this frame has been drawn.
inline Wait EndOfFrame() {
    return {.kind = Wait::eKind::endOfFrame};
}
/// No wait at all if the condition holds already; otherwise it is asked once a frame. The condition may capture only
/// `this`, pointers and references: g++ 12 destroys the captures of a lambda in a `co_await` twice.
template <class Condition>
Wait Until(Condition condition) {
    static_assert(std::is_trivially_destructible_v<Condition>);
    return {.kind = Wait::eKind::condition, .condition = condition};
}

/// A function that waits. It does nothing until a component runs it or another routine awaits it. Take parameters by
/// value, and never make a capturing lambda a routine.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> ended) const noexcept;
        };

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        ReturnToCaller final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() const { throw; }

        std::coroutine_handle<> caller;
    };

    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
    ~Routine() {
        if (frame) frame.destroy();
    }

    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) const {
        frame.promise().caller = caller;
        return frame;
    }
    void await_resume() const {}

private:
    friend RoutineRun;
    explicit Routine(std::coroutine_handle<promise_type> frame) : frame(frame) {}

    std::coroutine_handle<promise_type> frame;
};

/// A routine that a component has set running. Awaiting it waits until it has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Ref<RoutineRun> run) : run(run) {}

    bool IsRunning() const { return run; }
    /// A routine that stops itself goes on to its next wait, and no further.
    void Stop();

    Wait operator co_await() const {
        return Until([run = run] { return !run; });
    }

private:
    Ref<RoutineRun> run;
};

/// The engine's side of routines; the game goes through `Component`.
class Routines {
public:
    static RoutineHandle Start(Component& owner, Routine routine);
    static void StopAllOf(const Component& owner);
    static void ResumeDue();
    static void ResumeAtEndOfFrame();
};

}  // namespace dovrask
