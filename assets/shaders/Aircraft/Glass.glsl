// A plane's glass: panes that mirror the sky and let the cockpit show through, and the painted frames between them.
#pragma blend premultiplied
#pragma cull off
#include "Lib/World"

uniform sampler2D _ColorTex = grey trilinear;
uniform sampler2D _Panels = white trilinear;  // green frames the glass

varying vec4 uvs;
varying vec4 tint;
varying vec3 normal;
varying vec3 sight;
varying vec3 sky;
varying vec4 fog;

#pragma vertex
void main() {
    vec3 world = WorldPosition();
    uvs = vec4(aUv, aUv2);
    tint = aColor;
    normal = WorldNormal();
    sight = normalize(world - _Eye);
    vec3 mirrored = reflect(sight, normal);
    sky = SkyColor(vec3(mirrored.x, abs(mirrored.y), mirrored.z));
    fog = Fog(world);
    gl_Position = Project(world);
}

#pragma fragment
// What glass mirrors below the horizon: the land, dark under the sky's light.
const vec3 kMirroredLand = vec3(0.3, 0.29, 0.24);

void main() {
    vec3 n = normalize(normal) * (gl_FrontFacing ? 1.0 : -1.0);
    float frame = texture(_Panels, uvs.zw, -0.7).g;
    vec3 paint = texture(_ColorTex, uvs.xy, -0.7).rgb * tint.rgb;

    // Clear when looked through straight, a mirror at a glance, with the horizon sharp across it.
    float grazing = 1.0 - saturate(abs(dot(n, sight)));
    float fresnel = grazing * grazing * grazing;
    float below = reflect(sight, n).y;
    vec3 mirrored = sky * mix(kMirroredLand * _Ambient.rgb * 1.6, vec3(1), smoothstep(-0.03, 0.03, below));
    float cover = (0.22 + 0.7 * fresnel) * tint.g;
    vec3 pane = mirrored * cover + Highlight(n, sight, 600.0) * 4.0 * tint.g;

    vec3 frames = paint * Light(n);
    float alpha = mix(cover, 1.0, frame);
    vec3 color = mix(pane, frames, frame);
    fragColor = vec4(mix(color, fog.rgb * alpha, fog.a), alpha);
}
