// The air rushing past a boosting plane.
#pragma blend alpha
#pragma cull off
#pragma queue 3500
#include "Lib/Grade"

uniform sampler2D _MainTex = Flight/Streaks repeat linear;
global float _SpeedY = 0;
global float _SpeedA = 0;

varying vec2 uv;
varying float strength;

#pragma vertex
void main() {
    uv = vec2(aUv.x, (aUv.y + _SpeedY) * 2.0);
    strength = _SpeedA * saturate(1.0 - aPosition.z / 200.0);
    gl_Position = Project(WorldPosition());
}

#pragma fragment
void main() {
    fragColor = Graded(vec4(1.0, 1.0, 1.0, texture(_MainTex, uv).a * strength));
}
