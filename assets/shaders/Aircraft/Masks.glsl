// Colours a paint scheme: 0 and 1 are the camouflage, 5 the underside, 3 and 4 the trim (3 also the spinner), and 2
// the small dark details of a trim, such as an anti-glare panel.
#pragma cull off

uniform sampler2D _LowerMask = white linear;  // red chooses the second camouflage colour
uniform sampler2D _MainTex = white linear;    // red, green and blue are colours 3, 4 and 2
uniform sampler2D _Zones = white linear;      // red is the underside, green the spinner
uniform vec4 _Colors[6];

varying vec2 uv;

#pragma vertex
void main() {
    uv = aUv;
    gl_Position = Project(WorldPosition());
}

#pragma fragment
void main() {
    vec4 zone = texture(_Zones, uv);
    vec4 trim = texture(_MainTex, uv);
    vec4 paint = mix(_Colors[0], _Colors[1], texture(_LowerMask, uv).r);
    paint = mix(mix(paint, _Colors[5], zone.r), _Colors[3], zone.g);
    paint = mix(paint, _Colors[3] * trim.r + _Colors[4] * trim.g + _Colors[2] * trim.b, trim.a);
    fragColor = vec4(paint.rgb, 1.0);
}
