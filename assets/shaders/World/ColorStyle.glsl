// A colour style: its values are handed to the world's camera, whose shaders grade what they draw (Lib/Grade). On a
// dense screen, where the world is drawn smaller, this shows its picture behind everything of the interface.
#pragma queue 1000
#pragma depth off

uniform sampler2D _MainTex = black nearest;
uniform float _gain = 3;  // neutral
uniform float _Contrast = 0;
uniform float _Saturation = 1;
uniform vec3 _Darks = vec3(0);  // added to the shadows
uniform vec3 _Lights = vec3(1);  // multiplies the highlights
uniform float _Vignette = 0;

varying vec2 uv;

#pragma vertex
void main() {
    uv = aUv;
    gl_Position = vec4(aUv * 2.0 - 1.0, 0.0, 1.0);
}

#pragma fragment
void main() {
    fragColor = vec4(texture(_MainTex, uv).rgb, 1.0);
}
