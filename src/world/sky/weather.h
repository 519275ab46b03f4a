#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// A custom mission stores `num` to mean night.
NAMED_ENUM(eWeather, morning, morningCloudy, noon, noonCloudy, sunSet, sunSetCloudy, num);

/// The light, the air and the clouds of a world. It publishes its colours to every shader and places the sun.
class Weather final : public Component {
public:
    static void Describe(TypeBuilder<Weather>& type);

    /// Dusty air and no close clouds. A weather that starts afterwards publishes its own air over it.
    static void SetDesert();
    void Validate(Findings& findings) const override;
    /// As when the program starts: no weather yet.
    static void Forget();

    static inline Ref<Weather> instance;
    static inline Ref<Object> sun;                  // the disc, whose forward is the way the light travels
    static inline glm::ivec2 lightmapSunDir{1, 0};  // the way that shadows fall, in texels
    static inline int clouds = 0;                   // how many close ones this weather asks for
    static inline Color sunColor = kWhite;
    static inline bool changeQuality = false;

private:
    void WhenCreated() override { instance = this; }
    void WhenStarted() override { Run(Begin()); }
    void Update() override;

    Routine Begin();
    void PublishColors();
    void PublishFogColors(bool blended) const;
    void PlaceSun() const;

    eWeather kind = eWeather::noon;
    Color colorLight;
    Color colorAmbient;
    Color colorSky;
    Color colorSkySun;
    Color colorClouds = kWhite;
    Color colorHorizon;
    Color colorHorizonSun;
    Color colorWater;
    float fogStart = 0;
    float fogEnd = 0;
    Ref<Object> sunLight;
    int closeCloudsNum = 0;
    int distantCloudsNum = 10;
    bool updateNow = false;  // a designer's switch for trying the desert air
};

/// Brings in the current mission's weather.
class WeatherLoader final : public Component {
public:
    static void Describe(TypeBuilder<WeatherLoader>& type);

    void ReloadWeather();

private:
    void WhenCreated() override { ReloadWeather(); }
};

}  // namespace dovrask
