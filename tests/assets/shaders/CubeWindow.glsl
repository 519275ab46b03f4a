// What a cube holds in one direction.
uniform samplerCube _Cube = black linear;
uniform vec3 _Direction;

#pragma vertex
void main() {
    gl_Position = Project(WorldPosition());
}

#pragma fragment
void main() {
    fragColor = texture(_Cube, _Direction);
}
