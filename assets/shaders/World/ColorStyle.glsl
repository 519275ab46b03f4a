// Grades the picture of the world, behind everything of the interface.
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
    vec3 color = texture(_MainTex, uv).rgb;
    color = mix(color, color * color * (3.0 - 2.0 * color), _Contrast);
    color = mix(vec3(dot(color, vec3(0.3, 0.55, 0.15))), color, _Saturation);
    vec2 off = uv - 0.5;
    float exposure = mix(_gain / 3.0, 1.0, saturate(color.g * 5.0 - 4.0));  // the sun itself stays white
    fragColor = vec4(mix(_Darks, _Lights, color) * (exposure - _Vignette * dot(off, off)), 1.0);
}
