// What the three parts of a terrain share. Its triangles are too large for fog at the vertices.
varying vec3 world;
varying vec3 slope;
varying vec4 masks;

#pragma vertex
void main() {
    world = WorldPosition();
    slope = aNormal;
    masks = aColor;
    gl_Position = Project(world);
}

#pragma fragment
