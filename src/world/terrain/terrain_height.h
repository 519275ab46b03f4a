#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/core/named_enum.h"

namespace dovrask {

/// How high a location's hills are, and whether they are lakes instead. `num` means a custom mission's own heights.
NAMED_ENUM(eTerrainH, lakes, plain, plainLake1, plainLake2, hills, hillsLake1, hillsLake2, hillsLakes, mountains,
           mountainsLake1, mountainsLake2, num);

/// The three scales by which a height map's red, green and blue become metres.
class TerrainHeight {
public:
    /// Those of the current mission. A custom mission always gets the same, and leaves the generator as it was.
    static Vec3 InitHValues();

    /// The ends of the editor's sliders.
    static constexpr Vec3 kCustomMin{10, -600, -600};
    static constexpr Vec3 kCustomMax{600, 600, 600};
};

}  // namespace dovrask
