// A bar filled from the left to `_progress`, from 0 to 1, over a dim track.
#pragma blend alpha
#pragma cull off
#include "Lib/Clip"

uniform vec4 _Color = vec4(1);
uniform float _progress = 0;

#include "Lib/Widget"

#pragma fragment
void main() {
    float along = uvAndPlace.x;
    vec3 filled = _Color.rgb * (0.8 + 0.3 * uvAndPlace.y);
    fragColor = along < _progress ? vec4(filled, 1.0) : vec4(0.5, 0.5, 0.42, 0.35);
    fragColor.a *= Unclipped(uvAndPlace.zw);
}
