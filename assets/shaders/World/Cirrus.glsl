// A level sheet of streaks overhead, which thins out towards its rim.
#pragma blend alpha
#pragma queue 2420
#include "Lib/Sky"

uniform sampler2D _MainTex = black repeat linear;
uniform vec4 _MainTex_ST = vec4(1, 1, 0, 0);

varying vec4 uvAndPlace;

#pragma vertex
void main() {
    uvAndPlace = vec4(aUv * _MainTex_ST.xy + _MainTex_ST.zw, aUv * 2.0 - 1.0);
    gl_Position = AtInfinity(Project(WorldPosition()));
}

#pragma fragment
void main() {
    float inside = saturate(1.0 - length(uvAndPlace.zw));
    fragColor = vec4(_ColorClouds.rgb, texture(_MainTex, uvAndPlace.xy).r * inside * (0.3 + 0.55 * _ColorClouds.a));
    fragColor = Graded(fragColor);
}
