#pragma once

#include <span>

#include "engine/scene/object.h"

namespace dovrask {

class Hull;
class TrackVehicleBoat;

/// A ship that keeps its station in its side's formation, or a boat that goes its own way.
class Ship final : public Component {
public:
    static void Describe(TypeBuilder<Ship>& type);

    float GetSpeed() const;
    Hull* GetHull() const { return hull; }
    void InitTrack(std::vector<Vec3> waypoints, float newMoveSpeed, float newTurnSpeed);

    bool boat = false;  // sails with its own TrackVehicleBoat, outside the formation

private:
    void WhenStarted() override;
    void Update() override;

    float moveSpeed = 0;
    float turnSpeed = 0;
    Ref<Hull> hull;
    Ref<TrackVehicleBoat> boatV;
    std::vector<Vec3> track;
    size_t nodeIdx = 0;
};

/// One side's fleet. Each ship gets a station, and a copy of the course at a speed that keeps the formation in shape.
class ShipFormation final : public Component {
public:
    static void Describe(TypeBuilder<ShipFormation>& type);

    static void Register(Ship& ship);
    static float GetTrackLength(std::span<const Vec3> loop);
    /// The loop with each corner moved inwards by as much as the station lies to the right of the first leg.
    static std::vector<Vec3> GetOffsetedTrackNodesPos(std::span<const Vec3> loop, const Vec3& station);

    std::span<const Ref<Object>> Stations() const { return pos; }

private:
    void TakeTrack(bool enemy);
    void Assign(Ship& ship);

    static inline Ref<ShipFormation> instanceFriend;
    static inline Ref<ShipFormation> instanceEnemy;

    float moveSpeed = 20;
    float turnSpeed = 3;
    std::vector<Ref<Object>> pos;  // the stations
    size_t shipsNum = 0;
    std::vector<Vec3> trackPos;
};

}  // namespace dovrask
