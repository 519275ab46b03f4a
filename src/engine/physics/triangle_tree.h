#pragma once

#include <array>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>

#include "engine/physics/sweep.h"

namespace dovrask {

struct MeshData;

/// A copy of a mesh's triangles, sorted into a bounding-volume tree.
class TriangleTree {
public:
    explicit TriangleTree(const MeshData& mesh);

    /// Shortens the sweep if it meets a triangle of the mesh, placed in the world by the matrix.
    bool Stop(Sweep& sweep, const Mat4& placement);

private:
    using Triangle = std::array<Vec3, 3>;

    void Place(const Mat4& placement);

    std::vector<Triangle> triangles;
    Bounds bounds;
    btQuantizedBvh tree;

    Mat4 toWorld{0};
    Mat4 toLocal;
    Bounds worldBounds;
};

}  // namespace dovrask
