// A strip on the ground, with u along it. Its vertex alpha is already opaque at 0.2.
#pragma blend alpha
#pragma queue 2200
#pragma offset 2
#include "Lib/World"

uniform sampler2D _MainTex = grey repeatU trilinear;
uniform vec4 _Color = vec4(1);

varying vec4 uvs;
varying vec4 fog;
varying float cover;

#pragma vertex
void main() {
    vec3 world = WorldPosition();
    uvs = vec4(aUv, ShadowUv(world));
    fog = Fog(world);
    cover = aColor.a * 5.0;
    gl_Position = Project(world);
}

#pragma fragment
void main() {
    vec3 light = _Ambient.rgb + SunLight(vec3(0, 1, 0)) * texture(_Shadows, uvs.zw).g;
    fragColor = Graded(vec4(Fogged(texture(_MainTex, uvs.xy, -1.0).rgb * _Color.rgb * light, fog), saturate(cover)));
}
