// The light and the air that everything outdoors shares. The weather sets these; without one it is a clear day.
#include "Lib/Grade"
global vec3 _SunDir = vec3(0.45, -0.7, 0.55);  // the way the light travels
global vec4 _ColorSun = vec4(0.75, 0.68, 0.55, 1);
global vec4 _Ambient = vec4(0.46, 0.5, 0.58, 1);
global vec4 _ColorSky = vec4(0.25, 0.47, 0.8, 1);
global vec4 _ColorSkySun = vec4(0.5, 0.68, 0.9, 1);
global vec4 _ColorFog = vec4(0.68, 0.78, 0.88, 1);
global vec4 _ColorFogSun = vec4(0.95, 0.9, 0.8, 1);
global float _FogStart = 10000;
global float _FogLength = 10000;
global float _FogHeight = 10000;
global sampler2D _Shadows = white linear;
global samplerCube _SkyCube = grey linear;

// Surfaces that face the ground get less of the sky.
vec3 AmbientLight(vec3 normal) {
    return _Ambient.rgb * (0.85 + 0.15 * normal.y);
}

vec3 SunLight(vec3 normal) {
    return _ColorSun.rgb * max(dot(normal, -_SunDir), 0.0);
}

vec3 Light(vec3 normal) {
    return AmbientLight(normal) + SunLight(normal);
}

// The sun's highlight, for a line of sight that leaves the eye. A sharpness of 20 is paint, 200 glass.
vec3 Highlight(vec3 normal, vec3 sight, float sharpness) {
    float facing = max(dot(reflect(sight, normal), -_SunDir), 0.0);
    return _ColorSun.rgb * facing / (sharpness - sharpness * facing + facing) * facing;
}

// 1 looking into the sun, 0 looking well away from it.
float TowardsSun(vec3 sight) {
    float facing = saturate(0.5 - 0.5 * dot(sight, _SunDir));
    return facing * facing * facing;
}

vec3 FogColor(vec3 sight) {
    return mix(_ColorFog.rgb, _ColorFogSun.rgb, TowardsSun(sight));
}

// The cloudless sky in a direction: exactly the fog's colour at the horizon and below.
vec3 SkyColor(vec3 sight) {
    float haze = 1.0 - saturate(sight.y);
    haze *= haze;
    return mix(mix(_ColorSky.rgb, _ColorSkySun.rgb, TowardsSun(sight)), FogColor(sight), haze * haze);
}

// The air between the eye and a point: its colour, and in alpha how much it hides. Good enough per vertex.
vec4 Fog(vec3 world) {
    vec3 way = world - _Eye;
    float range = max(length(way), 0.001);
    float amount = saturate((range - _FogStart) / max(_FogLength, 1.0));
    float low = saturate(1.0 - world.y / max(_FogHeight, 1.0));
    return vec4(FogColor(way / range), amount - amount * (1.0 - amount) * (0.6 - 0.3 * low));
}

vec3 Fogged(vec3 color, vec4 fog) {
    return mix(color, fog.rgb, fog.a);
}

// Where a point lies in _Shadows.
vec2 ShadowUv(vec3 world) {
    return (world.xz + 3000.0) / 6000.0;
}
