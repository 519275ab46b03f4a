#pragma once

#include "flight/units/road_vehicle.h"

namespace dovrask {

/// A locomotive or a wagon. Only the locomotive drives; it pulls the chain behind it.
class Train final : public RoadFollower {
public:
    static void Describe(TypeBuilder<Train>& type);

    Train() : RoadFollower(0.5f, 55) {}
    void SetWagon(Object* behind) { wagon = behind ? behind->Get<Train>() : nullptr; }

    bool showOnRadar = false;  // otherwise it is neutral for as long as the locomotive lives
    bool locomotive = false;
    float length = 14;

private:
    void WhenStarted() override { Run(SetOff()); }
    void Update() override;
    Routine SetOff();
    void Couple();

    Ref<Train> wagon;
};

/// Makes up a train from its wagons, the locomotive first, and counts them for the mission.
class TrainSetup final : public Component {
public:
    static void Describe(TypeBuilder<TrainSetup>& type);

    static void ResetCounters() { maxCars = currentCars = 1; }

    static inline int maxCars = 1;
    static inline int currentCars = 1;

    std::span<const Ref<Object>> Wagons() const { return wagons; }

private:
    void WhenStarted() override { Run(MakeUp()); }
    Routine MakeUp();
    void SetParty(eParty side) { party = side; }
    void SetObjective(bool objective) { isObjective = objective; }
    static void Destroyed() { --currentCars; }

    std::vector<Ref<Object>> wagons;
    std::vector<Ref<Object>> spawnedWagons;
    eParty party = eParty::none;
    bool isObjective = false;
};

}  // namespace dovrask
