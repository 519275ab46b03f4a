// What the three parts of a terrain share.
#include "Lib/World"

varying vec4 fog;
varying vec3 world;
varying vec3 slope;
varying vec4 masks;

#pragma vertex
void main() {
    world = WorldPosition();
    fog = Fog(world);
    slope = aNormal;
    masks = aColor;
    gl_Position = Project(world);
}

#pragma fragment
