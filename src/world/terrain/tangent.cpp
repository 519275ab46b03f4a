/*
 * Derives a tangent for each vertex from the way the texture runs over the triangles around it.
 * Every triangle adds its directions of u and v to its three corners; a second pass then squares
 * the sum with the normal.
 */
#include "world/terrain/tangent.h"

#include "engine/scene/type_builder.h"

namespace dovrask {

void ComputeTangents(MeshData& mesh) {
    const size_t count = mesh.positions.size();
    // Without a normal and a texture coordinate for every position, the mesh is left as it is.
    if (mesh.normals.size() < count || mesh.uv.size() < count) return;

    std::vector<Vec3> alongU(count), alongV(count);
    for (const auto& corners : mesh.slots) {
        for (size_t i = 0; i + 2 < corners.size(); i += 3) {
            const std::uint32_t a = corners[i], b = corners[i + 1], c = corners[i + 2];
            const Vec3 first = mesh.positions[b] - mesh.positions[a], second = mesh.positions[c] - mesh.positions[a];
            const Vec2 firstUv = mesh.uv[b] - mesh.uv[a], secondUv = mesh.uv[c] - mesh.uv[a];
            const float area = firstUv.x * secondUv.y - secondUv.x * firstUv.y;
            // The texture has no direction on such a triangle, and the area is a divisor below.
            if (area == 0) continue;
            for (const std::uint32_t corner : {a, b, c}) {
                alongU[corner] += (first * secondUv.y - second * firstUv.y) / area;
                alongV[corner] += (second * firstUv.x - first * secondUv.x) / area;
            }
        }
    }

    mesh.tangents.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const Vec3 normal = Normalized(mesh.normals[i]);
        // Taking away the part along the normal leaves the tangent at right angles to it.
        const Vec3 tangent = Normalized(alongU[i] - normal * Dot(normal, alongU[i]));
        mesh.tangents[i] = Vec4(tangent, Dot(Cross(normal, tangent), alongV[i]) < 0 ? -1 : 1);
    }
}

void Tangent::Describe(TypeBuilder<Tangent>& type) {
    type.Method("CreateTangent", &Tangent::CreateTangent);
}

}  // namespace dovrask
