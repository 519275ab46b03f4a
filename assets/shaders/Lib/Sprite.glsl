// A picture times _Color times the vertex colour, clipped. The including shader chooses how it is blended.
#pragma batch
#pragma cull off
#include "Lib/Clip"
#include "Lib/Grade"

uniform sampler2D _MainTex = white trilinear;
uniform vec4 _MainTex_ST = vec4(1, 1, 0, 0);
uniform vec4 _Color = vec4(1);

varying vec4 uvAndPlace;
varying vec4 tint;

#pragma vertex
void main() {
    vec3 world = WorldPosition();
    uvAndPlace = vec4(aUv * _MainTex_ST.xy + _MainTex_ST.zw, world.xy);
    tint = aColor * _Color;
    gl_Position = Project(world);
}

#pragma fragment
void main() {
    fragColor = Graded(texture(_MainTex, uvAndPlace.xy, -0.5) * tint);
    fragColor.a *= Unclipped(uvAndPlace.zw);
}
