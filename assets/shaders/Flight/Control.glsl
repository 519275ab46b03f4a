// A picture of the flight controls, as see-through as the player has asked for.
#pragma blend alpha
#pragma batch
#pragma cull off

uniform sampler2D _MainTex = white trilinear;
uniform vec4 _Color = vec4(1);
global float _buttonAlpha = 0.9;

varying vec2 uv;
varying vec4 tint;

#pragma vertex
void main() {
    uv = aUv;
    tint = aColor * _Color * vec4(1, 1, 1, _buttonAlpha);
    gl_Position = Project(WorldPosition());
}

#pragma fragment
void main() {
    fragColor = texture(_MainTex, uv, -0.5) * tint;
}
