#pragma blend alpha
#pragma queue 2410
#include "Lib/Sky"

uniform sampler2D _MainTex = white;
uniform float _Brightness = 1.1;

varying vec2 uv;

#pragma vertex
void main() {
    uv = aUv;
    gl_Position = AtInfinity(Project(WorldPosition()));
}

#pragma fragment
void main() {
    fragColor = Graded(texture(_MainTex, uv) * vec4(min(_ColorSun.rgb * _Brightness + 0.3, 1.0), 1.0));
}
