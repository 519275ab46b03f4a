// Mown turf and paving, laid on the ground from a plan: red is paving, green paint, blue wear and alpha the extent.
#pragma blend alpha
#pragma queue 2190
#pragma offset 2
#include "Lib/World"

uniform sampler2D _MainTex = World/Airfield trilinear;
uniform sampler2D _Grain = Patterns/Grain repeat;
uniform vec4 _Turf = vec4(0.36, 0.47, 0.2, 1);
uniform vec4 _Paving = vec4(0.55, 0.53, 0.49, 1);

varying vec2 uv;
varying vec3 world;

#pragma vertex
void main() {
    world = WorldPosition();
    uv = aUv;
    gl_Position = Project(world);
}

#pragma fragment
void main() {
    vec4 plan = texture(_MainTex, uv, -1.0);
    float grain = texture(_Grain, world.xz / 47.0, -0.5).r - 0.5;
    vec3 color = mix(_Turf.rgb * (1.0 + (0.8 - 0.7 * _Turf.b) * grain), _Paving.rgb * (1.0 + 0.25 * grain), saturate(plan.r * 2.0 - 0.5 + grain));
    color = mix(color, vec3(0.88, 0.86, 0.78), plan.g * (0.8 + grain)) * (0.5 + plan.b);
    vec3 light = _Ambient.rgb + SunLight(vec3(0, 1, 0)) * texture(_Shadows, ShadowUv(world)).g;
    fragColor = Graded(vec4(Fogged(color * light, Fog(world)), plan.a));
}
