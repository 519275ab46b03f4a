// Prints one "name value unit" line a figure. An argument is a pattern that chooses among them. Each figure runs in a
// process of its own; with --here first, they run in this one, one after another, for a profiler to follow.

#include <atomic>
#include <sstream>

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/types.h"
#include "bench/figures.h"
#include "engine/core/strings.h"
#include "engine/engine.h"

namespace {

// Atomic because any thread may allocate, and initialised at compile time, so operator new can
// count even while other statics are being constructed.
std::atomic<size_t> allocations = 0;

std::string_view Unit(std::string_view figure) {
    if (figure.ends_with("_ms")) return "ms";
    if (figure.ends_with("_mib")) return "MiB";
    return "count";
}

// Prints a run's real time under the figure's own name, unless a counter has that name and so
// supplies the value; every counter then gets a line of its own.
class FigureReporter : public benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The bare function name, without suffixes such as "/real_time" that the listed names
            // carry; otherwise no counter could match it.
            const std::string& figure = run.run_name.function_name;
            if (!run.counters.contains(figure)) fmt::print("{} {:.3f} ms\n", figure, run.GetAdjustedRealTime());
            for (const auto& [name, counter] : run.counters) {
                fmt::print("{} {:g} {}\n", name, counter.value, Unit(name));
            }
        }
    }
};

// Works only while listing is switched on: the library then writes the matching names to the
// reporter's stream, one a line, and runs nothing.
std::string ListFigures(const std::string& pattern) {
    std::ostringstream names;
    FigureReporter lister;
    lister.SetOutputStream(&names);
    benchmark::RunSpecifiedBenchmarks(&lister, pattern);
    return names.str();
}

// The library keeps its flags in global state, so a second call with false undoes the first. It
// edits the count and array that it is given, hence the local ones.
void SetListing(char* program, bool listing) {
    std::string flag = fmt::format("--benchmark_list_tests={}", listing);
    char* arguments[] = {program, flag.data()};
    int count = std::size(arguments);
    benchmark::Initialize(&count, arguments);
}

void Measure(std::string_view name) {
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter, fmt::format("^{}$", name));
}

bool MeasureInChild(std::string_view name) {
    if (fork() == 0) {
        Measure(name);
        dovrask::Engine::Stop();
        // The child must end here, or it would return into main's loop and run the remaining
        // figures too.
        std::exit(EXIT_SUCCESS);
    }
    int status = 0;
    wait(&status);
    // Zero means a normal exit with code 0; a failure code or a death by signal both give
    // something else.
    return status == 0;
}

}  // namespace

size_t dovrask::AllocationCount() {
    return allocations;
}

// The default array form calls this one, so arrays count as well; direct calls to malloc do not.
[[gnu::noinline]] void* operator new(size_t size) {
    ++allocations;
    return std::malloc(size);
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

int main(int count, char** arguments) {
    using namespace dovrask;
    if (count == 3 && std::string_view(arguments[1]) == "--launch") return SignalMenuShown(std::stoi(arguments[2]));
    const bool here = count > 1 && std::string_view(arguments[1]) == "--here";
    if (here) {
        // Drops the flag but keeps the program's name in front: {bench, --here, casts} becomes
        // {bench, casts}.
        arguments[1] = arguments[0];
        --count;
        ++arguments;
    }
    // Done once before any fork, so that each child inherits the registered types and mounted
    // assets.
    RegisterAllTypes();
    Engine::MountAssets();
    Engine::MountFixtures();

    SetListing(arguments[0], true);
    const std::string names = ListFigures(count > 1 ? arguments[1] : ".");
    SetListing(arguments[0], false);

    bool allRan = true;
    for (const std::string_view name : Split(Trim(names), '\n')) {
        if (here) {
            Measure(name);
        } else {
            // A failed figure spoils the exit code, but the ones after it still run.
            allRan &= MeasureInChild(name);
        }
    }
    if (here) Engine::Stop();
    return allRan ? EXIT_SUCCESS : EXIT_FAILURE;
}
