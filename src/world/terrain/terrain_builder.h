#pragma once

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace dovrask {

/// The base of whatever turns a height map into its object's mesh and collider.
class TerrainBuilder : public Component {
public:
    static void Describe(TypeBuilder<TerrainBuilder>& type);

    void Init();

    int trianglesCount = 0;

protected:
    /// A map's texel under a point of the world.
    Color Sample(const Image& map, const Vec3& position) const;

    TexturePtr hmap;
    Vec3 scale;
    float scaleHM = 1;  // the share of the map that the world covers
    bool flip = false;  // turn diagonals to follow the contours

private:
    void WhenStarted() override { Init(); }
    virtual MeshData GenNewMesh() = 0;

    Vec2 offsetHM;
    bool createTangent = false;
};

/// The ground of every location: ground, shore and sea in one mesh, fine where it matters. It also seeds the forest.
class TerrainGen4 final : public TerrainBuilder {
public:
    static void Describe(TypeBuilder<TerrainGen4>& type);

    void Validate(Findings& findings) const override;

    /// Builds the next terrain in its first frame, without waiting for a town to claim its ground.
    static inline bool dontDelayInit = false;

private:
    void WhenStarted() override { Run(Begin()); }
    MeshData GenNewMesh() override;

    Routine Begin();
    void DressForMission();

    bool isBase = false;  // keeps its own scales, materials and forest
    int initialGrid = 5;
    float errorPercent = 3;
};

}  // namespace dovrask
