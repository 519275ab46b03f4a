// A face made of drawings laid over one another: head, eyes, nose, mouth, beard, headwear and jacket.
#pragma blend alpha
#pragma cull off
#include "Lib/Clip"

uniform sampler2D _MainTex = clear trilinear;
uniform sampler2D _MainTex2 = clear trilinear;
uniform sampler2D _MainTex3 = clear trilinear;
uniform sampler2D _MainTex4 = clear trilinear;
uniform sampler2D _MainTex5 = clear trilinear;
uniform sampler2D _MainTex6 = clear trilinear;
uniform sampler2D _MainTex7 = clear trilinear;

#include "Lib/Widget"

#pragma fragment
void Lay(sampler2D layer) {
    vec4 paint = texture(layer, uvAndPlace.xy, -0.5);
    fragColor.rgb = mix(fragColor.rgb, paint.rgb, paint.a);
}

void main() {
    fragColor = texture(_MainTex, uvAndPlace.xy, -0.5);
    Lay(_MainTex2);
    Lay(_MainTex3);
    Lay(_MainTex4);
    Lay(_MainTex5);
    Lay(_MainTex6);
    Lay(_MainTex7);
    fragColor.a *= Unclipped(uvAndPlace.zw);
}
