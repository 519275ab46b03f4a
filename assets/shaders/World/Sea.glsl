#pragma queue 2120
#include "Lib/Terrain"
#include "Lib/Land"
#include "Lib/Water"

void main() {
    fragColor = Graded(vec4(Fogged(WaterColor(world, Depth(masks.a), Ripples(world)), fog), 1.0));
}
