// A bar that fills as _progress rises, or with _Drains empties, and reddens on the way. With _Ring it is bent into
// most of a circle.
#pragma blend alpha
#pragma cull off
#include "Lib/Clip"

uniform float _progress = 0;
uniform float _Drains = 0;
uniform float _Ring = 0;
uniform vec4 _Color = vec4(0.91, 0.63, 0.17, 1);
uniform vec4 _ColorEnd = vec4(0.9, 0.25, 0.17, 1);
uniform vec4 _ColorEmpty = vec4(0.94, 0.91, 0.85, 0.2);

#include "Lib/Widget"

#pragma fragment
void main() {
    vec2 centred = uvAndPlace.xy * 2.0 - 1.0;
    float around = atan(centred.x, centred.y) / 5.2 + 0.5;
    float offRing = abs(length(centred) - 0.93) - 0.05;
    float ring = saturate(0.5 - offRing / fwidth(offRing)) * step(abs(around - 0.5), 0.5);

    float along = mix(uvAndPlace.x, around, _Ring);
    vec4 full = mix(_Color, _ColorEnd, smoothstep(0.45, 0.85, _progress));
    fragColor = along < mix(_progress, 1.0 - _progress, _Drains) ? full : _ColorEmpty;
    fragColor.a *= mix(1.0, ring, _Ring) * Unclipped(uvAndPlace.zw);
}
