// The patch of shade under a unit or a building. Its edge on the far side from the sun is drawn out by the height in u.
#pragma batch
#pragma blend alpha
#include "Lib/World"

varying vec4 shade;

#pragma vertex
void main() {
    vec3 world = WorldPosition();
    vec2 slant = _SunDir.xz / max(-_SunDir.y, 0.7);
    world.xz += slant * aUv.x * smoothstep(-0.25, 0.25, dot(WorldNormal().xz, slant));

    // It fades before the depth buffer can no longer tell it from the ground.
    float near = saturate(3.0 - distance(world, _Eye) / 400.0);
    shade = vec4(0.02, 0.04, 0.08, aColor.a * 0.4 * near * (1.0 - Fog(world).a));
    gl_Position = Project(world);
}

#pragma fragment
void main() {
    fragColor = Graded(shade);
}
