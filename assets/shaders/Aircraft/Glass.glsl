// A plane's glass: panes that mirror the sky and let the cockpit show through, and the painted frames between them.
#pragma blend premultiplied
#pragma cull off
#include "Lib/World"
#include "Lib/Aircraft"

#pragma fragment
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
    fragColor = Graded(vec4(mix(color, fog.rgb * alpha, fog.a), alpha));
}
