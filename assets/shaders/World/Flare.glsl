// Each element slides, by its vertex alpha, from the sun across the middle of the screen.
#pragma blend add
#pragma depth off
#pragma cull off
#pragma queue 3900
#include "Lib/World"

uniform sampler2D _MainTex = clear;
global vec2 _FlareDir = vec2(0);
global float _FlareMul = 0;

varying vec2 uv;
varying vec3 tint;

#pragma vertex
void main() {
    float strength = smoothstep(0.6, 1.0, _FlareMul);
    vec2 place = aPosition.xy * 0.6 * step(0.001, strength) + _FlareDir * (0.15 + aColor.a) * 6.0;
    uv = aUv;
    tint = (aColor.rgb * 0.5 + 0.15 * aColor.r + 0.06) * _ColorSun.rgb * strength * 0.6;
    gl_Position = Project(_Model[3].xyz + _ViewRight * place.x + _ViewUp * place.y);
}

#pragma fragment
void main() {
    fragColor = Graded(vec4(tint, texture(_MainTex, uv).a));
}
