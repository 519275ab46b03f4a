/*
 * Publishes a location's beach size to the shaders, checks that its flags agree, and finds the
 * transform from which the world is seen.
 */
#include "world/location/location.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void Location::Describe(TypeBuilder<Location>& type) {
    type.Field("terrainType", &Location::terrainType)
        .Field("road", &Location::road)
        .Field("bridge", &Location::bridge)
        .Field("boats", &Location::boats)
        .Field("ships", &Location::ships)
        .Field("tanks", &Location::tanks)
        .Field("town", &Location::town);
}

void Location::Validate(Findings& findings) const {
    findings.Require(road || !bridge, "a bridge needs a road");
}

void Location::WhenStarted() {
    // This goes by the order of the enum: land, river and delta take 0.1, and the kinds from
    // seashore on take 1.
    ShaderGlobals().SetFloat("_beachSize", terrainType < eTerrainType::seashore ? 0.1f : 1);
}

const Transform* WorldViewer() {
    if (FlightView::current) return &FlightView::current->transform();
    // Finds the first camera whose orthographic flag is false. With none the result is null, which
    // callers have to test for.
    const auto found = std::ranges::find(Camera::All(), false, &Camera::orthographic);
    return found == Camera::All().end() ? nullptr : &(*found)->transform();
}

}  // namespace dovrask
