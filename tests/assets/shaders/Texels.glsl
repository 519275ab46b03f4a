// The texels of a picture as they are, one a pixel.
uniform sampler2D _MainTex = black nearest;

varying vec2 uv;

#pragma vertex
void main() {
    uv = aUv;
    gl_Position = Project(WorldPosition());
}

#pragma fragment
void main() {
    fragColor = texture(_MainTex, uv);
}
