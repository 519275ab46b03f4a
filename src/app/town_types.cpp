/*
 * Registers the component types of roads, towns and terrain: roads and bridges, the generators of
 * towns and houses, and the authoring tools for terrain, decals, water and trees. It sets no
 * hooks.
 */
#include "app/types.h"
#include "engine/scene/type_builder.h"
#include "world/authoring/scatter_tools.h"
#include "world/authoring/simple_terrains.h"
#include "world/roads/bridge.h"
#include "world/roads/road.h"
#include "world/roads/spline_curve.h"
#include "world/town/house_gen.h"
#include "world/town/merge_mesh.h"
#include "world/town/town_generator.h"

namespace dovrask {

void RegisterTownTypes() {
    RegisterTypes<Road, House, RoadPlaner, SplineCurve, Bridge>();
    RegisterTypes<TownLoader, TownGenerator, TownTree, RandomDelete, HouseGen, MergeMesh, NoMergeMesh>();
    RegisterTypes<TerrainGen, TerrainGen2, TerrainGen3, DecalsGenerator, WaterPatchGenerator, TreeGenerator,
                  TreeCameraUpdate>();
}

}  // namespace dovrask
