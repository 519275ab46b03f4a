// For drawings with fixed corners. Their middles are squeezed, where mipmaps would blur the edge.
#pragma blend alpha
#pragma batch
#include "Lib/Clip"

uniform sampler2D _MainTex = white linear;
uniform vec4 _Color = vec4(1);

#include "Lib/Widget"

#pragma fragment
void main() {
    fragColor = texture(_MainTex, uvAndPlace.xy) * _Color;
    fragColor.a *= Unclipped(uvAndPlace.zw);
}
