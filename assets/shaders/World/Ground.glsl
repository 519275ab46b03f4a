#pragma queue 2100
#include "Lib/Terrain"
#include "Lib/Land"

void main() {
    vec3 color = LandColor(world, masks.rgb, slope, Grain(world)) * LandLight(world, slope);
    fragColor = Graded(vec4(Fogged(color, fog), 1.0));
}
