#pragma once

#include <array>

#include "engine/scene/object.h"
#include "foundation/kinds.h"

namespace dovrask {

enum class eRadio;

NAMED_ENUM(eFormation, lineRight, lineFollow, v, square);
NAMED_ENUM(eSpawnArea, ground, road, water, waterEnemy, num);

/// A unit's place in a formation, in steps to the right and forward.
Vec2 FormationSlot(eFormation formation, int index);

/// Marks where in a location squadrons of one kind may appear.
class SpawnArea final : public Component {
public:
    static void Describe(TypeBuilder<SpawnArea>& type);

    static void Add(SpawnArea& area);
    /// Any one area of the kind, or none.
    static SpawnArea* Get(eSpawnArea kind);

    eSpawnArea type = eSpawnArea::ground;

private:
    void WhenCreated() override { Add(*this); }

    static inline std::array<Ref<SpawnArea>, 16> areas;
};

/// Sends out copies of one unit in waves, each when the last is gone.
class Squadron final : public Component {
public:
    static void Describe(TypeBuilder<Squadron>& type);

    /// Starts, or starts again, from the configured counts.
    void StartSquadron();
    void Refresh();
    /// What is left of the last wave.
    int GetFlyingCount() const;
    /// The same and all that are still to come, the rest of a wave that is being sent out included.
    int GetCount() const { return GetFlyingCount() + numInWave * waves - deployed; }

    int ID = 0;
    eParty party = eParty::enemy;
    Ref<Object> unitTemplate;
    int numInWaveStart = 3;
    int wavesStart = 1;
    int numInWave = 3;
    int waves = 1;  // still to come
    eFormation formation = eFormation::lineRight;
    Vec3 spread{40, 0, 60};  // y is the most that a unit strays up or down
    bool randomXY = false;
    bool randomR = false;
    eSpawnArea spawnInArea = eSpawnArea::num;  // `num` is where it stands
    bool onRoad = false;
    bool isObjective = false;
    eRadio radioMsg{};  // announces each wave after the first
    bool ace = false;

private:
    void MoveToSpawnArea();
    Routine SendWaves();
    Routine DeployWave();
    Object& Deploy(int index) const;

    std::vector<Ref<Object>> planes;
    int deployed = 0;  // of the wave that is being sent out, which `waves` still counts
    RoutineHandle startSquadron;
};

}  // namespace dovrask
