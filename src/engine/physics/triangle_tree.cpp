/*
 * Copies a mesh's triangles into a quantized Bullet tree in the mesh's own space and finds those
 * that a sweep may meet. A cast moves the sweep into that space to gather candidates, then tests
 * each one in world space, where the sweep keeps the nearest. The matrices of the last placement
 * are kept between casts, so casting changes the object even when nothing is hit.
 */
#include "engine/physics/triangle_tree.h"

#include "engine/render/mesh.h"

namespace dovrask {
namespace {

constexpr float kMargin = 0.02f;

btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}

template <class Visitor>
struct LeafVisitor final : btNodeOverlapCallback {
    explicit LeafVisitor(Visitor visit) : visit(visit) {}
    void processNode(int, int triangle) override { visit(triangle); }
    Visitor visit;
};

}  // namespace

TriangleTree::TriangleTree(const MeshData& mesh) {
    for (const auto& indices : mesh.slots) {
        // Indices left over after the last whole triple are ignored.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const auto corner = [&](size_t n) { return mesh.positions[indices[i + n]]; };
            triangles.push_back({corner(0), corner(1), corner(2)});
            for (const Vec3& position : triangles.back()) bounds.Add(position);
        }
    }
    // Without triangles the tree stays unbuilt; Stop returns before it would ask it.
    if (triangles.empty()) return;

    tree.setQuantizationValues(ToBullet(bounds.min), ToBullet(bounds.max));
    for (size_t i = 0; i < triangles.size(); ++i) {
        Bounds box;
        for (const Vec3& position : triangles[i]) box.Add(position);
        btQuantizedBvhNode leaf{};
        // The low corner rounds down and the high one up, so the coarse box still encloses its
        // triangle.
        tree.quantize(leaf.m_quantizedAabbMin, ToBullet(box.min), false);
        tree.quantize(leaf.m_quantizedAabbMax, ToBullet(box.max), true);
        leaf.m_escapeIndexOrTriangleIndex = static_cast<int>(i);
        tree.getLeafNodeArray().push_back(leaf);
    }
    tree.buildInternal();
}

void TriangleTree::Place(const Mat4& placement) {
    toWorld = placement;
    toLocal = glm::inverse(placement);
    worldBounds = bounds.Transformed(placement);
}

bool TriangleTree::Stop(Sweep& sweep, const Mat4& placement) {
    if (placement != toWorld) Place(placement);
    if (triangles.empty() || !sweep.MayTouch(worldBounds)) return false;

    // The tree wants a finite stretch, and one long enough to have a direction.
    const float farSide = Distance(sweep.ray.origin, worldBounds.Center()) + Length(worldBounds.Extents());
    // Starting 0.02 behind the origin covers the 0.005 of Sweep::kBacklash, so the tree still
    // offers a triangle just behind a sweep that starts on the ground.
    const Vec3 from = TransformPoint(toLocal, sweep.ray.At(-kMargin));
    const Vec3 to = TransformPoint(toLocal, sweep.ray.At(std::min(sweep.reach, farSide) + kMargin));
    // The box round the sphere goes through the inverse placement too, since scale and rotation
    // change its half widths in the mesh's space.
    const Vec3 girth = Bounds::Around({}, Vec3(2 * (sweep.radius + kMargin))).Transformed(toLocal).Extents();

    bool stopped = false;
    LeafVisitor visitor([&](int index) {
        const auto corner = [&](int n) { return TransformPoint(toWorld, triangles[index][n]); };
        stopped |= sweep.StopAtTriangle(corner(0), corner(1), corner(2));
    });
    // The tree keeps casting the full stretch after a hit; farther triangles are turned away by
    // the sweep's shortened reach.
    tree.reportBoxCastOverlappingNodex(&visitor, ToBullet(from), ToBullet(to), ToBullet(-girth), ToBullet(girth));
    return stopped;
}

}  // namespace dovrask
