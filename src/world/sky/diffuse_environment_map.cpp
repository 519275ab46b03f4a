/*
 * Averages a cube of surroundings over the half of the sky that each direction faces, and gives
 * the result to a list of materials. The surroundings are first flattened into a list of weighted
 * sources; every texel of the new cube then runs through that whole list.
 */
#include "world/sky/diffuse_environment_map.h"

#include "engine/render/material.h"
#include "engine/scene/type_builder.h"

namespace dovrask {
namespace {

// At equal angle and area, one white texel among twenty black ones gives 20 / 40, a half, where a
// plain average would give about 0.05.
constexpr float kLampWeight = 20;

/// Calls back with each texel and the unit direction in which it lies, and how much of the sky it covers.
template <class Faces, class Visitor>
void ForEachTexel(Faces& faces, Visitor visit) {
    for (size_t face = 0; face < faces.size(); ++face) {
        const int size = faces[face].width;
        for (int i = 0; i < size * size; ++i) {
            const Vec3 onCube((Vec2(i % size, i / size) + 0.5f) / Vec2(size) - 0.5f, 0.5f);
            const Vec3 way = Normalized(onCube);
            // The solid angle but for a constant factor: the cosine at the texel over its squared
            // distance. It is 4 at the middle of a face and about 0.77 at a corner, so without it
            // the corners would count too much.
            visit(faces[face], i % size, i / size, CubeFaceRotation(face) * way, way.z / SqrLength(onCube));
        }
    }
}

}  // namespace

CubeFaces ConvolveDiffuse(const CubeFaces& surroundings) {
    struct Source {
        Vec3 direction;
        float weight;
        Color color;
    };
    std::vector<Source> sources;
    ForEachTexel(surroundings, [&](const Image& face, int x, int y, const Vec3& direction, float area) {
        const Color color = face.Pixel(x, y);
        sources.push_back(
            {direction, std::min({color.r, color.g, color.b}) > 0.99f ? kLampWeight * area : area, color});
    });

    CubeFaces gathered = surroundings;
    ForEachTexel(gathered, [&](Image& face, int x, int y, const Vec3& normal, float) {
        Color sum = kClear;
        float total = 0;
        for (const Source& source : sources) {
            const float weight = std::max(Dot(source.direction, normal), 0.0f) * source.weight;
            sum = sum + source.color * weight;
            total += weight;
        }
        // Dividing by the summed weights cancels their scale, so surroundings of a single colour
        // come back unchanged.
        face.SetPixel(x, y, sum * (1 / total));
    });
    return gathered;
}

void ComputeDiffuseEnvironmentMap::Describe(TypeBuilder<ComputeDiffuseEnvironmentMap>& type) {
    using Self = ComputeDiffuseEnvironmentMap;
    type.Field("mat", &Self::mat).Method("ComputeConvolution", &Self::ComputeConvolution);
}

void ComputeDiffuseEnvironmentMap::ComputeConvolution(const TexturePtr& source) {
    // Without readable faces the materials keep the map they have.
    if (source && source->Faces()) return Assign(Texture::CreateCube(ConvolveDiffuse(*source->Faces())));
    Log::Warning("_Cube == null on material: {}", !mat.empty() && mat[0] ? mat[0]->Name() : "");
}

void ComputeDiffuseEnvironmentMap::Assign(const TexturePtr& map) {
    for (const MaterialPtr& material : mat) {
        if (material) material->SetTexture("_CubeL", map);
    }
}

}  // namespace dovrask
