// Each cloud is four vertices at one point, which green and blue spread into a diamond.
#pragma blend alpha
#pragma queue 3001
#include "Lib/Sky"

uniform sampler2D _MainTex = clear;

varying vec4 uvLightAndCover;
varying vec4 fog;

#pragma vertex
// The top, bottom, left and right vertices, moved to the corners of the part of the diamond that holds any cloud.
const vec2 kCorners[4] = vec2[](vec2(-0.34, 0.25), vec2(0.34, -0.16), vec2(-0.34, -0.16), vec2(0.34, 0.25));

void main() {
    vec3 center = WorldPosition();
    float range = distance(center, _Eye);
    vec3 sight = (center - _Eye) / range;
    vec3 right = normalize(vec3(sight.z + 0.001, 0.0, -sight.x));
    vec2 corner = kCorners[gl_VertexID & 3];
    vec3 spread = corner.x * right + corner.y * cross(sight, right) * 0.8;
    float size = 750.0 + 650.0 * fract(center.x * 0.37);

    vec2 moved = (corner - aColor.gb + 0.5) * vec2(1 - (gl_VertexID >> 1 & 2), 1.0);  // every other cloud is mirrored
    vec2 uv = aUv + vec2(moved.y + moved.x, moved.y - moved.x) / 4.0;

    // A cloud thins out before it can fill the screen.
    fog = Fog(center);
    float cover = saturate(range / size * 1.6 - 0.4) * (1.0 - fog.a * fog.a * fog.a);
    uvLightAndCover = vec4(uv, 0.88 + 0.3 * (corner.y - dot(spread, _SunDir)), cover * 0.95);
    gl_Position = Project(center + spread * size * step(0.01, cover));
}

#pragma fragment
void main() {
    vec4 cloud = texture(_MainTex, uvLightAndCover.xy);
    vec3 color = CloudColor(saturate(cloud.r * (uvLightAndCover.z + 0.12)));
    fragColor = Graded(vec4(mix(color, fog.rgb, fog.a * 0.6), cloud.a * uvLightAndCover.w));
}
