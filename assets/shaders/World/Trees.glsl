// Each tree is four vertices on its trunk. Red is a fifth of its half width, and alpha is 1 on its left.
#pragma blend alpha
#pragma cull off
#include "Lib/World"

uniform sampler2D _MainTex = clear;
uniform vec4 _Color = vec4(1);
global vec4 _PalmLightL = vec4(1);
global vec4 _PalmLightR = vec4(1);

varying vec2 uv;
varying vec4 lit;
varying vec3 haze;

#pragma vertex
const float kRange = 2700.0;  // beyond it the ground's own treetops do
const float kFullness = 1.3;

void main() {
    vec3 world = WorldPosition();
    vec3 sight = world - _Eye;
    float range = length(sight);
    vec3 away = normalize(vec3(sight.x, 0.0, sight.z + 0.01));
    float reach = 5.0 * aColor.r * kFullness * step(range, kRange);
    float top = float(gl_VertexID >> 1 & 1);
    float steepness = saturate(-sight.y / range);

    // Seen from above, a tree leans back so that its crown still shows.
    world += vec3(away.z, 0.0, -away.x) * reach * (1.0 - 2.0 * aColor.a);
    world += (away * steepness * steepness * 1.7 + vec3(0.0, 0.3, 0.0)) * reach * top;

    vec4 fog = Fog(world);
    float lot = fract(aColor.r * 91.7);
    vec3 light = mix(_PalmLightR.rgb, _PalmLightL.rgb, aColor.a) * (0.75 + 0.3 * top);
    uv = aUv;
    lit = vec4(light * _Color.rgb * vec3(0.8 + 0.35 * lot, 0.88 + 0.18 * lot, 0.95) * (1.0 - fog.a), saturate((kRange - range) / 700.0));
    haze = fog.rgb * fog.a;
    gl_Position = Project(world);
}

#pragma fragment
void main() {
    fragColor = Graded(texture(_MainTex, uv) * lit + vec4(haze, 0.0));
}
