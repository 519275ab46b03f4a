#pragma once

#include <benchmark/benchmark.h>

// A benchmark's name is the name of its figure, and its mean real time in milliseconds the value, unless a counter of
// that name gives it. Its counters are further figures. Each runs in a process of its own, with the game's types
// registered and its assets mounted.

/// FIGURE(casts_ms) { set-up; for (auto _ : state) work; }
#define FIGURE(name)                                               \
    static void name(benchmark::State& state);                     \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    static void name(benchmark::State& state)

/// GAME_FIGURE(mission_frame_ms) { for (auto _ : state) a whole run, which sets state.counters; }
#define GAME_FIGURE(name)                                                         \
    static void name(benchmark::State& state);                                    \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1); \
    static void name(benchmark::State& state)

namespace dovrask {

/// How often the heap has been asked for memory since the program started.
size_t AllocationCount();

/// Starts the game in this process, and writes to the pipe once the menu's first frame is drawn.
int SignalMenuShown(int pipe);

}  // namespace dovrask
