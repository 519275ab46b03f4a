/*
 * Times three kinds of steady frame: stepping 2000 moving objects, casting among moving boxes
 * above a mesh ground, and drawing a full-screen pass. Each figure builds its scene, then hands
 * one frame as a lambda to a shared routine that warms it up, times it, counts its allocations and
 * stops the engine. Set-up must therefore be finished before that call, and nothing after it can
 * rely on the engine.
 */
#include "bench/figures.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/offscreen.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"

namespace dovrask {
namespace {

// Turns and advances in proportion to the frame's time, so a mover's transform changes in every
// step.
class Circling final : public Component {
    void Update() override {
        transform().Rotate({0, 20 * Time::Delta(), 0});
        transform().Move(transform().Forward() * 100.0f * Time::Delta());
    }
};

// Heights run from 100 to 700, while x and z stay within 2000 of the origin.
Vec3 SomewhereInTheSky() {
    return Random::InsideUnitSphere() * Vec3(2000, 300, 2000) + 400.0f * kUp;
}

Object& AddMover() {
    RegisterTypes<Circling>();
    Object& mover = Object::Create("Mover");
    mover.transform().SetPosition(SomewhereInTheSky());
    mover.Add<Circling>();
    return mover;
}

// With 100 cells a side this makes 101 x 101 corners, 80 apart from -4000 to 4000, and 20000
// triangles.
MeshPtr Hills(std::uint32_t cells) {
    MeshData hills{.slots = {{}}};
    const std::uint32_t row = cells + 1;
    for (std::uint32_t i = 0; i < row * row; ++i) {
        const Vec2 at = (Vec2(i % row, i / row) / static_cast<float>(cells) - 0.5f) * 8000.0f;
        hills.positions.emplace_back(at.x, Random::Range(0.0f, 150.0f), at.y);
        // Corners in the last column or row start no cell: the indices below would wrap into the
        // next row or run past the last corner.
        if (i % row == cells || i / row == cells) continue;
        for (const std::uint32_t corner : {i, i + row, i + 1, i + 1, i + row, i + row + 1})
            hills.slots[0].push_back(corner);
    }
    return Mesh::Create(std::move(hills));
}

template <class Frame>
void MeasureSteadyFrames(benchmark::State& state, const char* allocationsFigure, Frame frame) {
    for (int warmUp = 0; warmUp < 3; ++warmUp) frame();
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = AllocationCount();
        frame();
        allocations += AllocationCount() - before;
    }
    // This is the sum over all timed frames, not a mean, so a single allocation in one frame still
    // shows.
    state.counters[allocationsFigure] = static_cast<double>(allocations);
    Engine::Stop();
}

FIGURE(moving_objects_ms) {
    for (int i = 0; i < 2000; ++i) AddMover();
    MeasureSteadyFrames(state, "moving_objects_allocations", [] { Engine::Step(1.0f / 60); });
}

FIGURE(casts_ms) {
    for (int i = 0; i < 256; ++i) AddMover().Add<BoxCollider>().SetShape({}, {12, 4, 10});
    Object::Create("Ground").Add<MeshCollider>().SetMesh(Hills(100));
    std::array<Ray, 128> shots;
    for (Ray& shot : shots) shot = {SomewhereInTheSky(), Random::OnUnitSphere()};

    MeasureSteadyFrames(state, "casts_allocations", [&] {
        Engine::Step(1.0f / 60);
        // Even entries are cast as rays and odd ones as spheres, 64 of each a frame, and the same
        // shots every time.
        for (size_t i = 0; i < shots.size(); i += 2) {
            benchmark::DoNotOptimize(Physics::Raycast(shots[i], 1000, LayerMask::All()));
            benchmark::DoNotOptimize(Physics::SphereCast(shots[i + 1], 3, 25, LayerMask::All()));
        }
    });
}

FIGURE(fullscreen_pass_ms) {
    Offscreen canvas;
    Engine::Start("FullScreenPass");
    MeasureSteadyFrames(state, "fullscreen_pass_allocations", [&] {
        canvas.DrawFrame();
        Graphics::Finish();
    });
}

}  // namespace
}  // namespace dovrask
