#pragma once

#include <span>

#include "engine/scene/object.h"
#include "foundation/kinds.h"

namespace dovrask {

class Road;

NAMED_ENUM(eRVstate, stop, moveForward, moveBack);

/// Drives from row to row of a road's mesh, which has four vertices a row with the carriageway between the middle two.
class RoadFollower : public Component {
public:
    static void Describe(TypeBuilder<RoadFollower>& type);

    /// Parks it for good.
    void DestroyRoadVechicle();

    eRVstate state = eRVstate::moveForward;
    float speed = 10;

protected:
    /// `lane` is how far across the carriageway it drives, from its own side.
    RoadFollower(float lane, float sightDistance) : lane(lane), sightDistance(sightDistance) {}

    /// Waits for the roads to be built. With none nearby it parks.
    Routine FindRoad();
    /// Picks the nearest row, and the direction in which more of the road lies.
    void JoinRoad();
    Vec3 Waypoint() const;
    /// Goes on unless a hull is in the way. True if it moved.
    bool Drive(float distance);
    bool Advance(float distance);

    Ref<Road> road;
    int vIndex = 1;  // the first carriageway edge of the row ahead
    float dist = 0;  // left to that row
    bool repeat = false;
    bool ready = false;

private:
    std::span<const Vec3> Vertices() const;
    bool IsBlocked();
    void NextRow();

    float lane;
    float sightDistance;
    int obstacle = 0;  // frames until the next look: above zero while blocked, below while free
};

/// A lorry or tank that keeps to its side of the nearest road.
class RoadVehicle final : public RoadFollower {
public:
    static void Describe(TypeBuilder<RoadVehicle>& type);

    RoadVehicle() : RoadFollower(0.2f, 15) {}
    static void Reset() { startTime = 0; }

private:
    void WhenStarted() override { Run(SetOff()); }
    void Update() override;
    Routine SetOff();

    static inline float startTime = 0;  // each vehicle gets a second's more head start than the last
};

/// Lines its cars up on a road, and counts them for the mission.
class ConvoySetup final : public Component {
public:
    static void Describe(TypeBuilder<ConvoySetup>& type);

    static void ResetCounters() { maxCars = currentCars = 1; }

    static inline int maxCars = 1;
    static inline int currentCars = 1;

    std::span<const Ref<Object>> Cars() const { return cars; }

private:
    void WhenStarted() override;
    void SetParty(eParty side) { party = side; }
    void SetObjective(bool objective) { isObjective = objective; }
    static void Destroyed() { --currentCars; }

    std::vector<Ref<Object>> cars;
    eParty party = eParty::none;
    bool isObjective = false;
};

/// Sets a new unit down on the terrain, or a boat on the sea.
class StickToGround final : public Component {
public:
    static void Describe(TypeBuilder<StickToGround>& type);

    bool OnWater() const { return boat; }

private:
    void WhenStarted() override { Run(Settle()); }
    Routine Settle();

    bool boat = false;
};

}  // namespace dovrask
