// A matt, solid thing outdoors: picture times vertex colour, lit and fogged at its vertices.
#pragma batch
#include "Lib/World"

uniform sampler2D _MainTex = white repeat;
uniform vec4 _MainTex_ST = vec4(1, 1, 0, 0);
uniform vec4 _Color = vec4(1);

varying vec2 uv;
varying vec3 lit;
varying vec3 haze;

#pragma vertex
void main() {
    vec3 world = WorldPosition();
    vec4 fog = Fog(world);
    uv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    lit = aColor.rgb * _Color.rgb * Light(WorldNormal()) * (1.0 - fog.a);
    haze = fog.rgb * fog.a;
    gl_Position = Project(world);
}

#pragma fragment
void main() {
    fragColor = Graded(vec4(texture(_MainTex, uv).rgb * lit + haze, 1.0));
}
