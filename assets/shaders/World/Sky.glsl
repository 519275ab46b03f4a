// Drawn after all that is solid, so that only what shows of it costs anything.
#pragma queue 2400
#pragma depth test
#include "Lib/Sky"

varying vec3 way;

#pragma vertex
void main() {
    way = WorldPosition() - _Eye;
    gl_Position = AtInfinity(Project(WorldPosition()));
}

#pragma fragment
void main() {
    vec3 sight = normalize(way);
    float facing = max(-dot(sight, _SunDir), 0.0);
    float halo = facing / (160.0 - 159.0 * facing) * saturate(sight.y * 12.0);
    fragColor = Graded(vec4(SkyColor(sight) + _ColorSun.rgb * halo * 0.22, 1.0));
}
