/*
 * Moves vehicles along road meshes, lines up convoys and sets new units down on the ground. A
 * follower waits for its road, joins it at the nearest row and is then driven frame by frame: it
 * looks for obstacles, moves forward, and aims at a new row when it has reached the last. The
 * `state` links these steps, for once it is `stop` Drive no longer moves the vehicle. Convoys
 * choose their own starting rows and copy their cars there.
 */
#include "flight/units/road_vehicle.h"

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/type_builder.h"
#include "flight/ai/ai_pilot.h"
#include "world/roads/road.h"

namespace dovrask {
namespace {

constexpr int kRow = 4;  // vertices
constexpr float kEdgeOfWorld = 2900;
/// The roads are built in a mission's first frames.
constexpr int kRoadsReadyAfter = 16;

int NearestRow(std::span<const Vec3> vertices, const Vec3& position) {
    int nearest = 1;
    float least = 9000 * 9000;
    // Starting at 1 and going by whole rows gives the first of a row's middle two vertices, as
    // Waypoint expects.
    for (int i = 1; i < std::ssize(vertices); i += kRow) {
        if (const float distance = SqrLength(Level(vertices[i] - position)); distance < least) {
            nearest = i;
            least = distance;
        }
    }
    return nearest;
}

}  // namespace

void RoadFollower::Describe(TypeBuilder<RoadFollower>& type) {
    type.Field("state", &RoadFollower::state)
        .Field("speed", &RoadFollower::speed)
        .Method("DestroyRoadVechicle", &RoadFollower::DestroyRoadVechicle);
}

void RoadFollower::DestroyRoadVechicle() {
    state = eRVstate::stop;
    Remove();
}

std::span<const Vec3> RoadFollower::Vertices() const {
    return road ? road->GetVertices() : std::span<const Vec3>();
}

Routine RoadFollower::FindRoad() {
    if (state != eRVstate::stop) {
        co_await Frames(kRoadsReadyAfter);
        road = RoadManager::FindRoad(transform().Position());
    }
    // JoinRoad also reads the row after the nearest, hence two rows at least. SetOff learns of the
    // failure from the `stop` state.
    if (std::ssize(Vertices()) < 2 * kRow) DestroyRoadVechicle();
}

void RoadFollower::JoinRoad() {
    vIndex = NearestRow(Vertices(), transform().Position());
    // On 40 vertices, index 17 goes forward to 21 and index 25 goes back to 21, so the row ahead
    // exists. The `dist` of 0 makes the first Advance choose a row at once.
    state = vIndex > std::ssize(Vertices()) / 2 ? eRVstate::moveBack : eRVstate::moveForward;
    dist = 0;
    ready = true;

    // It faces down the road from the start, so that it looks for obstacles, and lays out wagons, along it.
    const int ahead = vIndex + (state == eRVstate::moveForward ? kRow : -kRow);
    transform().SetPosition(Waypoint());
    transform().LookAlong(Vertices()[ahead] - Vertices()[vIndex]);
}

Vec3 RoadFollower::Waypoint() const {
    // A lane of 0.2 becomes 0.8 on the way back, so the two directions keep to opposite sides.
    return Lerp(Vertices()[vIndex], Vertices()[vIndex + 1], state == eRVstate::moveForward ? lane : 1 - lane);
}

bool RoadFollower::IsBlocked() {
    // The count moves one step towards zero per call, and the ray is cast only when it is nearly
    // there. After a clear look that is on the 29th call, after a hit on the 59th; from the
    // initial 0 it is at once.
    obstacle += obstacle < 0 ? 1 : -1;
    if (std::abs(obstacle) <= 1) {
        const Ray ahead{transform().Position() + kUp, transform().Forward()};
        obstacle = Physics::Raycast(ahead, sightDistance, AIPilot::hullLayerMask) ? 60 : -30;
    }
    return obstacle > 0;
}

bool RoadFollower::Drive(float distance) {
    if (!ready || state == eRVstate::stop || IsBlocked() || !Advance(distance)) return false;
    if (Length(Level(transform().Position())) > kEdgeOfWorld) state = eRVstate::stop;
    return true;
}

bool RoadFollower::Advance(float distance) {
    dist -= distance;
    if (dist <= 0 && state != eRVstate::stop) {
        NextRow();
        if (state != eRVstate::stop) {
            transform().LookAt(Waypoint());
            // Measured from the actual position, so that overshooting one row is not carried over
            // to the next.
            dist = Distance(transform().Position(), Waypoint());
        }
    }
    if (state == eRVstate::stop) return false;
    transform().Move(transform().Forward() * distance);
    return true;
}

void RoadFollower::NextRow() {
    const int step = state == eRVstate::moveForward ? kRow : -kRow;
    // Waypoint also reads the vertex after `vIndex`, hence the extra 1. With 40 vertices the last
    // row is at 37, and from there a repeating vehicle turns back to 33.
    if (vIndex + step >= 0 && vIndex + step + 1 < std::ssize(Vertices())) {
        vIndex += step;
    } else if (repeat && road) {
        vIndex -= step;
        state = step > 0 ? eRVstate::moveBack : eRVstate::moveForward;
        // It drives through the rest of its column as it turns round.
        obstacle = -600;
    } else {
        state = eRVstate::stop;
    }
}

void RoadVehicle::Describe(TypeBuilder<RoadVehicle>& type) {
    type.Extends<RoadFollower>().Field("repeat", &RoadVehicle::repeat);
}

Routine RoadVehicle::SetOff() {
    co_await FindRoad();
    if (state == eRVstate::stop) co_return;
    JoinRoad();
    transform().Move(kRight);
    // The total is shared by all vehicles: at speed 10 the first one gets a step of 10 and the
    // third one of 30, which spaces out those that join at the same row.
    startTime += 1;
    Drive(speed * startTime);
}

void RoadVehicle::Update() {
    Drive(speed * Time::Delta());
}

void ConvoySetup::Describe(TypeBuilder<ConvoySetup>& type) {
    type.Field("cars", &ConvoySetup::cars)
        .Method("SetParty", &ConvoySetup::SetParty)
        .Method("SetObjective", &ConvoySetup::SetObjective)
        .Method("Destroyed", &ConvoySetup::Destroyed);
}

void ConvoySetup::WhenStarted() {
    const Road* road = RoadManager::FindRoad(transform().Position());
    if (!road || road->GetVertices().empty()) {
        Log::Warning("The convoy {} finds no road", object().Name());
        return Remove();
    }

    // The column starts so far in from one end of the road, and grows towards the middle.
    constexpr int kStartRow = 22;
    const std::vector<Vec3>& vertices = road->GetVertices();
    const int count = static_cast<int>(vertices.size());
    const int first = (Random::Range(0, 2) == 0 ? kStartRow * kRow : count - kStartRow * kRow) + 1;
    // With 400 vertices the column begins at 89 and steps up, or at 313 and steps down. On a short
    // road an index can fall outside, and that car is then placed by counting rows from the road's
    // start.
    const int step = first <= count / 2 ? kRow : -kRow;

    maxCars = currentCars = static_cast<int>(cars.size());
    for (int i = 0; i < maxCars; ++i) {
        int index = first + step * i;
        if (index < 0 || index >= count) index = std::min(kRow * i, count - 1);
        Object& car = cars[i]->CopyAt(vertices[index], transform().Rotation());
        car.Send("SetParty", party);
        car.Send("SetObjective", isObjective);
        car.Send("SetDestroyCallback", object());
    }
}

void StickToGround::Describe(TypeBuilder<StickToGround>& type) {
    type.Field("boat", &StickToGround::boat);
}

Routine StickToGround::Settle() {
    co_await Frames(3);
    const Vec3 atSeaLevel = Level(transform().Position());
    if (boat) co_return transform().SetPosition(atSeaLevel);

    // The ray runs from 990 above sea level to 10 below it. Where it hits nothing, the unit is put
    // at -100.
    const auto ground = Physics::Raycast({atSeaLevel + kUp * 990.0f, kDown}, 1000, AIPilot::groundLayerMask);
    transform().SetPosition(atSeaLevel + kUp * (ground ? ground->point.y : -100));
}

}  // namespace dovrask
