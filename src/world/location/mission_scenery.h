#pragma once

#include <functional>
#include <vector>

#include "engine/render/fwd.h"
#include "foundation/kinds.h"
#include "world/sky/weather.h"
#include "world/terrain/terrain_height.h"

namespace dovrask {

class CustomMissionData;
class Object;

/// The mission in play as the world sees it: when and where it is flown, and what its towns, roads and forests are to
/// be made of. The missions answer it, and the career gives the forest round its base.
struct MissionScenery {
    static inline std::function<bool()> flown;  // a mission is in the air, rather than the base or the editor shown
    static inline std::function<bool()> night;
    static inline std::function<eCondition()> climate;
    static inline std::function<eWeather()> weather;
    static inline std::function<eTerrainH()> heights;
    static inline std::function<const CustomMissionData*()> customMission;
    static inline std::function<eqType()> townType;
    static inline std::function<eParty()> townParty;
    static inline std::function<float()> townAADeleteMul;
    static inline std::function<bool()> railways;
    static inline std::function<MaterialPtr()> roadMaterial;
    static inline std::function<Object*()> bridgePrefab;
    static inline std::function<Object*()> forestPrefab;
    static inline std::function<Object*()> baseForestPrefab;
    static inline std::function<std::vector<MaterialPtr>()> materials;
};

}  // namespace dovrask
