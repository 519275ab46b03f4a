/*
 * Builds flat meshes whose borders keep their proportions while the middle stretches. `Calculate`
 * turns texture margins into border widths in mesh units, `CutsAcross` turns those into grid
 * lines, and `SetGrid` makes the triangles and hands the mesh to the renderer. The widths hold for
 * the scale at hand, so a change of scale needs another `Calculate`.
 */
#include "ui/layout/slices.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/type_builder.h"

namespace dovrask {
namespace {

/// The second texture coordinates repeat after this many units, however the mesh is stretched.
constexpr float kPatternSize = 5;

/// A line of the grid: where it lies in the mesh, and in the texture.
struct Cut {
    float place;
    float texture;
};

std::array<Cut, 4> CutsAcross(float length, float border, float margin) {
    const float half = length / 2;
    // A border wider than half the length is cut to it, so the inner lines meet instead of
    // crossing. Length 1, border 0.1 and margin 0.25 give places -0.5, -0.4, 0.4, 0.5 and textures
    // 0, 0.25, 0.75, 1.
    const float inner = std::max(half - border, 0.0f);
    return {{{-half, 0}, {-inner, margin}, {inner, 1 - margin}, {half, 1}}};
}

void SetGrid(Object& object, const std::array<Cut, 4>& columns, std::span<const Cut> rows) {
    auto* renderer = object.Get<MeshRenderer>();
    if (!renderer) return Log::ErrorOnce("MeshFilter not found!");

    MeshData grid;
    // From the top row down, since the triangles take i + 4 as the vertex under i; the other order
    // would turn their faces round.
    for (const Cut& row : rows | std::views::reverse) {
        for (const Cut& column : columns) {
            grid.positions.emplace_back(column.place, row.place, 0);
            grid.uv.emplace_back(column.texture, row.texture);
            grid.uv2.push_back(Vec2(column.place, row.place) * Vec2(object.transform().LocalScale()) / kPatternSize);
        }
    }
    auto& triangles = grid.slots.emplace_back();
    for (std::uint32_t i = 0; i + 4 < grid.positions.size(); ++i) {
        // The last column has no cell to its right. Four rows give nine cells, two rows three.
        if (i % 4 != 3) triangles.insert(triangles.end(), {i, i + 1, i + 4, i + 1, i + 5, i + 4});
    }
    renderer->SetMesh(Mesh::Create(std::move(grid)));
}

}  // namespace

void MUI_setup_SliceCorners::Describe(TypeBuilder<MUI_setup_SliceCorners>& type) {
    using Self = MUI_setup_SliceCorners;
    type.Field("size", &Self::size)
        .Field("marginU", &Self::marginU)
        .Field("marginV", &Self::marginV)
        .Field("borderScale", &Self::borderScale)
        .Method("Calculate", &Self::Calculate);
}

void MUI_setup_SliceCorners::WhenStarted() {
    if (builtScale != Vec2(transform().LocalScale())) Calculate();
}

void MUI_setup_SliceCorners::Calculate() {
    builtScale = transform().LocalScale();
    if (builtScale.x == 0 || builtScale.y == 0) return;
    // Dividing by the scale cancels the stretch: 2 * 0.25 / 10 = 0.05 in the mesh, drawn 0.5 wide.
    // The absolute value keeps the border positive on a mirrored object.
    const Vec2 border = borderScale * Vec2(marginU, marginV) / glm::abs(builtScale);
    SetGrid(object(), CutsAcross(size.x, border.x, marginU), CutsAcross(size.y, border.y, marginV));
}

void MUI_setup_SliceSides::Describe(TypeBuilder<MUI_setup_SliceSides>& type) {
    type.Field("margin", &MUI_setup_SliceSides::margin).Method("Calculate", &MUI_setup_SliceSides::Calculate);
}

void MUI_setup_SliceSides::Calculate() {
    const Renderer* renderer = object().Get<Renderer>();
    const Material* material = renderer ? renderer->GetMaterial().get() : nullptr;
    const TexturePtr texture = material ? material->GetTexture("_MainTex") : nullptr;
    if (!texture) return Log::ErrorOnce("Missing material on obj: {}", object().Name());

    const Vec2 picture = material->TextureScale() * Vec2(texture->Width(), texture->Height());
    const Vec2 scale = transform().Scale();
    if (picture.y == 0 || scale.x == 0) return;
    // A margin of 0.25 on a 200 by 100 picture at scale 8 by 1 gives 0.0625, drawn 0.5 wide, as in
    // the undistorted picture at height 1.
    const float cap = margin * picture.x / picture.y * scale.y / scale.x;
    SetGrid(object(), CutsAcross(1, cap, margin), std::array{Cut{-0.5f, 0}, Cut{0.5f, 1}});
}

}  // namespace dovrask
