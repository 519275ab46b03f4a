// A paint pattern on the outline of a plane seen from above, in neutral colours.
#pragma blend alpha

uniform sampler2D _MainTex = clear;

varying vec2 place;

#pragma vertex
void main() {
    place = aUv * 2.0 - 1.0;
    gl_Position = Project(WorldPosition());
}

#pragma fragment
float Inside(vec2 centre, vec2 radii) {
    float reach = length((place - centre) / radii);
    return saturate((1.0 - reach) / fwidth(reach) + 0.5);
}

void main() {
    float body = Inside(vec2(0), vec2(0.19, 0.96));
    float wing = Inside(vec2(0, 0.22), vec2(0.98, 0.32));
    float tail = Inside(vec2(0, -0.72), vec2(0.46, 0.16));

    // The strips of the paint layout that hold the fuselage, the wings and the tail.
    vec2 uv = body > 0.5 ? vec2(0.5 + 0.5 * place.y, 0.22 + place.x * 0.3)
            : wing > 0.0 ? vec2(0.5 + 0.49 * place.x, 0.56 + (place.y - 0.22) * 0.28)
                         : vec2(0.24 + 0.5 * place.x, 0.9 + (place.y + 0.72) * 0.5);
    vec4 mask = textureLod(_MainTex, uv, 1.0);
    vec3 cover = mask.rgb * mask.a;
    vec3 color = mix(vec3(0.56, 0.6, 0.5), vec3(0.93, 0.7, 0.22), cover.r);
    color = mix(mix(color, vec3(0.96), cover.g), vec3(0.1), cover.b);
    fragColor = vec4(color * (0.88 + 0.12 * body), max(body, max(wing, tail)));
}
