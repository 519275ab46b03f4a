#pragma once

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

// Three plainer ways to turn a height map into ground than `TerrainGen4`, for trying out a map. They know nothing of
// towns or level land, and take the forest from a map of its own.

namespace dovrask {

/// What the three share: the maps, and the way onto the screen. Each builds in the frame in which it starts.
class SimpleTerrain : public Component {
public:
    static void Describe(TypeBuilder<SimpleTerrain>& type);
    void Init();

    int trianglesCount = 0;

protected:
    /// A place on the maps, from 0 to 1 across the terrain.
    static Vec2 OnMap(const Vec3& position);
    Vec3 Layers(const Vec2& place) const;
    void AddVertex(MeshData& ground, const Vec3& position, const Vec2& place, float height, float green) const;
    /// Marks steep ground as rock, and plants the forest round every wooded vertex.
    static void GenerateRockOnSlopes(MeshData& ground);

    Vec3 scale;

private:
    void WhenStarted() override { Init(); }
    virtual MeshData GenNewMesh() = 0;
    Vec3 Sample(const TexturePtr& map, const Vec2& place) const;

    TexturePtr hmap;
    TexturePtr forestMap;
    Vec3 forest{1, 0, -1};  // the weights of the forest map's channels
    Vec2 offsetHM;
    float scaleHM = 1;
    bool createTangent = false;
};

/// A grid, whose lines may be spread unevenly.
class TerrainGen final : public SimpleTerrain {
public:
    static void Describe(TypeBuilder<TerrainGen>& type);

    /// Both lay out copies of `prefab`, to judge a spacing by eye: along a spiral, and in rings.
    void GenCircle();
    void GenCircleOld();

private:
    MeshData GenNewMesh() override;
    void MarkShores(MeshData& ground) const;
    void LayOut(const std::vector<Vec2>& yawsAndRadii);

    int squares = 10;
    float size = 10;
    bool isWater = false;
    Curve spread{{{0, 0}, {1, 1}}};
    Curve spreadCircle{{{0, 0}, {1, 1}}};
    Ref<Object> prefab;
};

/// Splits triangles where they are large or wrong: more readily near the centre of the world.
class RefinedTerrain : public SimpleTerrain {
public:
    static void Describe(TypeBuilder<RefinedTerrain>& type);

protected:
    using Triangle = std::array<std::uint32_t, 3>;

    virtual float Height(const Vec3& layers) const = 0;
    /// The point at its true height.
    Vec3 OnGround(const Vec3& point) const { return {point.x, Height(Layers(OnMap(point))), point.z}; }
    bool IsTooCoarse(const Vec3& a, const Vec3& b) const;
    MeshData Vertices(float green) const;

    std::vector<Vec3> vr;
    std::vector<Triangle> tr;

private:
    float sizeMax = 500;
    float sizeMin = 100;
    float errorMul = 50;
};

/// Splits a triangle's first edge, and patches the hole where its neighbour cannot follow. It tells ground, shore and
/// sea apart.
class TerrainGen2 final : public RefinedTerrain {
public:
    static void Describe(TypeBuilder<TerrainGen2>& type);

private:
    MeshData GenNewMesh() override;
    float Height(const Vec3& layers) const override;
    bool Refine();
    bool CanBreakEdge(const Triangle& triangle) const;
    int FindConnectedTriangle(size_t triangle, const std::vector<bool>& split) const;
    bool FillTheHole(size_t triangle, const std::vector<bool>& split, Vec3& middle);
    void FlipDiagonals();
    MeshData Assemble() const;
    static void PlantForest(MeshData& ground);

    bool flip = false;
    std::vector<Triangle> trh;  // the patches
};

/// Cuts every triangle's longest edge, together with its neighbour's.
class TerrainGen3 final : public RefinedTerrain {
public:
    static void Describe(TypeBuilder<TerrainGen3>& type);

private:
    MeshData GenNewMesh() override;
    float Height(const Vec3& layers) const override;
    bool Refine();
    void CutTriangles(std::uint32_t a, std::uint32_t b, std::vector<bool>& used);
};

}  // namespace dovrask
