// The colour style of a scene, which its world's camera hands to everything that it draws: each shader passes what it
// writes through Graded(), as blended. A camera without a style leaves the colours as they are.
global float _gain = 3;  // neutral
global float _Contrast = 0;
global float _Saturation = 1;
global vec3 _Darks = vec3(0);  // added to the shadows
global vec3 _Lights = vec3(1);  // multiplies the highlights
global float _Vignette = 0;

#ifdef FRAGMENT
vec3 Styled(vec3 color) {
    color = mix(color, color * color * (3.0 - 2.0 * color), _Contrast);
    return mix(vec3(dot(color, vec3(0.3, 0.55, 0.15))), color, _Saturation);
}

float Exposure(vec3 styled) {
    vec2 off = gl_FragCoord.xy / _ScreenSize - 0.5;
    float exposure = mix(_gain / 3.0, 1.0, saturate(styled.g * 5.0 - 4.0));  // the sun itself stays white
    return exposure - _Vignette * dot(off, off);
}

// What is blended over the picture mixes nearly as it would have in the picture before the style: the darks come with
// its cover alone, and what only adds light is scaled and left unshaped.
vec4 Graded(vec4 color) {
#if defined(BLEND_add)
    vec3 light = mix(vec3(dot(color.rgb, vec3(0.3, 0.55, 0.15))), color.rgb, _Saturation);
    return vec4((_Lights - _Darks) * light * Exposure(vec3(0.0)), color.a);
#elif defined(BLEND_premultiplied)
    // Shaped as its colour under its cover, and what shines beyond that only scaled.
    vec3 own = saturate(color.rgb / max(color.a, 0.004));
    vec3 styled = Styled(own);
    vec3 light = styled * color.a + color.rgb - own * color.a;
    return vec4((_Darks * color.a + (_Lights - _Darks) * light) * Exposure(light), color.a);
#elif defined(BLEND_multiply)
    return color;
#else
    vec3 styled = Styled(saturate(color.rgb));
    return vec4(mix(_Darks, _Lights, styled) * Exposure(styled), color.a);
#endif
}
#endif
