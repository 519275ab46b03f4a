// From the sea's shader at a height mask of 0.2, through surf and sand, to the ground's at 0.75.
#pragma queue 2110
#include "Lib/Terrain"
#include "Lib/Land"
#include "Lib/Water"

uniform vec4 _Sand = vec4(0.78, 0.7, 0.52, 1);

void main() {
    vec3 grain = Grain(world);
    vec3 ripples = Ripples(world);
    float height = masks.a + (grain.g - 0.5) * 0.1;
    float sandLine = 0.31 + 0.29 * _beachSize;

    vec3 sand = _Sand.rgb * (0.85 + 0.3 * grain.r) * (0.7 + 0.3 * smoothstep(0.28, 0.38, height));
    vec3 land = mix(sand, LandColor(world, masks.rgb, slope, grain), smoothstep(sandLine - 0.05, sandLine + 0.07, height));
    vec3 color = mix(WaterColor(world, Depth(masks.a), ripples), land * LandLight(world, slope), smoothstep(0.23, 0.31, height));

    float surfLine = 0.255 + 0.012 * sin(_Time * 0.9 + ripples.z * 5.0);
    float surf = saturate(1.0 - abs(height - surfLine) * 45.0) * saturate(0.6 + 1.5 * ripples.z) * _beachSize;
    fragColor = Graded(vec4(Fogged(mix(color, Light(vec3(0, 1, 0)), surf * 0.75), fog), 1.0));
}
