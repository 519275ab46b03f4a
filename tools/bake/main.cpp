/*
 * Runs one bake command, chosen by the first word on the command line, and reports through its
 * exit code: 0 for success, 1 if an error was logged on the way, and 2 with a list of usages if
 * nothing matched.
 */
#include <span>

#include "bake/land/bake_land.h"
#include "bake/planes/bake_plane.h"
#include "bake/shapes/bake_model.h"
#include "engine/core/log.h"

namespace dovrask {
namespace {

struct Command {
    std::string_view name;
    std::string_view usage;
    // The least number that will do. Sheets pass whatever follows on as further sources.
    size_t arguments;
    void (*run)(std::span<const std::filesystem::path>);
};

constexpr Command kCommands[] = {
    {"model", "<library.yaml> <source.yaml> <model.glb>", 3, [](auto a) { BakeModel(a[0], a[1], a[2]); }},
    {"height-map", "<source.yaml> <map.png>", 2, [](auto a) { BakeHeightMap(a[0], a[1]); }},
    {"pattern", "<source.yaml> <picture.png>", 2, [](auto a) { BakePattern(a[0], a[1]); }},
    {"plane", "<assets folder> <source.yaml> <baked folder>", 3, [](auto a) { BakePlane(a[0], a[1], a[2]); }},
    {"plane-sheet", "<assets folder> <baked folder> <sheet.png> <source.yaml>...", 4,
     [](auto a) { DrawPlaneSheet(a[0], a[1], a[2], a.subspan(3)); }},
    {"livery-sheet", "<assets folder> <baked folder> <sheet.png> <source.yaml>...", 4,
     [](auto a) { DrawLiverySheet(a[0], a[1], a[2], a.subspan(3)); }},
    {"model-sheet", "<library.yaml> <sheet.png> <source.yaml>...", 3,
     [](auto a) { DrawModelSheet(a[0], a[1], a.subspan(2)); }},
};

}  // namespace
}  // namespace dovrask

int main(int count, char** words) {
    using namespace dovrask;
    bool failed = false;
    // The bakes return nothing, so errors are noticed through the log. The subscription must
    // therefore stand before a command runs.
    const Log::Subscription watch([&](eLogLevel level, std::string_view) { failed |= level == eLogLevel::error; });

    // Leaves out the program and the command. The minimum keeps the range empty, not reversed,
    // when no command was given.
    const std::vector<std::filesystem::path> arguments(words + std::min(count, 2), words + count);
    for (const Command& command : kCommands) {
        // The count is tested first, so that words[1] is read only if it is there.
        if (count < 2 || command.name != words[1] || arguments.size() < command.arguments) continue;
        command.run(arguments);
        return failed ? 1 : 0;
    }
    for (const Command& command : kCommands) fmt::print(stderr, "bake {} {}\n", command.name, command.usage);
    return 2;
}
