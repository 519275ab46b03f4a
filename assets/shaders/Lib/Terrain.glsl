// What the three parts of a terrain share.
#include "Lib/World"

varying vec4 fog;
varying vec3 world;
varying vec3 slope;
varying vec4 masks;
#if LEVEL < 300
varying vec3 light;  // without the shadows, as it is between the corners, but where a slope turns from the sun
#endif

#pragma vertex
void main() {
    world = WorldPosition();
    fog = Fog(world);
    slope = aNormal;
    masks = aColor;
#if LEVEL < 300
    light = Light(aNormal);
#endif
    gl_Position = Project(world);
}

#pragma fragment
