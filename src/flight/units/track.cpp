/*
 * Moves vehicles and boats round closed loops of waypoints. At start a follower takes the waypoint
 * after the nearest one; each Update then steers towards it, moves ahead and switches to the next
 * when close enough. Steering and the arrival test ignore height, while the search for the nearest
 * waypoint does not.
 */
#include "flight/units/track.h"

#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"

namespace dovrask {
namespace {

/// The level direction to a point as a traveller sees it: x to the right, z ahead.
Vec3 BearingOf(const Vec3& point, const Transform& traveller) {
    // For a level traveller x is the sine of the angle off its nose: 0 dead ahead, 0.5 at 30
    // degrees to the right, 1 abeam. Callers use it directly as the strength of the turn.
    return traveller.DirectionToLocal(Normalized(Level(point - traveller.Position())));
}

void MakeWay(Transform& traveller, float turnRate, float speed) {
    traveller.Yaw(turnRate * Time::Delta());
    traveller.Move(traveller.Forward() * speed * Time::Delta());
}

}  // namespace

void WaypointLoop::Describe(TypeBuilder<WaypointLoop>& type) {
    type.Field("point", &WaypointLoop::point);
}

Object* WaypointLoop::FindNearestNode(const Vec3& position) const {
    Object* nearest = nullptr;
    // Starting from reach rules out nodes at that distance or beyond. An empty entry is given the
    // same distance, so it cannot win either.
    float least = reach;
    for (Object* node : point) {
        if (const float distance = node ? Distance(node->transform().Position(), position) : reach; distance < least) {
            nearest = node;
            least = distance;
        }
    }
    return nearest;
}

Object* WaypointLoop::GetNextNode(const Object* node) const {
    for (size_t i = 0; node && i < point.size(); ++i) {
        // The remainder closes the loop: with three points, index 2 leads back to 0. A null node
        // skips the search, so the result of FindNearestNode can be passed in unchecked.
        if (point[i] == node) return point[(i + 1) % point.size()];
    }
    return nullptr;
}

void Track::Describe(TypeBuilder<Track>& type) {
    type.Extends<WaypointLoop>();
}

void TrackBoat::Describe(TypeBuilder<TrackBoat>& type) {
    type.Extends<WaypointLoop>().Field("ourShip", &TrackBoat::ourShip).Field("enemyShip", &TrackBoat::enemyShip);
}

void SailTowards(Transform& vessel, const Vec3& point, float turnSpeed, float moveSpeed) {
    const Vec3 bearing = BearingOf(point, vessel);
    // Straight behind, the sine is close to 0 and the vessel would hardly turn. At x = 0.05 with z
    // negative the helm goes to 1 instead of 0.05, which brings it round.
    const bool deadAstern = bearing.z < 0 && std::abs(bearing.x) < 0.1f;
    const float helm = !deadAstern ? bearing.x : bearing.x >= 0 ? 1 : -1;
    MakeWay(vessel, helm * turnSpeed, moveSpeed);
}

void TrackVehicle::Describe(TypeBuilder<TrackVehicle>& type) {
    type.Field("track", &TrackVehicle::track)
        .Field("speed", &TrackVehicle::speed)
        .Field("turnSpeed", &TrackVehicle::turnSpeed);
}

void TrackVehicle::WhenStarted() {
    if (!track) track = Scene::FindFirst<Track>();
    if (!track) return Remove();
    // Node stays null if no waypoint is within reach, and Update then leaves the vehicle where it
    // is.
    node = track->GetNextNode(track->FindNearestNode(transform().Position()));
}

void TrackVehicle::Update() {
    if (!node || !track) return;
    const Vec3 point = node->transform().Position();
    // The point was read before the switch, so this frame still steers for the old waypoint and
    // the next one for the new.
    if (Length(Level(point - transform().Position())) < 7) node = track->GetNextNode(node);
    MakeWay(transform(), turnSpeed * BearingOf(point, transform()).x, speed);
}

void TrackVehicleBoat::Describe(TypeBuilder<TrackVehicleBoat>& type) {
    type.Field("track", &TrackVehicleBoat::track)
        .Field("moveSpeed", &TrackVehicleBoat::moveSpeed)
        .Field("turnSpeed", &TrackVehicleBoat::turnSpeed);
}

void TrackVehicleBoat::WhenStarted() {
    // Drawn once per boat and at most 50 long, so boats on the same loop keep to different lines.
    offset = Level(Random::OnUnitSphere()) * 50.0f;
    if (!track) {
        // Loops flagged for either side's ships are passed over; of several unflagged ones the
        // last found is taken.
        for (TrackBoat* loop : Scene::FindAll<TrackBoat>()) {
            if (!loop->ourShip && !loop->enemyShip) track = loop;
        }
    }
    if (!track) return Remove();
    node = track->GetNextNode(track->FindNearestNode(transform().Position()));
}

void TrackVehicleBoat::Update() {
    if (!node || !track) return;
    const Vec3 point = node->transform().Position() + offset;
    if (Length(Level(point - transform().Position())) < 80) node = track->GetNextNode(node);
    SailTowards(transform(), point, turnSpeed, moveSpeed);
}

}  // namespace dovrask
