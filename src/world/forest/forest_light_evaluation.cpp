/*
 * Turns the headings of camera and sun into two shader colours, one for each side of the trees.
 * The sun's direction is taken once, a few frames after the start, and each update weighs it
 * against the viewer's right axis to read the curves. Without a viewer the last published values
 * stay.
 */
#include "world/forest/forest_light_evaluation.h"

#include "engine/render/material.h"
#include "engine/scene/type_builder.h"
#include "world/location/location.h"
#include "world/location/mission_scenery.h"
#include "world/sky/weather.h"

namespace dovrask {

void PublishCameraAxes(const Transform& camera) {
    ShaderGlobals().SetVector("_CameraRight", camera.Right());
    ShaderGlobals().SetVector("_CameraUp", camera.Up());
}

void ForestLightEvaluation::Describe(TypeBuilder<ForestLightEvaluation>& type) {
    using Self = ForestLightEvaluation;
    type.Field("direct", &Self::direct).Field("directS", &Self::directS).Field("ambient", &Self::ambient);
}

Routine ForestLightEvaluation::FindSun() {
    co_await Frames(3);
    sunDir = Normalized(Weather::sun ? Level(Weather::sun->transform().Forward()) : Vec3(1, 0, 1));
}

void ForestLightEvaluation::Update() {
    constexpr float kBrightest = 1.2f;
    const Transform* viewer = WorldViewer();
    if (!viewer) return;
    PublishCameraAxes(*viewer);

    const Vec3 right = Normalized(Level(viewer->Right()));
    // Looking along +z, right is (1, 0, 0); sunlight that also travels along +z gives 1 * 1 - 0 *
    // 0 = 1, the sun behind the camera.
    const float fromBehind = right.x * sunDir.z - right.z * sunDir.x;
    const Color skyLight = ShaderGlobals().GetColor("_Ambient") * ambient.Evaluate(fromBehind);
    const auto light = [&](float fromSide) {
        const float sunShare = Clamp(directS.Evaluate(fromSide) + direct.Evaluate(fromBehind), 0, kBrightest);
        return (skyLight + Weather::sunColor * sunShare) * (MissionScenery::night() ? 0.5f : 1.0f);
    };
    // Light travelling to the right strikes the left side, so that side takes the positive
    // product.
    ShaderGlobals().SetColor("_PalmLightL", light(Dot(right, sunDir)));
    ShaderGlobals().SetColor("_PalmLightR", light(-Dot(right, sunDir)));
}

}  // namespace dovrask
