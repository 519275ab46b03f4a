// Smoke, spray, fire and sparks. They melt into the fog, and fade before they can fill the screen.
#pragma blend premultiplied
#pragma batch
#pragma cull off
#pragma queue 3010
#include "Lib/World"

uniform sampler2D _MainTex = white repeat;
uniform vec4 _MainTex_ST = vec4(1, 1, 0, 0);
uniform vec4 _Color = vec4(1);
uniform float _Glow = 0;  // 0 takes the weather's light; 1 shines by itself
uniform float _Cover = 1;  // 0 only adds light; 1 hides what is behind it
uniform float _NearFade = 8;  // metres

varying vec2 uv;
varying vec4 tint;

#pragma vertex
void main() {
    vec3 world = WorldPosition();
    vec4 fog = Fog(world);
    uv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    tint = aColor * _Color;
    tint.rgb *= mix(min(_Ambient.rgb + _ColorSun.rgb * 0.7, 1.0), vec3(1.0), _Glow);
    tint.rgb = mix(tint.rgb, fog.rgb * _Cover, fog.a);
    tint.a *= saturate(distance(world, _Eye) / max(_NearFade, 0.001) * 1.5 - 0.5);
    gl_Position = Project(world);
}

#pragma fragment
void main() {
    vec4 color = texture(_MainTex, uv) * tint;
    fragColor = Graded(vec4(color.rgb, _Cover) * color.a);
}
