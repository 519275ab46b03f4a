// A streak of light. Its quad is shrunk to a point and gives only a place and, by its normal, a direction; the streak
// is drawn out from there, turned to the eye, and never so thin that it is lost in the distance.
#pragma blend premultiplied
#pragma batch
#pragma cull off
#pragma queue 3015

uniform vec4 _Color = vec4(1, 0.55, 0.08, 1);
uniform float _Length = 22;
uniform float _Width = 0.3;

varying vec2 place;

#pragma vertex
void main() {
    vec3 axis = -normalize(WorldNormal());
    vec3 world = WorldPosition() + axis * _Length * aUv.y;
    vec3 sight = world - _Eye;
    float width = _Width + length(sight) * 0.003;
    vec3 across = normalize(cross(axis, sight) + _ViewRight * 0.001);
    vec3 along = normalize(cross(sight, across));
    place = aUv * 2.0 - 1.0;
    gl_Position = Project(world + (across * place.x + along * place.y) * width);
}

#pragma fragment
void main() {
    float body = (1.0 - place.x * place.x) * saturate((1.0 - place.y) * 6.0) * saturate(0.6 + 0.6 * place.y);
    vec3 color = mix(_Color.rgb, vec3(1.0, 0.98, 0.85), body * body * body * 0.8);
    fragColor = vec4(color, 0.9) * saturate(body * 1.4);
}
