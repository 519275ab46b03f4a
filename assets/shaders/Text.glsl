// Glyphs from distance fields, whose edge is one pixel soft at any size.
#pragma blend alpha
#pragma batch
#pragma cull off
#include "Lib/Clip"

global sampler2D _Glyphs = clear linear;
uniform vec4 _Color = vec4(1);
uniform float _Weight = 0;  // up to about 0.3 thickens the strokes
uniform float _Softness = 0;  // up to about 0.5 blurs them, for a shadow

varying vec4 uvAndPlace;
varying vec4 tint;

#pragma vertex
void main() {
    vec3 world = WorldPosition();
    uvAndPlace = vec4(aUv, world.xy);
    tint = aColor * _Color;
    gl_Position = Project(world);
}

#pragma fragment
const vec2 kAtlasSize = vec2(2048.0, 1024.0);
const float kFieldWidth = 16.0;  // of a glyph's field, in texels

void main() {
    float inside = texture(_Glyphs, uvAndPlace.xy).r - 0.5 + _Weight;
    float pixel = length(fwidth(uvAndPlace.xy * kAtlasSize)) * 0.75 / kFieldWidth;
    float cover = saturate(inside / min(pixel + _Softness, 0.9) + 0.55);
    fragColor = vec4(tint.rgb, tint.a * cover * Unclipped(uvAndPlace.zw));
}
