// Streets, yards and runways, laid over level ground.
#pragma blend alpha
#pragma queue 2190
#pragma offset 2
#include "Lib/World"

uniform sampler2D _MainTex = clear;
global vec4 _HueColor = vec4(1, 1, 1, 0);

varying vec4 uvs;
varying vec4 fog;

#pragma vertex
void main() {
    vec3 world = WorldPosition();
    uvs = vec4(aUv, ShadowUv(world));
    fog = Fog(world);
    gl_Position = Project(world);
}

#pragma fragment
void main() {
    vec4 paving = texture(_MainTex, uvs.xy);
    vec3 color = mix(paving.rgb, _HueColor.rgb * 0.8, _HueColor.a * 0.5) * Light(vec3(0, 1, 0));
    fragColor = Graded(vec4(Fogged(color * texture(_Shadows, uvs.zw).rgb, fog), paving.a));
}
