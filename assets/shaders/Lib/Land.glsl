// Dry ground, for the ground and the shore. The masks are the terrain's vertex colours.
#include "Lib/World"

uniform sampler2D _Country = grey repeat;  // fields, dunes or drifts, two kilometres across
uniform sampler2D _Grain = Patterns/Grain repeat;  // red grass, green rock, blue treetops
uniform vec4 _Rock = vec4(0.5, 0.47, 0.42, 1);
uniform vec4 _Forest = vec4(0.16, 0.26, 0.12, 1);  // alpha is how much the treetops stand out
uniform vec4 _Heath = vec4(0.4, 0.45, 0.22, 1);

const mat2 kAskew = mat2(0.94, 0.34, -0.34, 0.94);

vec3 Grain(vec3 world) {
#if LEVEL >= 300
    return texture(_Grain, kAskew * world.zx / 190.0, -0.5).rgb;
#else
    return vec3(0.5);
#endif
}

vec3 LandColor(vec3 world, vec3 masks, vec3 normal, vec3 grain) {
    // The grain frays every border, which would else be blurred or, where the mesh draws it, straight.
    vec3 color = texture(_Country, (kAskew * world.xz + (grain.rg - 0.5) * 7.0) / 2100.0, -1.0).rgb;
    float fray = (color.r - color.g) * 1.5 + grain.g - 0.5;
    // Nobody farms a slope, or the ground of a town, which is levelled to a metre below the fields.
    float town = saturate(1.6 - 2.0 * abs(world.y - 19.0) + fray) * saturate((normal.y - 0.9995) * 4000.0);
    color = mix(color, _Heath.rgb, max(saturate((0.985 - normal.y) * 14.0), town) * 0.87);
    color *= (0.8 + 0.26 * masks.g) * (0.7 + 0.6 * grain.r);
    color = mix(color, _Rock.rgb * (0.55 + 0.9 * grain.g), saturate((masks.r + fray * 0.8 - 0.4) * 4.0) * step(0.01, masks.r));
    return mix(color, _Forest.rgb * mix(0.93, 0.35 + 1.3 * grain.b, _Forest.a), saturate((masks.b + (grain.b - 0.5) * 0.3 + fray * 0.25 - 0.62) * 14.0));
}

vec3 LandLight(vec3 world, vec3 normal) {
#if LEVEL >= 300
    float open = texture(_Shadows, ShadowUv(world)).g;
    return AmbientLight(normal) * (0.7 + 0.3 * open) + SunLight(normal) * open * open;
#else
    return light;
#endif
}
