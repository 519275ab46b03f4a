#pragma once

#include "engine/physics/sweep.h"
#include "engine/render/fwd.h"
#include "engine/scene/component.h"

namespace dovrask {

class TriangleTree;

/// A shape that casts can hit, on its object's layer, while it is live.
class Collider : public Component {
public:
    /// Also right while it is switched off or its object is inactive.
    Bounds WorldBounds() const { return LocalBounds().Transformed(transform().Matrix()); }
    virtual Bounds LocalBounds() const = 0;

protected:
    void WhenMoved() override;

private:
    friend class ColliderIndex;

    void WhenEnabled() override;
    void WhenDisabled() override;

    /// Shortens the sweep if it meets this shape.
    virtual bool Stop(Sweep& sweep) = 0;
    /// Whether its shape can change without notice, so that its bounds cannot be filed away.
    virtual bool IsPliable() const { return false; }

    void* leaf = nullptr;  // in the index, under `filedLayer`
    int filedLayer = 0;
    bool waiting = false;  // to be filed again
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
    bool Stop(Sweep& sweep) override;

    Vec3 center;
    Vec3 size{1};
};

/// In a data file: `center` and `radius`.
class SphereCollider final : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& type);

    Bounds LocalBounds() const override { return Bounds::Around(center, Vec3(2 * radius)); }

private:
    bool Stop(Sweep& sweep) override;

    Vec3 center;
    float radius = 0.5f;
};

/// The triangles of all of a mesh's slots, from their front. In a data file: `mesh`.
class MeshCollider final : public Collider {
public:
    static void Describe(TypeBuilder<MeshCollider>& type);

    void SetMesh(MeshPtr newMesh);
    Bounds LocalBounds() const override;

private:
    bool Stop(Sweep& sweep) override;
    bool IsPliable() const override { return true; }

    MeshPtr mesh;
    std::shared_ptr<TriangleTree> tree;  // of `treeRevision`; made by the first cast that needs it
    std::uint32_t treeRevision = 0;
};

}  // namespace dovrask
