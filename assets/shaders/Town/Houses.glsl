// Houses: the atlas times the roof's tint, under the climate's snow or sand, which lies thickest on the roofs.
#include "Lib/World"

uniform sampler2D _MainTex = white repeatU;
global vec4 _HueColor = vec4(1, 1, 1, 0);

varying vec2 uv;
varying vec3 lit;
varying vec3 veil;

#pragma vertex
void main() {
    vec3 world = WorldPosition();
    vec3 normal = WorldNormal();
    vec4 fog = Fog(world);
    vec3 light = Light(normal) * (1.0 - fog.a);
    float cover = _HueColor.a * mix(0.45, 1.0, saturate(normal.y * 1.5));
    uv = aUv;
    lit = mix(aColor.rgb, vec3(0.85), 0.3) * light * (1.0 - cover);
    veil = _HueColor.rgb * 0.85 * light * cover + fog.rgb * fog.a;
    gl_Position = Project(world);
}

#pragma fragment
void main() {
    fragColor = Graded(vec4(texture(_MainTex, uv).rgb * lit + veil, 1.0));
}
