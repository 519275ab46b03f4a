#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/component.h"

namespace dovrask {

/// One square of the forest. Its trees are billboards in one mesh, kept in four orders so that they overlap rightly
/// from every side without being sorted in flight.
class ForestChunk final : public Component {
public:
    /// Refused when the chunk is all but full, or has a tree too near.
    void AddTreePos(const Vec3& position);
    void AddTreeTown(const Vec3& position);

    /// Sets the seeds on the ground, and tells how many took root.
    int Generate(int spriteNum);

    /// Which order suits a camera with this heading: 0 looks along +z, 1 along +x, and so on.
    static int QuarterOf(float yaw);

private:
    struct Tree {
        Vec3 foot;  // relative to the chunk
        float height;
        int sprite;
    };

    void Update() override;

    static MeshPtr BuildMesh(std::vector<Tree>& trees, int quarter, int spriteNum);

    std::vector<Vec3> seeds;
    Vec3 center;
    std::array<MeshPtr, 4> meshes;
    Ref<MeshRenderer> renderer;
};

}  // namespace dovrask
