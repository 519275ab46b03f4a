// A target symbol beside an objective. The radar's colours carry no opacity.
#pragma blend alpha

uniform sampler2D _MainTex = white;
uniform vec4 _MainTex_ST = vec4(1, 1, 0, 0);
uniform vec4 _Color = vec4(1);

varying vec2 uv;

#pragma vertex
void main() {
    uv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = Project(WorldPosition());
}

#pragma fragment
void main() {
    fragColor = texture(_MainTex, uv) * vec4(_Color.rgb, 1.0);
}
