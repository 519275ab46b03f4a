/*
 * Runs a train as a chain of cars. TrainSetup spawns them in list order and links each to the one
 * before; the locomotive then joins the road, hands its place on it down the chain, and from there
 * on moves the others from its own Update.
 */
#include "flight/units/train.h"

#include "engine/scene/type_builder.h"

namespace dovrask {

void Train::Describe(TypeBuilder<Train>& type) {
    type.Extends<RoadFollower>()
        .Field("showOnRadar", &Train::showOnRadar)
        .Field("locomotive", &Train::locomotive)
        .Field("length", &Train::length)
        .Method("SetWagon", &Train::SetWagon);
}

Routine Train::SetOff() {
    co_await FindRoad();
    // Wagons end here: their road comes from Couple, called by the car in front.
    if (state == eRVstate::stop || !locomotive) co_return;
    JoinRoad();
    co_await NextFrame();
    Couple();
}

void Train::Couple() {
    if (!wagon || state == eRVstate::stop) return;
    Transform& behind = wagon->transform();
    // Half of each length separates the centres: cars of 14 and 10 stand 12 apart.
    behind.SetPosition(transform().Position() - transform().Forward() * (length + wagon->length) / 2.0f);
    behind.SetRotation(transform().Rotation());
    wagon->road = road;
    wagon->vIndex = vIndex;
    wagon->state = state;
    // The wagon sits further back than its puller, so its distance to the shared waypoint must be
    // measured from its own position.
    wagon->dist = Distance(behind.Position(), Waypoint());
    wagon->Couple();
}

void Train::Update() {
    const float distance = speed * Time::Delta();
    // When Drive returns false nothing behind moves either. Otherwise each wagon is advanced by
    // the same distance, which keeps the spacing.
    if (!Drive(distance)) return;
    Train* pulled = wagon;
    while (pulled && pulled->road && pulled->Advance(distance)) pulled = pulled->wagon;
}

void TrainSetup::Describe(TypeBuilder<TrainSetup>& type) {
    type.Field("wagons", &TrainSetup::wagons)
        .Method("SetParty", &TrainSetup::SetParty)
        .Method("SetObjective", &TrainSetup::SetObjective)
        .Method("Destroyed", &TrainSetup::Destroyed);
}

Routine TrainSetup::MakeUp() {
    co_await NextFrame();
    if (wagons.empty()) co_return;

    maxCars = currentCars = static_cast<int>(wagons.size());
    for (const Object* kind : wagons) {
        Object& wagon = kind->CopyAt(transform().Position(), transform().Rotation());
        const Train* car = wagon.Get<Train>();
        wagon.Send("SetDestroyCallback", object());
        wagon.Send("SetObjective", isObjective);
        wagon.Send("SetParty", car && car->showOnRadar ? party : eParty::none);
        // The newest car is handed to the one spawned before it, so the order of the list is the
        // order of the train.
        if (!spawnedWagons.empty()) spawnedWagons.back()->Send("SetWagon", wagon);
        spawnedWagons.emplace_back(wagon);
    }

    // The front entry is the locomotive, and its Ref empties once it is destroyed. The early
    // return on an empty list is what makes front() valid here.
    co_await Until([this] { return !spawnedWagons.front(); });
    for (Object* wagon : spawnedWagons) {
        // Wagons may have been destroyed during the long wait.
        if (!wagon) continue;
        wagon->Send("SetParty", party);
        wagon->Send("AddToRadar");
    }
}

}  // namespace dovrask
