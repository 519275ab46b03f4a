/*
 * Runs coroutines on a staged Probe and reads their progress from one shared counter. The routines
 * add 1, 10 or 100, so the sum tells which parts have run. Step moves the game on by frames, and
 * the waits end during those steps.
 */
#include "engine/probe.h"

namespace dovrask {
namespace {

struct RoutineTest : ProbeTest {
    // The time scale is global, and some cases set it to 0, which would stop game time for later
    // tests.
    ~RoutineTest() override { Time::SetScale(1); }

    Routine Count(Wait (*wait)()) {
        while (true) {
            ++count;
            co_await wait();
        }
    }

    // Run goes straight on to the first wait, so without a frame's delay the deed would use
    // running before Run's result had been stored there.
    Routine Do(void (*deed)(RoutineTest&)) {
        co_await NextFrame();
        deed(*this);
        ++count;
    }

    Routine DoThenGoOn(void (*deed)(RoutineTest&)) {
        co_await Do(deed);
        co_await NextFrame();
        count += 100;
    }

    Routine Follow(RoutineHandle other) {
        co_await other;
        count += 10;
    }

    Probe* owner = Stage("[{name: Owner, Probe: }]").Get<Probe>();
    RoutineHandle running;
    int count = 0;
};

TEST_F(RoutineTest, WaitsAreExactAndOnlyGameTimeStopsWhilePaused) {
    const struct {
        Wait (*wait)();
        float scale;
        int rounds;
    } cases[] = {
        {[] { return Frames(3); }, 1, 21},
        {[] { return Frames(3); }, 0, 21},
        {[] { return Seconds(0.49f); }, 1, 3},
        {[] { return Seconds(0.49f); }, 0, 1},
        {[] { return RealSeconds(0.49f); }, 0, 3},
        {[] { return Seconds(0); }, 1, 61},
        {EndOfFrame, 0, 61},
    };
    for (const auto& [wait, scale, rounds] : cases) {
        // Frames(3) ends 20 times in 60 steps, and the count made before the first wait brings it
        // to 21.
        count = 0;
        Time::SetScale(scale);
        running = owner->Run(Count(wait));
        EXPECT_EQ(count, 1);
        Step(60);
        // Left running, it would go on adding to the next case's count.
        running.Stop();
        EXPECT_EQ(count, rounds);
    }
}

TEST_F(RoutineTest, ItSurvivesADisabledComponentButNotAHiddenObject) {
    owner->Run(Count(NextFrame));
    owner->SetEnabled(false);
    Step();
    owner->object().SetActive(false);
    owner->object().SetActive(true);
    Step(5);
    EXPECT_EQ(count, 2);
}

TEST_F(RoutineTest, OneThatEndsItselfOrItsOwnerGoesNoFurtherThanItsNextWait) {
    void (*const deeds[])(RoutineTest&) = {
        [](RoutineTest& test) { test.running.Stop(); },
        [](RoutineTest& test) { test.owner->object().SetActive(false); },
        [](RoutineTest& test) { test.owner->object().Destroy(); },
        [](RoutineTest& test) { test.owner->Remove(); },
    };
    for (const auto deed : deeds) {
        count = 0;
        // The deeds can destroy or remove the owner, so each gets a new one.
        owner = Stage("[{name: Owner, Probe: }]").Get<Probe>();
        running = owner->Run(DoThenGoOn(deed));
        Step(4);
        EXPECT_EQ(count, 1);
        EXPECT_FALSE(running.IsRunning());
    }
}

TEST_F(RoutineTest, OneCanWaitForAnother) {
    owner->Run(Follow(owner->Run(DoThenGoOn([](RoutineTest&) {}))));
    Step();
    EXPECT_EQ(count, 1);
    // This one step adds 100 and then wakes the follower for its 10.
    Step();
    EXPECT_EQ(count, 111);
}

}  // namespace
}  // namespace dovrask
