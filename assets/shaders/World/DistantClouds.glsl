// Banks of cloud that rise out of the haze on the horizon.
#pragma blend alpha
#pragma queue 2430
#include "Lib/Sky"

uniform sampler2D _MainTex = clear linear;

varying vec3 uvAndHeight;
varying vec3 haze;

#pragma vertex
void main() {
    vec3 world = WorldPosition();
    uvAndHeight = vec3(aUv, aPosition.y / 1000.0);
    haze = FogColor(normalize(world - _Eye));
    gl_Position = AtInfinity(Project(world));
}

#pragma fragment
void main() {
    vec4 cloud = texture(_MainTex, uvAndHeight.xy);
    float clear = saturate(uvAndHeight.z * 2.4);
    fragColor = vec4(mix(haze, CloudColor(cloud.r), 0.35 + 0.5 * clear), cloud.a * clear * (0.55 + 0.4 * _ColorClouds.a));
    fragColor = Graded(fragColor);
}
