/*
 * Walks the tree of objects below its own, copies the mesh of each renderer it finds into one
 * large mesh in its own space, and switches those renderers off. Triangles are grouped by material
 * name, so the materials and the index slots grow side by side and must keep the same order. The
 * result goes to the renderer of the object itself, which is added if it has none.
 */
#include "world/town/merge_mesh.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"

namespace dovrask {
namespace {

const std::string kLeftOut = "x";
const std::string kMirrored = "-";

// Keeps an attribute as long as the positions: a part of 4 vertices without colours gets four
// times the fallback, and a list that is too long is cut. It needs the merged list to be in step
// before the call.
template <class T>
void AppendOr(std::vector<T>& merged, const std::vector<T>& given, size_t count, const T& fallback) {
    const size_t end = merged.size() + count;
    merged.insert(merged.end(), given.begin(), given.end());
    merged.resize(end, fallback);
}

struct Merger {
    void Gather(const Object& parent) {
        for (const Object* child : parent.Children()) {
            // Skipping here also skips everything below the child. A disabled renderer is no
            // reason to skip, so a repeated merge gathers the same sources again.
            if (!child->IsActiveSelf() || child->Name() == kLeftOut) continue;
            if (auto* source = child->Get<MeshRenderer>(); source && source->GetMesh()) Add(*source);
            Gather(*child);
        }
    }

    void Add(MeshRenderer& source) {
        const MeshData& part = source.GetMesh()->Contents();
        // Must be read before AddVertices appends this part, since its indices count from here.
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        const bool mirrored = source.object().Name() == kMirrored;
        for (size_t slot = 0; slot < std::min(part.slots.size(), source.Materials().size()); ++slot) {
            if (!source.Materials()[slot]) continue;
            std::vector<std::uint32_t>& indices = SlotFor(source.Materials()[slot]);
            const std::vector<std::uint32_t>& given = part.slots[slot];
            for (size_t i = 0; i + 2 < given.size(); i += 3) {
                // For a mirrored part the bool acts as 1 and swaps the last two corners: 0, 1, 2
                // becomes 0, 2, 1.
                indices.insert(indices.end(),
                               {base + given[i], base + given[i + 1 + mirrored], base + given[i + 2 - mirrored]});
            }
        }
        AddVertices(part, toLocal * source.transform().Matrix());
        source.SetEnabled(false);
    }

    void AddVertices(const MeshData& part, const Mat4& placement) {
        // Built from the placement's z and y axes, this turns the normals without moving them.
        const Quat turn = LookRotation(placement[2], placement[1]);
        const size_t count = part.positions.size();
        for (size_t i = 0; i < count; ++i) {
            mesh.positions.push_back(TransformPoint(placement, part.positions[i]));
            mesh.normals.push_back(i < part.normals.size() ? turn * part.normals[i] : kUp);
        }
        AppendOr(mesh.uv, part.uv, count, {});
        AppendOr(mesh.uv2, part.uv2, count, {});
        AppendOr(mesh.colors, part.colors, count, kWhite);
        AppendOr(mesh.tangents, part.tangents, count, {1, 0, 0, 0});
    }

    // Materials count as equal when their names are, and the first one met draws them all. The
    // returned reference lasts only until another slot is added.
    std::vector<std::uint32_t>& SlotFor(const MaterialPtr& material) {
        const auto known = std::ranges::find(materials, material->Name(), &Material::Name);
        if (known != materials.end()) return mesh.slots[known - materials.begin()];
        materials.push_back(material);
        return mesh.slots.emplace_back();
    }

    Mat4 toLocal;
    MeshData mesh;
    std::vector<MaterialPtr> materials;
};

}  // namespace

void MergeMesh::Describe(TypeBuilder<MergeMesh>& type) {
    type.Field("mergeOnStart", &MergeMesh::mergeOnStart)
        .Field("useUV2", &MergeMesh::useUV2)
        .Field("vertexColors", &MergeMesh::vertexColors)
        .Method("MergeMeshNow", &MergeMesh::MergeMeshNow);
}

void MergeMesh::WhenStarted() {
    if (mergeOnStart) MergeMeshNow();
}

void MergeMesh::MergeMeshNow() {
    // Undoes this object's own transform, which the renderer applies again when it draws the
    // merged mesh.
    Merger merger{glm::inverse(transform().Matrix())};
    merger.Gather(object());
    if (!useUV2) merger.mesh.uv2.clear();
    if (!vertexColors) merger.mesh.colors.clear();

    MeshRenderer* renderer = object().Get<MeshRenderer>();
    if (!renderer) renderer = &object().Add<MeshRenderer>();
    renderer->SetMaterials(std::move(merger.materials));
    renderer->SetMesh(Mesh::Create(std::move(merger.mesh)));
}

void NoMergeMesh::WhenCreated() {
    // Gather looks for this name, so the object's former name is given up.
    object().SetName(kLeftOut);
}

}  // namespace dovrask
