#pragma once

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

// Tools that make a mesh for their own object when they are asked to.

namespace dovrask {

/// Copies random triangles of open, dry ground, each with one of the eight triangular cells of an atlas.
class DecalsGenerator : public Component {
public:
    static void Describe(TypeBuilder<DecalsGenerator>& type);
    void GenerateOnMesh(const MeshPtr& ground);

protected:
    /// Gives the number of triangles made. `pick` draws the number of a triangle of the ground.
    int Scatter(const MeshData& ground, const std::function<int()>& pick);

private:
    virtual void Generate(const MeshData& ground, int triangles);

    int num = 800;  // attempts
};

/// The same on a square grid, away from its border.
class WaterPatchGenerator final : public DecalsGenerator {
public:
    static void Describe(TypeBuilder<WaterPatchGenerator>& type);

private:
    void Generate(const MeshData& ground, int triangles) override;
};

/// Makes a tree's crown of leaf billboards, darker towards the trunk and ordered for one viewpoint.
class TreeGenerator final : public Component {
public:
    static void Describe(TypeBuilder<TreeGenerator>& type);
    void Init();

private:
    struct TreeLeaf {
        Vec3 pos;
        int sprite = 0;
        float size = 0;
        float light = 0;
    };

    void TryLeaf(std::vector<TreeLeaf>& leaves) const;
    void AddBillboard(MeshData& crown, const TreeLeaf& leaf) const;

    Vec3 cameraPosRelatedToTree{100};
    float height = 15;
    float radius = 6;
    int maxLeaves = 300;
    int sprites = 3;  // the atlas's columns
    float spriteAspectRatio = 2;
    float minLeavesDistance = 1;
    Vec2 leafScale{2, 3};
    Curve shape, fullLight, fullShadow;  // shares of the radius, by share of the height
    float shadowValue = 0.5f;
};

/// Turns billboards towards its own object once, to preview them.
class TreeCameraUpdate final : public Component {
    void WhenStarted() override;
};

}  // namespace dovrask
