/*
 * Times the building of one heavy location and the drawing of it from a fixed camera. Both figures
 * share the routine that places the location and steps the engine until 20 frames have passed. The
 * first repeats that along with the clearing of the scene, while the second builds once and times
 * only the drawing.
 */
#include "bench/figures.h"
#include "campaigns/templates.h"
#include "engine/engine.h"
#include "engine/platform/offscreen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "missions/generation/mission_generator.h"
#include "world/sky/weather.h"
#include "world/terrain/terrain_height.h"

namespace dovrask {
namespace {

/// The river bend with mountains, woods, a road, a bridge and a town of 5 x 5.
void BuildHeaviestLocation() {
    MissionGenerator::Current().hType = eTerrainH::mountains;
    Templates::Place("MISSIONS/LOCATION_11");
    for (int frame = 0; frame < 20; ++frame) Engine::Step(1.0f / 60);
}

FIGURE(location_build_ms) {
    // The current mission points into this object, so the clean-up below spares it while it
    // destroys every other root.
    Object& orders = *Templates::Place("FactoryRaid");
    MissionGenerator::Current().missionT = orders.Get<MissionTemplate>();
    const auto build = [&] {
        BuildHeaviestLocation();
        for (Object* root : Scene::Roots()) {
            if (root != &orders) root->Destroy();
        }
        // Clean-up and this step are timed too, so one iteration covers 21 engine steps.
        Engine::Step(1.0f / 60);
    };
    build();  // reads the templates and models, which happens once in a run
    for (auto _ : state) build();
    Engine::Stop();
}

FIGURE(world_draw_ms) {
    Offscreen canvas;
    MissionGenerator::Current().weather = eWeather::noon;
    Templates::Place("World/Environment");
    Object& eye = Object::Create("Eye");
    eye.transform().SetPosition({0, 320, -2000});
    eye.transform().SetAngles({8, 0, 0});
    eye.Add<Camera>().farPlane = 14000;
    BuildHeaviestLocation();
    // One frame is drawn before counting starts, which keeps the allocations of the first draw out
    // of the figure.
    canvas.DrawFrame();

    const size_t allocations = AllocationCount();
    for (auto _ : state) {
        canvas.DrawFrame();
        Graphics::Finish();
    }
    // Allocations are summed over all timed frames, whereas triangles and draw calls describe the
    // last frame alone.
    state.counters["world_draw_allocations"] = static_cast<double>(AllocationCount() - allocations);
    state.counters["world_triangles"] = Graphics::LastFrame().triangles;
    state.counters["world_draw_calls"] = Graphics::LastFrame().drawCalls;
    Engine::Stop();
}

}  // namespace

}  // namespace dovrask
