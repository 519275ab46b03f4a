#pragma once

#include "engine/scene/object.h"
#include "records/career_kinds.h"

namespace dovrask {

/// One building of a home base. The map holds all that can ever be built; only those that the career owns are seen.
class BaseStructure final : public Component {
public:
    static void Describe(TypeBuilder<BaseStructure>& type);

private:
    void WhenCreated() override { startedInMission = {}; }
    void WhenStarted() override;

    static inline std::array<int, ToInt(eBuilding::num)> startedInMission{};

    eBuilding kind = eBuilding::hangar;
};

/// The base scene's register of those buildings.
class BaseStructures final : public Component {
public:
    static void Add(eBuilding type, Object& building);
    /// Shows as many of each type as the career owns.
    static void Apply();
    /// How many the map has room for; 0 away from the base.
    static int GetTotalBuildingsCount(eBuilding type);

private:
    void WhenCreated() override { instance = this; }
    void WhenStarted() override { Run(ApplySoon()); }
    Routine ApplySoon();

    static inline Ref<BaseStructures> instance;

    std::array<std::vector<Ref<Object>>, ToInt(eBuilding::num)> buildings;
};

/// The templates of the current nation's home, which is also the map of the missions that defend it.
struct BaseLocation {
    static Object* GetBaseLocationPrefab();
    static Object* GetForestPrefab();
};

/// Sees to it that a player who comes home with nothing fit to fly can still go on.
class FixDeadlock final : public Component {
    void WhenStarted() override;
};

}  // namespace dovrask
