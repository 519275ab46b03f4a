#pragma once

#include "engine/core/geometry.h"
#include "engine/render/fwd.h"
#include "engine/scene/component.h"

namespace dovrask {

/// A shape that casts can hit, on its object's layer, while it is live.
class Collider : public Component {
public:
    /// Also right while it is switched off or its object is inactive.
    Bounds WorldBounds() const { return LocalBounds().Transformed(transform().Matrix()); }
    virtual Bounds LocalBounds() const = 0;
};

/// A box, which may be flat. In a data file: `center` and `size`.
class BoxCollider final : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& type);

    const Vec3& Center() const { return center; }
    const Vec3& Size() const { return size; }
    void SetShape(const Vec3& newCenter, const Vec3& newSize);
    Bounds LocalBounds() const override { return Bounds::Around(center, size); }

private:
    Vec3 center;
    Vec3 size{1};
};

/// In a data file: `center` and `radius`.
class SphereCollider final : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& type);

    Bounds LocalBounds() const override { return Bounds::Around(center, Vec3(2 * radius)); }

private:
    Vec3 center;
    float radius = 0.5f;
};

/// The triangles of all of a mesh's slots. In a data file: `mesh`.
class MeshCollider final : public Collider {
public:
    static void Describe(TypeBuilder<MeshCollider>& type);

    void SetMesh(MeshPtr newMesh);
    Bounds LocalBounds() const override;

private:
    MeshPtr mesh;
};

}  // namespace dovrask
