/*
 * Times 60 Hz engine steps of a crowded battle and reports the share of timed frames that
 * allocated. Both figures go through one routine, which starts the engine, spawns the units, runs
 * a long warm-up and then times the same frame lambda that the warm-up used. Before each step that
 * lambda brings strays back towards the centre and sets every cannon up to fire again, so the
 * fight does not thin out between the first frame and the last.
 */
#include "bench/figures.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "flight/combat/hull.h"
#include "flight/plane/plane_body.h"
#include "flight/player/plane_camera.h"
#include "flight/player/plane_steering.h"
#include "flight/weapons/cannon.h"

namespace dovrask {
namespace {

constexpr float kStep = 1.0f / 60;

Object& Spawn(std::string_view key, const Vec3& position, eParty party) {
    Object& unit = *Templates::Place(key, {.position = position});
    unit.Send("SetParty", party);
    unit.Get<Hull>()->maxHP = 10000000;
    return unit;
}

/// Every plane fires all the time, which keeps the pool of projectiles nearly full.
void Battle(benchmark::State& state, int planeCount, const char* allocationsFigure) {
    Engine::Start("battle");
    std::vector<Ref<PlaneBody>> planes;
    // Counting starts at 1, so a count of 8 spawns seven planes here: four enemies at odd i and
    // three friends.
    for (int i = 1; i < planeCount; ++i) {
        const Vec3 position = Random::InsideUnitSphere() * Vec3(500, 100, 500) + kUp * 400.0f;
        planes.emplace_back(Spawn("Range/Plane", position, i % 2 ? eParty::enemy : eParty::friend_).Get<PlaneBody>());
    }
    // The targets grow with the planes: 8 gives i from 8 to 49, which is 42 targets, and 32 gives
    // 168.
    for (int i = planeCount; i < planeCount * 200 / 32; ++i) {
        Spawn("Range/Target", Level(Random::InsideUnitSphere()) * 1500.0f, eParty::enemy);
    }

    const auto frame = [&planes] {
        if (PlaneBody* player = PlaneSteering::GetPlane()) player->transform().SetPosition(kUp * 700.0f);
        for (PlaneBody* plane : planes) {
            Transform& place = plane->transform();
            // A stray is mirrored through the centre and pulled in a little, from x = 1010 to x =
            // -909, at the same height.
            if (Length(Level(place.Position())) > 1000) place.SetPosition(place.Position() * Vec3(-0.9f, 1, -0.9f));
            plane->cannon->shotsInSeries = std::numeric_limits<int>::max();
            plane->cannon->shootDelay = 0.2f;
            plane->Shoot();
        }
        Engine::Step(kStep);
    };
    for (int warmUp = 0; warmUp < 3000; ++warmUp) frame();

    // A frame in which a pool grows may allocate; the figure is the share of frames that did.
    double allocating = 0;
    for (auto _ : state) {
        const size_t before = AllocationCount();
        frame();
        if (AllocationCount() != before) ++allocating;
    }
    state.counters[allocationsFigure] = allocating / static_cast<double>(state.iterations());
    Engine::Stop();
}

FIGURE(battle_of_8_ms) {
    Battle(state, 8, "battle_of_8_allocating_frames");
}

FIGURE(battle_of_32_ms) {
    Battle(state, 32, "battle_of_32_allocating_frames");
}

}  // namespace

}  // namespace dovrask
