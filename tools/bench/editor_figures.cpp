#include <fstream>

#include "bench/figures.h"
#include "editor/editor_controller.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "world/terrain/terrain_height.h"

namespace dovrask {
namespace {

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

/// The editor's preview built anew, as a choice in its terrain window does it: a location, a lie of the land and a
/// climate in turn, each rebuild with the frame that finishes it. Memory is measured over twenty in a row.
FIGURE(editor_terrain_rebuild_ms) {
    Engine::Start("editor");
    for (int frame = 0; frame < 30; ++frame) Engine::Step(1.0f / 60);
    EditorController& editor = *EditorController::Instance();
    int turn = 0;
    const auto rebuild = [&] {
        ++turn;
        editor.SetLocationID(1 + turn % 12);
        editor.SetTerrainHeightType(eTerrainH{turn % 11});
        Engine::Step(1.0f / 60);
    };
    for (int warm = 0; warm < 12; ++warm) rebuild();  // every location read once, as a player's first look does
    const double before = ResidentMiB();
    for (int twenty = 0; twenty < 20; ++twenty) rebuild();
    state.counters["editor_rebuild_memory_growth_mib"] = ResidentMiB() - before;
    for (auto _ : state) rebuild();
    Engine::Stop();
}

}  // namespace
}  // namespace dovrask
