// Water, for the sea and the shore. Depth runs from 1 in the open sea to 0 at the waterline.
#include "Lib/World"

global vec4 _ColorWater = vec4(0.08, 0.25, 0.36, 1);
global float _beachSize = 1;  // 0.1 inland
uniform sampler2D _Ripples = Patterns/Ripples repeat;
uniform vec4 _Shallows = vec4(0.25, 0.45, 0.42, 1);
uniform vec4 _Deeps = vec4(1);  // tints the weather's water

float Depth(float heightMask) {
    return saturate(1.0 - heightMask / 0.22);
}

// The slope of the surface in xy, and in z a pattern for foam.
vec3 Ripples(vec3 world) {
    vec3 ripples = texture(_Ripples, world.xz / 170.0 + _Time * vec2(0.011, 0.006), -0.5).rgb - 0.5;
#if LEVEL >= 300
    ripples += texture(_Grain, world.zx / 1300.0 - _Time * vec2(0.002, 0.003)).grg * 0.7 - 0.35;
#endif
    return ripples;
}

vec3 WaterColor(vec3 world, float depth, vec3 ripples) {
    vec3 body = mix(_Shallows.rgb * Light(vec3(0, 1, 0)), _ColorWater.rgb * _Deeps.rgb, depth * (2.0 - depth));
    body *= mix(vec3(1.0, 0.88, 0.68), vec3(1.0), _beachSize) * (1.0 + 0.25 * ripples.z);
#if LEVEL < 300
    return mix(body, _ColorFog.rgb, 0.16 + 0.25 * ripples.x);
#else
    vec3 sight = normalize(world - _Eye);
    vec3 normal = normalize(vec3(ripples.x, 2.6, ripples.y));
    vec3 mirrored = reflect(sight, normal);
    mirrored.y = abs(mirrored.y);
    float grazing = 1.0 - saturate(-dot(sight, normal));
    grazing *= grazing;
    vec3 color = mix(body, SkyColor(mirrored), 0.06 + 0.62 * grazing * grazing);
    return color + Highlight(normal, sight, 260.0) * (0.35 + 0.7 * grazing);
#endif
}
