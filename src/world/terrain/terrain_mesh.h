#pragma once

#include "engine/render/mesh.h"
#include "world/terrain/triangulation.h"

namespace dovrask {

// A terrain's vertex colours are masks: red rock, green the shade of the grass, blue forest, and alpha the height
// from 0 at -4 to 1 at 16.

enum TerrainSlot { kGroundSlot, kShoreSlot, kSeaSlot };

inline constexpr float kSeaFloor = -4;
/// Ground whose normal has less than this of up is rock, and bears no tree.
inline constexpr float kRockOnSlope = 0.82f;
inline constexpr float kForestThreshold = 0.3f;

/// The height that a height map's texel stands for, unbounded. Red 0.2 is level land.
float RawHeight(const Color& texel, const Vec3& scale);
/// In whole metres from -4 to 700. Plain level land is exactly 20, whatever the scales.
int BuildHeight(const Color& texel, const Vec3& scale);

/// Splits until the triangles follow the ground to within this share of their length, or until there are too many.
/// They come out smaller near the middle of the world and near water.
void Refine(Triangulation& ground, float errorPercent);

void AddTerrainVertex(MeshData& mesh, const Vec3& position, float grass, float forest);

/// How a terrain meets the water and how its grass varies.
struct TerrainFinish {
    float coastFactor = 0.5f;  // on the height of a vertex, for each of its triangles that touches the sea
    float darkestGrass = 0.4f;
    float shoreGrass = 0.3f;
};

/// The mesh, sorted into the three slots and with its masks. `forestAt` gives the density of woods at a vertex.
MeshData AssembleTerrain(const Triangulation& ground, const std::function<float(const Vec3&)>& forestAt,
                         const TerrainFinish& finish = {});

/// Seeds the forest on the wooded triangles and edges of the ground slot.
void PlantTrees(const MeshData& terrain);

}  // namespace dovrask
