// A whole aircraft. The vertex colour's alpha says what a surface is: 1 painted, 0.5 bare, 0 glass.
#include "Lib/World"
#include "Lib/Aircraft"

#pragma fragment
void main() {
    vec3 n = normalize(normal);
    vec2 detail = texture(_Panels, uvs.zw, -0.7).rg;
    float glass = step(tint.a, 0.25) * (1.0 - detail.g);
    float bare = step(abs(tint.a - 0.5), 0.25);
    vec3 paint = mix(texture(_ColorTex, uvs.xy, -0.7).rgb, vec3(1), bare) * tint.rgb * detail.r;
    vec3 albedo = mix(paint, vec3(0.02, 0.035, 0.045), glass);

    // Metal mirrors the sky softly. Glass mirrors it sharply, with the horizon across it, and more at a glance.
    float grazing = 1.0 - saturate(-dot(n, sight));
    float fresnel = grazing * grazing * grazing;
    float below = reflect(sight, n).y;
    float horizon = mix(smoothstep(-0.35, 0.1, below), smoothstep(-0.03, 0.03, below), glass);
    vec3 mirrored = sky * mix(mix(vec3(0.35), kMirroredLand * _Ambient.rgb * 1.6, glass), vec3(1), horizon);
    float mirror = mix(0.07 + 0.28 * fresnel, 0.3 + 0.65 * fresnel, glass);
    vec3 glint = Highlight(n, sight, mix(18.0, 600.0, glass)) * mix(0.6 * detail.r, 4.0, glass);
    // A little light from the viewer keeps the paint readable on the shaded side.
    vec3 fill = _Ambient.rgb * 0.5 * (1.0 - grazing) * (1.0 - saturate(-dot(n, _SunDir)));
    vec3 color = mix(albedo * (Light(n) + fill), mirrored, mirror * tint.g) + glint * tint.g;
    fragColor = Graded(vec4(Fogged(color, fog), 1.0));
}
