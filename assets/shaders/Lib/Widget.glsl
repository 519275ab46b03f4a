// The vertex stage of a widget that can be clipped: it hands on the texture coordinates and the place on the screen.
varying vec4 uvAndPlace;

#pragma vertex
void main() {
    vec3 world = WorldPosition();
    uvAndPlace = vec4(aUv, world.xy);
    gl_Position = Project(world);
}
