// A bar of segments, filled from the left. The alpha of _Color is how full it is, not how opaque.
#pragma blend alpha
#pragma cull off
#include "Lib/Clip"

uniform vec4 _Color = vec4(1);
uniform float _Segments = 5;

#include "Lib/Widget"

#pragma fragment
void main() {
    float along = uvAndPlace.x;
    float gap = _Segments > 1.0 ? 0.16 : 0.0;
    float inSegment = step(fract(along * _Segments), 1.0 - gap);
    vec3 filled = _Color.rgb * (0.8 + 0.3 * uvAndPlace.y);
    fragColor = along < _Color.a ? vec4(filled, 1.0) : vec4(0.5, 0.5, 0.42, 0.35);
    fragColor.a *= inSegment * Unclipped(uvAndPlace.zw);
}
