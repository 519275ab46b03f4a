// A streak of light. Its quad is shrunk to a point and gives only a place and, by its normal, a direction; the streak
// is drawn out from there, turned to the eye. On screen it is a line of a pixel or two at any distance: a round that
// passes close by is no wider than one far off, and one that has only just left the muzzle under the eye is not drawn.
#pragma blend premultiplied
#pragma batch
#pragma cull off
#pragma queue 3015
#include "Lib/Grade"

uniform vec4 _Color = vec4(1, 0.55, 0.08, 1);
uniform float _Length = 12;
uniform float _Width = 0.3;

varying vec2 place;
varying float seen;

#pragma vertex
void main() {
    vec3 axis = -normalize(WorldNormal());
    vec3 world = WorldPosition() + axis * _Length * aUv.y;
    vec3 sight = world - _Eye;
    float away = length(sight);
    // A thousandth of the distance is about a pixel at the rest view; _Width only lets a heavier round be a little wider.
    float width = away * (0.0009 + _Width * 0.002);
    vec3 across = normalize(cross(axis, sight) + _ViewRight * 0.001);
    vec3 along = normalize(cross(sight, across));
    place = aUv * 2.0 - 1.0;
    seen = saturate((away - 12.0) / 25.0);
    gl_Position = Project(world + (across * place.x + along * place.y) * width);
}

#pragma fragment
void main() {
    float core = saturate(1.0 - abs(place.x));
    float body = core * core * saturate((1.0 - place.y) * 5.0) * saturate(0.35 + 0.65 * (place.y * 0.5 + 0.5));
    vec3 color = mix(_Color.rgb, vec3(1.0, 0.97, 0.85), saturate(body * 1.6 - 0.3));
    fragColor = Graded(vec4(color, 1.0) * saturate(body * 1.8) * seen);
}
