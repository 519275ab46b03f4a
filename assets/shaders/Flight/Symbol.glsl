// A target symbol: one cell of a strip of four, in _Color. An alpha above 0 is health, shown as a bar over it.
#pragma blend alpha
#pragma batch
#pragma cull off
#pragma depth test
#pragma queue 4000
#include "Lib/Grade"

// Symbols are drawn as if they hung this far from the eye: the player's own plane and whatever else is nearer hides
// them, and the land round a target does not.
global float _SymbolDepth = 60;
uniform sampler2D _MainTex = Flight/Sights/Symbols trilinear;
uniform vec4 _MainTex_ST = vec4(1, 1, 0, 0);
uniform vec4 _Color = vec4(1, 1, 1, 0);

varying vec2 place;
varying vec4 tint;

#pragma vertex
void main() {
    place = aUv;
    float brightest = max(max(_Color.r, _Color.g), max(_Color.b, 0.01));
    tint = vec4(mix(_Color.rgb / sqrt(brightest), vec3(1.0), 0.12), _Color.a);
    vec3 sight = WorldPosition() - _Eye;
    gl_Position = Project(_Eye + sight * min(1.0, _SymbolDepth / max(length(sight), 0.001)));
}

#pragma fragment
void main() {
    fragColor = texture(_MainTex, vec2(place.x * 0.25 + _MainTex_ST.z, place.y), -0.5) * vec4(tint.rgb, 0.92);

    vec2 fromBar = abs(place - vec2(0.5, 0.9));
    if (tint.a > 0.0 && fromBar.x < 0.42 && fromBar.y < 0.07) {
        bool filled = fromBar.x < 0.39 && fromBar.y < 0.04 && place.x < 0.11 + 0.78 * tint.a;
        fragColor = filled ? vec4(mix(tint.rgb, vec3(1.0), 0.45), 1.0) : vec4(0.0, 0.0, 0.0, 0.55);
    }
    fragColor = Graded(fragColor);
}
