// A whole aircraft. The vertex colour's alpha says what a surface is: 1 painted, 0.5 bare, 0 glass.
#include "Lib/World"

uniform sampler2D _ColorTex = grey trilinear;
uniform sampler2D _Panels = white trilinear;  // red shades the skin, green frames the glass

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
    sky = SkyColor(mirrored) * mix(0.35, 1.0, smoothstep(-0.35, 0.1, mirrored.y));
    fog = Fog(world);
    gl_Position = Project(world);
}

#pragma fragment
void main() {
    vec3 n = normalize(normal);
    vec2 detail = texture(_Panels, uvs.zw, -0.7).rg;
    float glass = step(tint.a, 0.25) * (1.0 - detail.g);
    float bare = step(abs(tint.a - 0.5), 0.25);
    vec3 paint = mix(texture(_ColorTex, uvs.xy, -0.7).rgb, vec3(1), bare) * tint.rgb * detail.r;
    vec3 albedo = mix(paint, vec3(0.03, 0.07, 0.08), glass);

    float grazing = 1.0 - saturate(-dot(n, sight));
    float mirror = mix(0.07, 0.2 + 0.6 * smoothstep(0.1, 0.9, n.y), glass) + 0.28 * grazing * grazing * grazing;
    vec3 glint = Highlight(n, sight, mix(18.0, 120.0, glass)) * mix(0.6 * detail.r, 1.6, glass);
    // A little light from the viewer keeps the paint readable on the shaded side.
    vec3 fill = _Ambient.rgb * 0.5 * (1.0 - grazing) * (1.0 - saturate(-dot(n, _SunDir)));
    vec3 color = mix(albedo * (Light(n) + fill), sky, mirror * tint.g) + glint * tint.g;
    fragColor = vec4(Fogged(color, fog), 1.0);
}
