// White wherever the device can run the full land and water shaders, and nothing where it cannot.
#include "Lib/Terrain"
#include "Lib/Land"
#include "Lib/Water"

void main() {
    fragColor = vec4(1.0 + Grain(world) + abs(Ripples(world)), 1.0);
}
