/*
 * Chooses the three height scales for the current mission. An ordinary mission draws them at
 * random from its profile's row, a custom one draws them from its stored seed or brings its own.
 */
#include "world/terrain/terrain_height.h"

#include "campaigns/custom_campaign_data.h"
#include "engine/core/random.h"
#include "world/location/mission_scenery.h"

namespace dovrask {
namespace {

struct Range {
    float low;
    float high;
};

/// By profile, for red, green and blue. A negative scale digs lakes.
constexpr std::array<std::array<Range, 3>, ToInt(eTerrainH::num)> kRanges{{
    {{{50, 99}, {-200, -70}, {-200, -70}}},
    {{{50, 200}, {50, 200}, {50, 200}}},
    {{{50, 200}, {-300, -100}, {50, 100}}},
    {{{50, 200}, {50, 100}, {-300, -100}}},
    {{{200, 400}, {200, 300}, {200, 300}}},
    {{{200, 400}, {-200, -80}, {200, 300}}},
    {{{200, 400}, {200, 300}, {-200, -80}}},
    {{{200, 400}, {-200, -80}, {-200, -80}}},
    {{{400, 500}, {300, 500}, {300, 500}}},
    {{{400, 500}, {-500, -100}, {300, 500}}},
    {{{400, 500}, {300, 500}, {-500, -100}}},
}};

// Guards the table lookup in DrawScales; `num` has no row.
bool HasRanges(eTerrainH profile) {
    return profile >= eTerrainH::lakes && profile < eTerrainH::num;
}

Vec3 DrawScales(eTerrainH profile) {
    if (!HasRanges(profile)) return {100, 1001, 100};
    Vec3 scales;
    // Red, green and blue are drawn in that order, so reordering them would change the terrain
    // that a stored seed gives.
    for (int channel = 0; const Range& range : kRanges[ToInt(profile)])
        scales[channel++] = Random::Range(range.low, range.high);
    return scales;
}

}  // namespace

Vec3 TerrainHeight::InitHValues() {
    const CustomMissionData* custom = MissionScenery::customMission();
    if (!custom) return DrawScales(MissionScenery::heights());
    if (custom->terrainHeightType == eTerrainH::num) return custom->customTerrainHeight;

    // The seed is borrowed for this draw only. Saving has to come before seeding, or the restored
    // state would be the mission's own.
    const Random::State before = Random::Save();
    Random::Seed(custom->terrainHeightRSeed);
    const Vec3 scales = DrawScales(MissionScenery::heights());
    Random::Restore(before);
    return scales;
}

}  // namespace dovrask
