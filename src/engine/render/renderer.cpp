/*
 * Holds the materials of what is drawn, and the list of enabled renderers. Each one remembers its
 * place in that list, so that it can be taken out without a search; WhenEnabled and WhenDisabled
 * must therefore run in pairs.
 */
#include "engine/render/renderer.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/type_builder.h"

namespace dovrask {
namespace {

std::vector<Renderer*> liveRenderers;

}  // namespace

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    type.Field("material", &Renderer::materials).Field("materials", &Renderer::materials);
}

const std::vector<Renderer*>& Renderer::Live() {
    return liveRenderers;
}

void Renderer::WhenEnabled() {
    liveIndex = liveRenderers.size();
    liveRenderers.push_back(this);
}

void Renderer::WhenDisabled() {
    // The last entry takes this one's place and is told so before the pop, which changes the
    // list's order. When this is the last entry, both assignments change nothing.
    liveRenderers.back()->liveIndex = liveIndex;
    liveRenderers[liveIndex] = liveRenderers.back();
    liveRenderers.pop_back();
}

Bounds Renderer::WorldBounds() const {
    const Bounds local = LocalBounds();
    return local.IsEmpty() ? Bounds::Around(transform().Position()) : local.Transformed(transform().Matrix());
}

const MaterialPtr& Renderer::GetMaterial(int slot) const {
    static const MaterialPtr none;
    return slot >= 0 && slot < std::ssize(materials) ? materials[slot] : none;
}

void Renderer::SetMaterial(MaterialPtr material, int slot) {
    if (slot >= std::ssize(materials)) materials.resize(slot + 1);
    materials[slot] = std::move(material);
}

void Renderer::SetMaterials(std::vector<MaterialPtr> all) {
    materials = std::move(all);
}

Material& Renderer::OwnMaterial(int slot) {
    if (!GetMaterial(slot)) SetMaterial(std::make_shared<Material>(), slot);
    MaterialPtr& material = materials[slot];
    // A holder besides this slot means that the material is shared, and setting values on it would
    // show elsewhere. A sole holder keeps its instance.
    if (material.use_count() > 1) material = material->Clone();
    return *material;
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Extends<Renderer>().Field("mesh", &MeshRenderer::mesh);
}

MeshRenderer::MeshRenderer() : mesh(Mesh::Find("quad")) {}

Bounds MeshRenderer::LocalBounds() const {
    return mesh ? mesh->LocalBounds() : Bounds{};
}

}  // namespace dovrask
