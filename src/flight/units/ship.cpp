/*
 * Sails ships round a closed course, those of each side in one formation. The first ship of a side
 * to register brings the formation into being, which takes its course from that side's track,
 * beginning at the node nearest to the ship. Each ship is then put on the next station and given
 * its own shifted copy of the course. From there it steers itself from node to node, while a boat
 * is left to its TrackVehicleBoat.
 */
#include "flight/units/ship.h"

#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "flight/combat/hull.h"
#include "flight/units/track.h"

namespace dovrask {

void Ship::Describe(TypeBuilder<Ship>& type) {
    type.Field("boat", &Ship::boat);
}

void Ship::WhenStarted() {
    // The hull must be found first, as Register reads the party from it. A ship without one joins
    // the friendly side.
    hull = Hull::Get(object());
    if (boat) {
        boatV = object().Get<TrackVehicleBoat>();
    } else {
        ShipFormation::Register(*this);
    }
}

float Ship::GetSpeed() const {
    return boatV ? boatV->GetSpeed() : moveSpeed;
}

void Ship::InitTrack(std::vector<Vec3> waypoints, float newMoveSpeed, float newTurnSpeed) {
    if (waypoints.size() < 2) return;
    track = std::move(waypoints);
    moveSpeed = newMoveSpeed;
    turnSpeed = newTurnSpeed;
    // The formation starts at node 0, so the first leg leads to node 1.
    nodeIdx = 1;
}

void Ship::Update() {
    if (hull && !hull->IsAlive()) return Remove();
    if (track.empty()) return;
    const Vec3 point = track[nodeIdx];
    if (Length(Level(point - transform().Position())) < 300) nodeIdx = (nodeIdx + 1) % track.size();
    SailTowards(transform(), point, turnSpeed, moveSpeed);
}

void ShipFormation::Describe(TypeBuilder<ShipFormation>& type) {
    type.Field("moveSpeed", &ShipFormation::moveSpeed)
        .Field("turnSpeed", &ShipFormation::turnSpeed)
        .Field("pos", &ShipFormation::pos);
}

void ShipFormation::Register(Ship& ship) {
    const bool enemy = ship.GetHull() && ship.GetHull()->party == eParty::enemy;
    Ref<ShipFormation>& fleet = enemy ? instanceEnemy : instanceFriend;
    if (!fleet) {
        const Object* made = Templates::Place("SHIPS/Formation", {.position = ship.transform().Position()});
        if (!made) return;
        fleet = made->Get<ShipFormation>();
        fleet->TakeTrack(enemy);
    }
    fleet->Assign(ship);
}

void ShipFormation::TakeTrack(bool enemy) {
    SetActive(pos, false);
    for (const TrackBoat* track : Scene::FindAll<TrackBoat>()) {
        if (!(enemy ? track->enemyShip : track->ourShip)) continue;
        const Object* node = track->FindNearestNode(transform().Position());
        // The number of nodes ends the walk even where the track leads back to its start.
        for (; node && trackPos.size() < track->point.size(); node = track->GetNextNode(node)) {
            trackPos.push_back(node->transform().Position());
        }
        break;
    }
    if (trackPos.size() < 2) return;
    transform().SetPosition(Level(trackPos[0]));
    transform().LookAt(Level(trackPos[1]));
}

void ShipFormation::Assign(Ship& ship) {
    if (shipsNum == pos.size()) return;
    const Transform& station = pos[shipsNum++]->transform();
    ship.transform().SetPosition(station.Position());
    ship.transform().SetRotation(station.Rotation());

    const float trackLength = GetTrackLength(trackPos);
    if (trackLength == 0) return;
    std::vector<Vec3> course = GetOffsetedTrackNodesPos(trackPos, station.Position());
    // A longer lap is sailed faster, so that all ships take the same time for it. At a `moveSpeed`
    // of 20, a lap of 9000 against the track's 10000 gives 18.
    const float pace = moveSpeed * GetTrackLength(course) / trackLength;
    ship.InitTrack(std::move(course), pace, turnSpeed);
}

float ShipFormation::GetTrackLength(std::span<const Vec3> loop) {
    float length = 0;
    for (size_t i = 0; i < loop.size(); ++i) length += Distance(loop[i], loop[(i + 1) % loop.size()]);
    return length;
}

std::vector<Vec3> ShipFormation::GetOffsetedTrackNodesPos(std::span<const Vec3> loop, const Vec3& station) {
    // The leg has length 1, so the length of the cross product is the station's distance from the
    // leg's line, and the sign of y tells the side. A leg along +z and a station 50 off in +x give
    // +50. The loop needs two points, which the check of the length in Assign ensures.
    const Vec3 across = Cross(Normalized(loop[1] - loop[0]), station - loop[0]);
    const float shift = across.y >= 0 ? Length(across) : -Length(across);

    std::vector<Vec3> shifted;
    for (size_t i = 0; i < loop.size(); ++i) {
        const Vec3 back = Normalized(loop[(i + loop.size() - 1) % loop.size()] - loop[i]);
        const Vec3 on = Normalized(loop[(i + 1) % loop.size()] - loop[i]);
        // The corner moves along the bisector of its two legs: a right-angled one with a shift of
        // 50 moves about 35 along each.
        shifted.push_back(loop[i] + Normalized(back + on) * shift);
    }
    return shifted;
}

}  // namespace dovrask
