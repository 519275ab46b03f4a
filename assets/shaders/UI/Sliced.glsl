// For drawings with fixed corners. Their middles are squeezed, where mipmaps would blur the edge.
#pragma blend alpha
#pragma batch
#include "Lib/Clip"

uniform sampler2D _MainTex = white linear;
uniform vec4 _Color = vec4(1);

varying vec4 uvAndPlace;

#pragma vertex
void main() {
    vec3 world = WorldPosition();
    uvAndPlace = vec4(aUv, world.xy);
    gl_Position = Project(world);
}

#pragma fragment
void main() {
    fragColor = texture(_MainTex, uvAndPlace.xy) * _Color;
    fragColor.a *= Unclipped(uvAndPlace.zw);
}
