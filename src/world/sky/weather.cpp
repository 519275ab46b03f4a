/*
 * Picks the mission's weather template, then hands its colours, fog and sun direction to the
 * shaders and creates its clouds. WeatherLoader places the template as soon as it is created
 * itself; the new Weather records itself in `instance`, and Begin runs as a routine spread over
 * several frames. After that, Update acts only on two flags, updateNow and changeQuality. The sun,
 * its colour and the close cloud count are static, so they outlast any one weather.
 */
#include "world/sky/weather.h"

#include "campaigns/mission_editor.h"
#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/scene/findings.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "foundation/settings/mui_data.h"
#include "world/location/mission_scenery.h"
#include "world/sky/clouds.h"
#include "world/sky/sky.h"

namespace dovrask {
namespace {

constexpr float kFogHeight = 100;
constexpr float kClearAir = 10000;
constexpr float kSunDistance = 4000;

// Night wins over climate and weather. By day, a desert weather numbered 2 gives
// WEATHER/WEATHER_DESERT_2, and the same number elsewhere gives WEATHER/WEATHER_2.
std::string CurrentWeatherKey() {
    if (MissionScenery::night()) return "WEATHER/WEATHER_NIGHT";
    const bool desert = MissionScenery::climate() == eCondition::desert;
    return fmt::format("WEATHER/WEATHER_{}{}", desert ? "DESERT_" : "", ToInt(MissionScenery::weather()));
}

}  // namespace

void Weather::Forget() {
    sun = nullptr;
    lightmapSunDir = {1, 0};
    clouds = 0;
    sunColor = kWhite;
    changeQuality = false;
}

void Weather::Describe(TypeBuilder<Weather>& type) {
    type.Field("type", &Weather::kind)
        .Field("colorLight", &Weather::colorLight)
        .Field("colorAmbient", &Weather::colorAmbient)
        .Field("colorSky", &Weather::colorSky)
        .Field("colorSkySun", &Weather::colorSkySun)
        .Field("colorClouds", &Weather::colorClouds)
        .Field("colorHorizon", &Weather::colorHorizon)
        .Field("colorHorizonSun", &Weather::colorHorizonSun)
        .Field("colorWater", &Weather::colorWater)
        .Field("fogStart", &Weather::fogStart)
        .Field("fogEnd", &Weather::fogEnd)
        .Field("sunLight", &Weather::sunLight)
        .Field("closeCloudsNum", &Weather::closeCloudsNum)
        .Field("distantCloudsNum", &Weather::distantCloudsNum)
        .Field("updateNow", &Weather::updateNow);
}

void Weather::Validate(Findings& findings) const {
    findings.Require(sunLight, "needs a sunLight");
    findings.Require(fogStart < fogEnd, "the fog must start before it ends");
}

void Weather::SetDesert() {
    ShaderGlobals().SetColor("_ColorFog", Color::Of(Vec4(214, 205, 189, 255) / 255.0f));
    ShaderGlobals().SetColor("_ColorFogSun", Color::Of(Vec4(244, 230, 206, 255) / 255.0f));
    ShaderGlobals().SetFloat("_FogStart", 400);
    // Begin reads this count only after nine frames, so a call before then still keeps the close
    // clouds away.
    if (instance) instance->closeCloudsNum = 0;
}

Routine Weather::Begin() {
    PublishColors();
    // PlaceSun dereferences sunLight, hence the test. Without a light the clouds are still
    // created.
    sunLight ? PlaceSun() : Log::Error("The weather {} has no sunLight", object().Name());
    co_await Frames(3);
    DistantClouds::Create(distantCloudsNum);
    // Close clouds keep clear of the ground, which is there by then.
    co_await Frames(6);
    CloudArea::Create(closeCloudsNum);
    clouds = closeCloudsNum;
}

void Weather::PublishColors() {
    // Drawn before the colours go out, so each start of a weather gives its clouds a different
    // opacity.
    colorClouds.a = Random::Range(0.3f, 1.0f);
    sunColor = colorLight;
    ShaderValues& globals = ShaderGlobals();
    globals.SetColor("_ColorSun", colorLight);
    globals.SetColor("_Ambient", colorAmbient);
    globals.SetColor("_ColorSky", colorSky);
    globals.SetColor("_ColorSkySun", colorSkySun);
    globals.SetColor("_ColorClouds", colorClouds);
    globals.SetColor("_ColorWater", colorWater);
    PublishFogColors(false);

    const bool editing = MissionEditor::IsOpen();
    globals.SetFloat("_FogStart", editing ? kClearAir : fogStart);
    // The shaders take a length, not an end: fog from 400 to 3000 is published as 2600. Validate
    // asks for fogStart < fogEnd, which keeps this above zero.
    globals.SetFloat("_FogLength", editing ? kClearAir : fogEnd - fogStart);
    globals.SetFloat("_FogHeight", editing ? kClearAir : kFogHeight);
}

void Weather::PublishFogColors(bool blended) const {
    // Blending gives both fog colours the same value, so the fog no longer changes towards the
    // sun. A channel of 0.2 at the horizon and 0.8 by the sun becomes 0.62.
    const Color blend = Lerp(colorHorizon, colorHorizonSun, 0.7f);
    ShaderGlobals().SetColor("_ColorFog", blended ? blend : colorHorizon);
    ShaderGlobals().SetColor("_ColorFogSun", blended ? blend : colorHorizonSun);
}

void Weather::PlaceSun() const {
    const Transform& light = sunLight->transform();
    ShaderGlobals().SetVector("_SunDir", light.Forward());
    const float yaw = light.LocalAngles().y;
    // A yaw of 270 gives (-1, 0), 180 gives (0, -1) and 90 gives (1, 0). The test for 200 has to
    // come first, as such angles also pass the one for 135.
    lightmapSunDir = yaw > 200 ? glm::ivec2(-1, 0) : yaw > 135 ? glm::ivec2(0, -1) : glm::ivec2(1, 0);

    sun = SunFlare::t;
    if (!sun) return;
    sun->transform().SetRotation(light.Rotation());
    // Forward is the way the light travels, so the disc goes 4000 units the opposite way.
    sun->transform().SetLocalPosition(-kSunDistance * light.Forward());
}

void Weather::Update() {
    // Each flag is cleared as it is read, so one request is carried out once.
    if (std::exchange(updateNow, false)) SetDesert();
    if (!std::exchange(changeQuality, false)) return;
    PublishFogColors(MUI_data::Get(eCheck::fogOff));
    // The editor keeps the long clear air that PublishColors gave it.
    if (!MissionEditor::IsOpen()) ShaderGlobals().SetFloat("_FogLength", fogEnd - fogStart);
}

void WeatherLoader::Describe(TypeBuilder<WeatherLoader>& type) {
    type.Method("ReloadWeather", &WeatherLoader::ReloadWeather);
}

void WeatherLoader::ReloadWeather() {
    if (Weather::instance) Weather::instance->object().Destroy();
    Templates::Place(CurrentWeatherKey());
}

}  // namespace dovrask
