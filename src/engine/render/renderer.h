#pragma once

#include "engine/core/geometry.h"
#include "engine/render/fwd.h"
#include "engine/scene/component.h"

namespace dovrask {

/// The base of whatever is drawn. `SetEnabled` hides it without touching its object. In a data file: `material` or
/// `materials`.
class Renderer : public Component {
public:
    static void Describe(TypeBuilder<Renderer>& type);

    /// In the world; right at once after any change, drawn or not. With nothing to draw, a point at the object.
    virtual Bounds WorldBounds() const;
    virtual Bounds LocalBounds() const = 0;

    /// What it is drawn with, which may be shared; none for a slot that it lacks.
    const MaterialPtr& GetMaterial(int slot = 0) const;
    const std::vector<MaterialPtr>& Materials() const { return materials; }
    /// Shares the material, in place of any private instance.
    void SetMaterial(MaterialPtr material, int slot = 0);
    void SetMaterials(std::vector<MaterialPtr> all);
    /// The slot's material made private, for setting values. A copy of the object starts with the same values.
    Material& OwnMaterial(int slot = 0);

    struct Geometry {
        const Mesh* mesh = nullptr;
        bool inWorldSpace = false;
        bool streamed = false;  // not worth keeping on the card
    };
    /// For the engine: what to draw in this view.
    virtual Geometry GeometryFor(const View& view) = 0;
    /// For the engine: before the frame draws anything, makes what the drawing will need, so that it is not made
    /// between draws. A picture changed between them waits for all that was drawn before it to be finished.
    virtual void Ready() {}
    static const std::vector<Renderer*>& Live();
    /// Things equally far away are drawn in the order in which they were made.
    std::uint64_t Seniority() const { return seniority; }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    static inline std::uint64_t numberMade = 0;

    std::vector<MaterialPtr> materials;
    std::uint64_t seniority = numberMade++;
    size_t liveIndex = 0;
};

/// Draws a mesh, each slot with its material. In a data file: `mesh`, which is the unit quad unless given.
class MeshRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& type);

    MeshRenderer();

    const MeshPtr& GetMesh() const { return mesh; }
    void SetMesh(MeshPtr newMesh) { mesh = std::move(newMesh); }
    Bounds LocalBounds() const override;
    Geometry GeometryFor(const View&) override { return {mesh.get()}; }

private:
    MeshPtr mesh;
};

}  // namespace dovrask
