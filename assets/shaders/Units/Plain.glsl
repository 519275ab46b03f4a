// Vehicles, ships and buildings. Vertices with an alpha of 1 take the nation's colour.
#pragma batch
#include "Lib/World"

uniform sampler2D _MainTex = white repeat;  // red is grime, green ribs, blue brickwork; uv2 weighs the last two
uniform vec4 _Color = vec4(0.42, 0.46, 0.36, 1);
uniform float _Damage = 0;  // how much it is scorched
uniform vec4 _Lamps = vec4(0);  // indoors: this light, in place of so much of the daylight

varying vec4 uvs;
varying vec3 lit;
varying vec3 haze;

#pragma vertex
void main() {
    vec3 world = WorldPosition();
    vec4 fog = Fog(world);
    uvs = vec4(aUv, aUv2);
    vec3 normal = WorldNormal();
    vec3 light = mix(Light(normal) + 0.35 * _Ambient.rgb, _Lamps.rgb * (0.85 + 0.15 * normal.y + 0.1 * normal.z), _Lamps.a);
    lit = aColor.rgb * mix(vec3(1), _Color.rgb, step(0.75, aColor.a)) * light * (1.0 - fog.a);
    lit *= 1.0 - 0.6 * _Damage;
    haze = fog.rgb * fog.a;
    gl_Position = Project(world);
}

#pragma fragment
void main() {
    vec3 wear = texture(_MainTex, uvs.xy).rgb;
    fragColor = Graded(vec4(lit * wear.r * mix(1.0, wear.g, uvs.z) * mix(1.0, wear.b, uvs.w) + haze, 1.0));
}
