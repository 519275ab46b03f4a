// For what is drawn at the very back, whatever the camera's range.
#pragma cull off
#include "Lib/World"

global vec4 _ColorClouds = vec4(1);

vec4 AtInfinity(vec4 projected) {
    return vec4(projected.xy, projected.w * 0.999999, projected.w);
}

// A cloud's picture is white where the sun reaches it.
vec3 CloudColor(float brightness) {
    return mix(mix(_Ambient.rgb, _ColorFog.rgb, 0.55), _ColorClouds.rgb, brightness);
}
