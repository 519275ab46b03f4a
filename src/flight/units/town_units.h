#pragma once

#include "engine/scene/object.h"
#include "foundation/kinds.h"

namespace dovrask {

enum class eNation;
class AudioSource;
class Track;

/// Stands in a town or base for a unit whose nation and side only the mission can tell.
class UnitPlaceholder : public Component {
public:
    static void Describe(TypeBuilder<UnitPlaceholder>& type);

    eqType type = eqType::truck;
    Ref<Track> track;         // for the unit to patrol
    bool addFactory = false;  // the unit counts among the town's objectives

protected:
    Object* CreateUnit(eNation nation, eParty party) const;
};

class TownVehicle final : public UnitPlaceholder {
public:
    static void Describe(TypeBuilder<TownVehicle>& type);

private:
    void WhenStarted() override;
    Routine Replace();

    bool spawnAtNightOnly = false;
};

/// Outside a mission it stays, unseen, as the parent of its unit.
class BaseVehicle final : public UnitPlaceholder {
public:
    static void Describe(TypeBuilder<BaseVehicle>& type);

private:
    void WhenEnabled() override { Run(Replace()); }
    Routine Replace();

    bool initialized = false;
};

/// Marks a structure as one of a town's objectives, and counts those for the mission.
class Factory final : public Component {
public:
    static inline int count = 0;  // still standing
    static inline int max = 0;

private:
    void WhenStarted() override { Run(Enlist()); }
    void WhenDestroyed() override;
    Routine Enlist();

    static inline Ref<Object> census;  // lives as long as the scene that the counters describe
    bool counted = false;
};

/// A searchlight that wanders about the sky.
class SpotlightTurret final : public Component {
public:
    static void Describe(TypeBuilder<SpotlightTurret>& type);

private:
    void WhenStarted() override;
    void Update() override;

    Ref<Object> turret;
    Ref<Object> barrel;
    float bearing = 0;
    float elevation = 0;
    float speedX = 0;  // degrees a second of elevation
    float speedY = 0;  // and of bearing
    float dir = 1;
    float time = 0;  // when the rates change
};

/// Keeps its object's audio source at the battle volume.
class TownSiren final : public Component {
    void WhenStarted() override;
    void Update() override;

    Ref<AudioSource> audios;
};

/// A marker for whoever lays out a location, which the game never shows.
class MapIcon final : public Component {
    void WhenCreated() override { object().Destroy(); }
};

}  // namespace dovrask
