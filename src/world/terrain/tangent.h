#pragma once

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace dovrask {

/// Along u at each vertex; w is -1 where the texture is mirrored. The mesh needs normals and texture coordinates.
void ComputeTangents(MeshData& mesh);

/// Gives tangents to the mesh that a builder on its object sends it.
class Tangent final : public Component {
public:
    static void Describe(TypeBuilder<Tangent>& type);

    static void CreateTangent(const MeshPtr& mesh) { ComputeTangents(mesh->Edit()); }
};

}  // namespace dovrask
