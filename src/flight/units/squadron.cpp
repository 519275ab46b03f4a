/*
 * Sends out units in waves and in formation, from where the squadron stands or from a marked spawn
 * area. StartSquadron resets the counts, moves the squadron and starts one routine, which deploys
 * the first wave after a few seconds and a later one when no unit of the last is left. The
 * counters must stay in step while a wave is going out, since GetCount works out from them how
 * many units are still to come.
 */
#include "flight/units/squadron.h"

#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "flight/sound/radio.h"
#include "world/location/mission_scenery.h"

namespace dovrask {
namespace {

constexpr int kSlots = 9;
constexpr std::array<std::array<Vec2, kSlots>, 4> aFormation{{
    {{{0, 0}, {1, 0}, {-1, 0}, {2, 0}, {-2, 0}, {3, 0}, {-3, 0}, {4, 0}, {-4, 0}}},
    {{{0, 0}, {0, -1}, {0, -2}, {0, -3}, {0, -4}, {0, -5}, {0, -6}, {0, -7}, {0, -8}}},
    {{{0, 0}, {1, -1}, {-1, -1}, {2, -2}, {-2, -2}, {3, -3}, {-3, -3}, {4, -4}, {-4, -4}}},
    {{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {-1, 0}, {-1, 1}, {0, 2}, {1, 2}, {-1, 2}}},
}};

}  // namespace

Vec2 FormationSlot(eFormation formation, int index) {
    const int listed = std::min(index, kSlots - 1);
    // Beyond the nine listed places the last one is shifted: index 10 is place 8 moved by 2 * (10
    // - 8) = 4.
    return aFormation.at(ToInt(formation))[listed] + Vec2(2 * static_cast<float>(index - listed));
}

void SpawnArea::Describe(TypeBuilder<SpawnArea>& type) {
    type.Field("type", &SpawnArea::type);
}

void SpawnArea::Add(SpawnArea& area) {
    // A slot is free when its reference is null. With all 16 taken, the new area is left out.
    const auto free = std::ranges::find_if(areas, [](const SpawnArea* taken) { return !taken; });
    if (free != areas.end()) *free = area;
}

SpawnArea* SpawnArea::Get(eSpawnArea kind) {
    std::vector<SpawnArea*> fitting;
    for (SpawnArea* area : areas) {
        if (area && area->type == kind) fitting.push_back(area);
    }
    return fitting.empty() ? nullptr : Random::Pick(fitting);
}

void Squadron::Describe(TypeBuilder<Squadron>& type) {
    type.Field("ID", &Squadron::ID)
        .Field("party", &Squadron::party)
        .Field("unitTemplate", &Squadron::unitTemplate)
        .Field("numInWaveStart", &Squadron::numInWaveStart)
        .Field("wavesStart", &Squadron::wavesStart)
        .Field("formation", &Squadron::formation)
        .Field("spread", &Squadron::spread)
        .Field("randomXY", &Squadron::randomXY)
        .Field("randomR", &Squadron::randomR)
        .Field("spawnInArea", &Squadron::spawnInArea)
        .Field("onRoad", &Squadron::onRoad)
        .Field("isObjective", &Squadron::isObjective)
        .Field("radioMsg", &Squadron::radioMsg)
        .Field("ace", &Squadron::ace)
        .Method("StartSquadron", &Squadron::StartSquadron);
}

void Squadron::Refresh() {
    planes.clear();
    deployed = 0;
    numInWave = numInWaveStart;
    waves = wavesStart;
}

int Squadron::GetFlyingCount() const {
    return static_cast<int>(std::ranges::count_if(planes, [](const Object* unit) { return unit != nullptr; }));
}

void Squadron::StartSquadron() {
    Refresh();
    if (auto* marker = object().Get<Renderer>()) marker->SetEnabled(false);
    MoveToSpawnArea();
    // Without this, a second start would leave two routines sending waves from the same counts.
    startSquadron.Stop();
    startSquadron = Run(SendWaves());
}

void Squadron::MoveToSpawnArea() {
    const SpawnArea* area = SpawnArea::Get(spawnInArea);
    if (!area) return;
    // The squadron starts 200 short of the area along its own heading, and keeps its own height.
    const Vec3 spot = area->transform().Position() - transform().Forward() * 200.0f;
    transform().SetPosition({spot.x, transform().Position().y, spot.z});
}

Routine Squadron::SendWaves() {
    co_await Seconds(Random::Range(2.0f, 4.0f));
    co_await DeployWave();
    while (waves > 0) {
        co_await Seconds(3);
        // The loop ends through DeployWave, which lowers `waves`, so after the last wave nothing
        // waits for its units to be lost.
        if (GetFlyingCount() > 0) continue;

        co_await Seconds(3);
        if (radioMsg != eRadio::none) Radio::Message(radioMsg);
        co_await DeployWave();
        co_await Seconds(10);
    }
}

Routine Squadron::DeployWave() {
    if (waves <= 0) co_return;
    if (!unitTemplate) {
        Log::Warning("Squadron {} has no unit to send", ID);
        // This ends the loop in SendWaves, and takes the units that cannot come out of GetCount.
        waves = 0;
        co_return;
    }
    if (numInWave > kSlots && !MissionScenery::customMission()) Log::Error("numInWave {} too big", numInWave);

    planes.clear();
    for (deployed = 0; deployed < numInWave;) {
        planes.emplace_back(Deploy(deployed++));
        co_await Seconds(Random::Range(0.02f, 0.1f));
    }
    // Both change without a wait between them, so GetCount stays the same. With two waves of 3,
    // the first just sent out and all alive, it is 3 + 6 - 3 before and 3 + 3 - 0 after.
    --waves;
    deployed = 0;
}

Object& Squadron::Deploy(int index) const {
    const Vec2 slot = FormationSlot(formation, index);
    // With the default spread, slot (1, -1) lies 40 to the right and 60 behind.
    const Vec3 place = Vec3(slot.x, Random::Range(-1.0f, 1.0f), slot.y) * spread;
    Object& unit =
        unitTemplate->CopyAt(transform().Position() + transform().DirectionToWorld(place), transform().Rotation());

    unit.Send("SetParty", party);
    unit.Send("SetObjective", isObjective);
    if (ace) unit.Send("SetAce");
    // A squadron that is not on a road parks its road vehicles where they stand.
    if (!onRoad) unit.Offer("DestroyRoadVechicle");

    if (randomXY) {
        unit.transform().Move(kRight * spread.x * Random::Range(-0.7f, 0.7f));
        unit.transform().Move(kForward * spread.z * Random::Range(-0.7f, 0.7f));
    }
    // Turns by 0 to 350 degrees in steps of ten, and must come before the heading is read below.
    if (randomR) unit.transform().Rotate({0, 10 * Random::Range(0, 36), 0});
    // A plane takes its attitude from its own heading, whichever way it was put down.
    unit.Offer("SetHeading", unit.transform().Angles().y);
    return unit;
}

}  // namespace dovrask
