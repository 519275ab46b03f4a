// A turning propeller: only its see-through vertex colours.
#pragma blend alpha
#pragma cull off
#include "Lib/World"

varying vec4 tint;

#pragma vertex
void main() {
    tint = vec4(aColor.rgb * (_Ambient.rgb + 0.6 * _ColorSun.rgb), aColor.a);
    gl_Position = Project(WorldPosition());
}

#pragma fragment
void main() {
    fragColor = Graded(tint);
}
