// The soft shadow of a box on level ground. The object's scale is the box's size.
#pragma blend alpha
#pragma queue 2210
#pragma offset 3
#pragma cull off
#include "Lib/World"

varying vec4 placeAndCast;
varying vec3 extentsAndStrength;

#pragma vertex
void main() {
    mat3 box = mat3(_Model);
    vec2 extents = (abs(box[0].xz) + abs(box[2].xz)) / 2.0;
    vec2 thrown = _SunDir.xz / max(-_SunDir.y, 0.35) * box[1].y;
    vec2 place = thrown / 2.0 + sign(aPosition.xy) * (extents + abs(thrown) / 2.0 + 2.0);
    vec3 world = _Model[3].xyz + vec3(place.x, 0.05, place.y);
    placeAndCast = vec4(place, thrown);
    extentsAndStrength = vec3(extents, 0.45 * (1.0 - Fog(world).a));
    gl_Position = Project(world);
}

#pragma fragment
void main() {
    vec2 thrown = placeAndCast.zw;
    float outside = 100.0;
    for (float along = 0.0; along <= 1.0; along += 0.25) {
        vec2 beyond = abs(placeAndCast.xy - thrown * along) - extentsAndStrength.xy * (1.0 - 0.35 * along * along);
        outside = min(outside, length(max(beyond + 1.5, 0.0)) - 1.5);
    }
    fragColor = Graded(vec4(0.03, 0.05, 0.12, smoothstep(1.5, -1.2, outside) * extentsAndStrength.z));
}
