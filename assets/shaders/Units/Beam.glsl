// A cone of light in the air: brightest where it is seen through its middle, and fading away from the lamp.
#pragma blend add
#include "Lib/World"

varying vec3 normal;
varying vec3 sight;
varying vec4 glow;

#pragma vertex
void main() {
    vec3 world = WorldPosition();
    normal = WorldNormal();
    sight = world - _Eye;
    glow = vec4(aColor.rgb, aColor.a * (1.0 - Fog(world).a) * pow(saturate(1.0 - aPosition.z / 800.0), 3.0));
    gl_Position = Project(world);
}

#pragma fragment
void main() {
    float through = dot(normalize(normal), normalize(sight));
    fragColor = Graded(vec4(glow.rgb, glow.a * through * through));
}
