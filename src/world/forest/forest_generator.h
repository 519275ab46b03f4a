#pragma once

#include "engine/scene/component.h"

namespace dovrask {

class ForestChunk;

/// Collects the places of trees while terrain, roads and town are built, and then raises them. Its object's renderer
/// holds their material. Without a forest, seeding does nothing.
class ForestGenerator final : public Component {
public:
    static void Describe(TypeBuilder<ForestGenerator>& type);

    static void AddTreesAroundPos(const Vec3& position, bool dense);
    static void AddTreesOnLine(const Vec3& from, const Vec3& to);
    /// Refused in or near the town, and too close to another.
    static void AddTree(const Vec3& position);
    static void AddTreeTown(const Vec3& position);

    void Generate();

    static inline Ref<ForestGenerator> instance;

    int treesCount = 0;

private:
    void WhenCreated() override;
    void WhenStarted() override { Run(Grow()); }

    Routine Grow();
    static ForestChunk* ChunkAt(const Vec3& position);

    bool denseForest = true;
    int spriteNum = 3;  // the atlas has this many columns, and two rows
    bool generateOnStart = true;
    std::vector<Ref<ForestChunk>> chunks;
};

}  // namespace dovrask
