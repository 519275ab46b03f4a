/*
 * Ties colliders to the index that casts search, and gives each shape its test against a sweep. A
 * collider enters the index when enabled and leaves it when disabled; in between, moves and new
 * shapes are reported to it. The tests bring the shape into world space and leave the geometry to
 * Sweep or the triangle tree.
 */
#include "engine/physics/collider.h"

#include "engine/physics/collider_index.h"
#include "engine/physics/triangle_tree.h"
#include "engine/render/mesh.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void Collider::WhenEnabled() {
    WatchMoves();
    ColliderIndex::Get().Add(*this);
}

void Collider::WhenDisabled() {
    ColliderIndex::Get().Remove(*this);
}

void Collider::WhenMoved() {
    // A collider that is not live must stay out of the index's lists; Add reports it when it is
    // enabled.
    if (IsLive()) ColliderIndex::Get().NoteChange(*this);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

void BoxCollider::SetShape(const Vec3& newCenter, const Vec3& newSize) {
    center = newCenter;
    size = newSize;
    WhenMoved();
}

bool BoxCollider::Stop(Sweep& sweep) {
    const Mat4& matrix = transform().Matrix();
    OrientedBox box{.center = TransformPoint(matrix, center)};
    for (int i = 0; i < 3; ++i) {
        const Vec3 axis = matrix[i];
        const float scale = Length(axis);
        // The matrix's columns carry the scale as their length. A column of length 0 has no
        // direction to divide out, so the rotation supplies it and the box is flat there. With
        // size 2 and scale 3 the extent is 3.
        box.axes[i] = scale > 0 ? axis / scale : glm::mat3_cast(transform().Rotation())[i];
        box.extents[i] = std::abs(size[i]) * scale / 2;
    }
    return sweep.StopAtBox(box);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

bool SphereCollider::Stop(Sweep& sweep) {
    const Vec3 scale = glm::abs(transform().Scale());
    // The ball stays round under uneven scale: radius 0.5 at scale (1, -2, 3) becomes 1.5.
    return sweep.StopAtSphere(transform().PointToWorld(center), radius * std::max({scale.x, scale.y, scale.z}));
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
    type.Field("mesh", &MeshCollider::mesh);
}

void MeshCollider::SetMesh(MeshPtr newMesh) {
    mesh = std::move(newMesh);
    // Another mesh may have the same revision number, so comparing revisions would not be enough
    // to notice the change.
    tree.reset();
}

Bounds MeshCollider::LocalBounds() const {
    return mesh ? mesh->LocalBounds() : Bounds::Around({});
}

bool MeshCollider::Stop(Sweep& sweep) {
    if (!mesh) return false;
    if (!tree || treeRevision != mesh->Revision()) {
        tree = std::make_shared<TriangleTree>(mesh->Contents());
        treeRevision = mesh->Revision();
    }
    return tree->Stop(sweep, transform().Matrix());
}

}  // namespace dovrask
