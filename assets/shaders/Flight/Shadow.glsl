// A picture's outline as a shadow on the ground.
#pragma blend alpha
#pragma cull off
#pragma offset 2
#pragma queue 2900
#include "Lib/Grade"

uniform sampler2D _MainTex = clear;
uniform float _Strength = 0.42;

varying vec2 uv;

#pragma vertex
void main() {
    uv = aUv;
    gl_Position = Project(WorldPosition());
}

#pragma fragment
void main() {
    fragColor = Graded(vec4(0.02, 0.03, 0.07, texture(_MainTex, uv).a * _Strength));
}
