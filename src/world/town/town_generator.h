#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace dovrask {

/// Builds what a mission's town objective asks for: a grid of blocks with the target on its edge, or one whole site
/// such as an airfield.
class TownGenerator final : public Component {
public:
    static void Describe(TypeBuilder<TownGenerator>& type);
    void Validate(Findings& findings) const override;

    /// On the map, as x and z; far off the terrain while there is no town.
    static Rect area;
    static bool InsideTown(const Vec3& position, float margin = 100);
    /// The terrain's height once the town has levelled it.
    static float GetH(const Vec3& position, float height) { return InsideTown(position, 0) ? 19.5f : height; }

    /// In blocks. It claims the ground, which must happen before the terrain is built.
    void SetSize(Vec2 blocks);
    Routine Generate();

private:
    using Choices = std::vector<Ref<Object>>;

    struct Block {
        Ref<Object> object;
        float yaw = 0;
    };

    void WhenCreated() override { area = {}; }
    void WhenStarted() override;
    void WhenDisabled() override;

    void BuildSite(const Choices& sites) const;
    std::vector<Block> BuildGrid() const;
    Object* PlaceBlock(const Choices& choices, int cursor, const Vec3& position, bool merged) const;
    const Choices& ObjectiveBlocks() const;

    bool generateOnStart = false;
    Vec2 size{3};
    float blockSize = 300;
    Choices prefabHi, prefabLo, prefabSide;  // the centre, the ring round it, and the edge, whose +x points out of town
    Choices prefabFactory, prefabStorage, prefabFuelTank, prefabRefinery, prefabTownAA;
    Choices prefabAirfield, prefabHQ, prefabCoalMine;
    bool ready = false;
};

/// Marks where a location's town stands, in the missions that have one.
class TownLoader final : public Component {
public:
    static void Describe(TypeBuilder<TownLoader>& type);

    Vec2 size{3};  // in blocks

private:
    void WhenStarted() override { Run(Load()); }
    Routine Load();

    Ref<Object> prefab;
};

/// Marks a place in a block where the forest is to plant a tree.
class TownTree final : public Component {
    void WhenStarted() override;
};

/// Marks a gun that towns only have later in a career.
class RandomDelete final : public Component {
public:
    static void Describe(TypeBuilder<RandomDelete>& type);

private:
    void WhenCreated() override;

    int deleteChancePercent = 50;
};

}  // namespace dovrask
