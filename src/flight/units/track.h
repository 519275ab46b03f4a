#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// A closed loop of waypoints.
class WaypointLoop : public Component {
public:
    static void Describe(TypeBuilder<WaypointLoop>& type);

    /// None if all are out of reach.
    Object* FindNearestNode(const Vec3& position) const;
    /// None for what is not a waypoint of this loop.
    Object* GetNextNode(const Object* node) const;

    std::vector<Ref<Object>> point;

protected:
    explicit WaypointLoop(float reach) : reach(reach) {}

private:
    void WhenStarted() override { SetActive(point, false); }

    float reach;
};

/// The round of a vehicle that patrols a town or a base.
class Track final : public WaypointLoop {
public:
    static void Describe(TypeBuilder<Track>& type);

    Track() : WaypointLoop(1000) {}
};

/// The course of one side's ships or, with neither flag, of the boats.
class TrackBoat final : public WaypointLoop {
public:
    static void Describe(TypeBuilder<TrackBoat>& type);

    TrackBoat() : WaypointLoop(9000) {}

    bool ourShip = false;
    bool enemyShip = false;
};

/// Turns towards a point, the harder the further it lies abeam, and makes way for one frame.
void SailTowards(Transform& vessel, const Vec3& point, float turnSpeed, float moveSpeed);

/// Drives round a `Track`; by default the scene's first.
class TrackVehicle final : public Component {
public:
    static void Describe(TypeBuilder<TrackVehicle>& type);

    Ref<Track> track;

private:
    void WhenStarted() override;
    void Update() override;

    float speed = 10;
    float turnSpeed = 90;
    Ref<Object> node;
};

/// Sails round the boats' `TrackBoat`, a little to one side of it.
class TrackVehicleBoat final : public Component {
public:
    static void Describe(TypeBuilder<TrackVehicleBoat>& type);

    float GetSpeed() const { return moveSpeed; }

private:
    void WhenStarted() override;
    void Update() override;

    float moveSpeed = 10;
    float turnSpeed = 90;
    Ref<TrackBoat> track;
    Ref<Object> node;
    Vec3 offset;
};

}  // namespace dovrask
