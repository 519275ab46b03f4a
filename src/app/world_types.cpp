/*
 * Names the world's component classes to the scene's type registry, then gives the mission editor
 * its way to look up a location. The two jobs differ in time: the registrations run at once, while
 * the lookup is only stored here and reads a location's template whenever it is called. Through it
 * the campaign code learns what a location offers without including the world's headers itself.
 */
#include "app/types.h"
#include "campaigns/mission_editor.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "world/forest/forest_chunk.h"
#include "world/forest/forest_generator.h"
#include "world/forest/forest_light_evaluation.h"
#include "world/location/graphic_quality.h"
#include "world/location/l_o_d.h"
#include "world/location/location.h"
#include "world/location/scene_utilities.h"
#include "world/roads/bridge.h"
#include "world/roads/road.h"
#include "world/roads/spline_curve.h"
#include "world/sky/clouds.h"
#include "world/sky/color_setup.h"
#include "world/sky/diffuse_environment_map.h"
#include "world/sky/render_cubemap.h"
#include "world/sky/sky.h"
#include "world/sky/weather.h"
#include "world/terrain/tangent.h"
#include "world/terrain/terrain_builder.h"
#include "world/town/house_gen.h"
#include "world/town/merge_mesh.h"
#include "world/town/town_generator.h"

namespace dovrask {

void RegisterWorldTypes() {
    RegisterTypes<L_O_D, Location, DeleteRandomChildren, TestShader, GraphicQuality>();
    RegisterTypes<Tangent, TerrainGen4>();
    RegisterTypes<ForestChunk, ForestGenerator, ForestLightEvaluation>();
    RegisterTypes<DistantClouds, CloudArea, Cirrus, ColorSetup, RenderCubemap, MoveSky, SunFlare, SunMoonTexture,
                  LensFlare2, ScrollUV, SetAmbientLight, Weather, WeatherLoader, ComputeDiffuseEnvironmentMap>();
    RegisterTypes<Bridge, Road, House, SplineCurve, RoadPlaner>();
    RegisterTypes<HouseGen, MergeMesh, NoMergeMesh, TownGenerator, TownLoader, TownTree, RandomDelete>();

    // What the rules of custom missions ask of the world: a location's features, from its template alone.
    MissionEditor::locations = [](int id) -> std::optional<LocationFeatures> {
        // The id becomes part of a template path, so 3 asks for "MISSIONS/LOCATION_3". Renaming
        // those templates would make the lookup miss them.
        const Location* location = Templates::Find<Location>(fmt::format("MISSIONS/LOCATION_{}", id));
        // An empty result means that there is no such location, which is not the same as a
        // location with every feature false.
        if (!location) return std::nullopt;
        // The values are matched by position, so their order has to follow the order of the fields
        // in LocationFeatures.
        return LocationFeatures{location->road,  location->bridge, location->boats,
                                location->ships, location->tanks,  location->town};
    };
}

}  // namespace dovrask
