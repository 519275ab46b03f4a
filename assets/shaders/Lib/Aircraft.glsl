// The vertex stage of a plane's skin and glass: both uv sets, the vertex colour, and the sky that the surface mirrors.
uniform sampler2D _ColorTex = grey trilinear;
uniform sampler2D _Panels = white trilinear;  // red shades the skin, green frames the glass

varying vec4 uvs;
varying vec4 tint;
varying vec3 normal;
varying vec3 sight;
varying vec3 sky;
varying vec4 fog;

// What glass mirrors below the horizon: the land, dark under the sky's light.
const vec3 kMirroredLand = vec3(0.3, 0.29, 0.24);

#pragma vertex
void main() {
    vec3 world = WorldPosition();
    uvs = vec4(aUv, aUv2);
    tint = aColor;
    normal = WorldNormal();
    sight = normalize(world - _Eye);
    vec3 mirrored = reflect(sight, normal);
    sky = SkyColor(vec3(mirrored.x, abs(mirrored.y), mirrored.z));
    fog = Fog(world);
    gl_Position = Project(world);
}

