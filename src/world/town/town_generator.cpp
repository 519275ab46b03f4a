/*
 * Sets up a mission's town in stages spread over several frames. A loader copies the town prefab,
 * has it claim its rectangle of ground, and some frames later tells it to generate; the generator
 * then places either one site or a grid of blocks, turns the blocks and offers itself for merging.
 * The claimed rectangle is static, so other code can ask about it without knowing the generator.
 * Small marker components inside the blocks hand trees to the forest or remove themselves by
 * chance.
 */
#include "world/town/town_generator.h"

#include "engine/core/random.h"
#include "engine/scene/findings.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "world/forest/forest_generator.h"
#include "world/location/mission_scenery.h"

namespace dovrask {
namespace {

// The world reaches 8000 from the origin on each side, so this empty rectangle lies well outside
// it, even with the default margin of 100.
constexpr Rect kNowhere{Vec2(20000), Vec2(20000)};
// This is 0.8 above the 19.5 that GetH gives for levelled ground.
constexpr float kStreetLevel = 20.3f;

// The pair of blocks is the one small town allowed, and it always lies along x. Anything else gets
// at least 3 a side: 2 by 2 becomes 3 by 3, and 5 by 1 becomes 5 by 3.
glm::ivec2 GridSize(const glm::ivec2& wanted) {
    return wanted == glm::ivec2(1, 2) || wanted == glm::ivec2(2, 1) ? glm::ivec2(2, 1) : glm::max(wanted, 3);
}

/// Edge blocks face out of town; the others any way.
float YawOf(const glm::ivec2& cell, const glm::ivec2& last) {
    // x is tested before y for the sake of the 2 by 1 grid, where both cells have y == 0 and would
    // otherwise face the same way.
    if (cell.x == 0) return 180;
    if (cell.x == last.x) return 0;
    if (cell.y == 0) return 90;
    return cell.y == last.y ? 270 : static_cast<float>(90 * Random::Between(0, 3));
}

}  // namespace

Rect TownGenerator::area = kNowhere;

void TownGenerator::Describe(TypeBuilder<TownGenerator>& type) {
    type.Field("generateOnStart", &TownGenerator::generateOnStart)
        .Field("size", &TownGenerator::size)
        .Field("blockSize", &TownGenerator::blockSize)
        .Field("prefabHi", &TownGenerator::prefabHi)
        .Field("prefabLo", &TownGenerator::prefabLo)
        .Field("prefabSide", &TownGenerator::prefabSide)
        .Field("prefabFactory", &TownGenerator::prefabFactory)
        .Field("prefabStorage", &TownGenerator::prefabStorage)
        .Field("prefabFuelTank", &TownGenerator::prefabFuelTank)
        .Field("prefabRefinery", &TownGenerator::prefabRefinery)
        .Field("prefabTownAA", &TownGenerator::prefabTownAA)
        .Field("prefabAirfield", &TownGenerator::prefabAirfield)
        .Field("prefabHQ", &TownGenerator::prefabHQ)
        .Field("prefabCoalMine", &TownGenerator::prefabCoalMine)
        .Method("SetSize", &TownGenerator::SetSize)
        .Method("Generate", &TownGenerator::Generate);
}

void TownGenerator::Validate(Findings& findings) const {
    for (const Choices* choices : {&prefabHi, &prefabLo, &prefabSide, &prefabFactory, &prefabStorage, &prefabFuelTank,
                                   &prefabRefinery, &prefabTownAA, &prefabAirfield, &prefabHQ, &prefabCoalMine}) {
        findings.Require(!choices->empty(), "one of its lists of blocks is empty");
    }
}

bool TownGenerator::InsideTown(const Vec3& position, float margin) {
    return Rect{area.min - margin, area.max + margin}.Contains({position.x, position.z});
}

void TownGenerator::WhenStarted() {
    if (generateOnStart) Run(Generate());
}

void TownGenerator::WhenDisabled() {
    area = kNowhere;
}

void TownGenerator::SetSize(Vec2 blocks) {
    const eqType target = MissionScenery::townType();
    Log::Info("TownType={}", NameOf(target));
    // Whoever sets the size also calls Generate, as TownLoader does, so the town must not start by
    // itself.
    generateOnStart = false;
    size = target == eqType::airfield ? Vec2(2) : blocks;

    const Vec3 centre = transform().Position();
    // 150 is half the default block size of 300: a size of 3 claims a square of 900 round the
    // centre.
    area = {Vec2(centre.x, centre.z) - 150.0f * size, Vec2(centre.x, centre.z) + 150.0f * size};
}

// The blocks are turned once their trees have been handed over, and merged once their houses stand.
Routine TownGenerator::Generate() {
    // Only the first call builds; any later one ends here.
    if (std::exchange(ready, true)) co_return;

    std::vector<Block> blocks;
    switch (MissionScenery::townType()) {
        case eqType{}:
        case eqType::airfield: BuildSite(prefabAirfield); break;
        case eqType::headquaters: BuildSite(prefabHQ); break;
        case eqType::coalMine: BuildSite(prefabCoalMine); break;
        default: blocks = BuildGrid();
    }
    co_await Frames(2);
    for (const auto& [block, yaw] : blocks) {
        // PlaceBlock returns null when a list is empty, and a block may also be gone after the
        // wait.
        if (block) block->transform().Yaw(yaw);
    }
    // HouseGen needs one frame to build its mesh and three more to cast its shadows, so both are
    // done by the time of the merge.
    co_await Frames(4);
    object().Offer("MergeMeshNow");
}

void TownGenerator::BuildSite(const Choices& sites) const {
    if (sites.empty()) return Log::Error("TownGenerator: there is no site for this objective");
    Object& site = Random::Pick(sites)->CopyAt(transform().Position(), transform().Rotation());
    site.transform().Yaw(static_cast<float>(Random::Range(0, 360)));
}

std::vector<TownGenerator::Block> TownGenerator::BuildGrid() const {
    const glm::ivec2 grid = GridSize(size), last = grid - 1;
    // The centre of the first cell. With a size of 3 and blocks of 300 it lies 300 back on x and
    // z, which puts the middle block on the town's own position.
    const Vec3 corner = transform().Position() - Vec3(size.x - 1, 0, size.y - 1) * (blockSize / 2);
    int cursor = Random::Between(0, 9);
    // Picks which edge cell, in the order of the loop, holds the objective. Corners do not count:
    // a 5 by 4 grid has 2 * 3 + 2 * 2 = 10 candidates. The pair of blocks always uses its first
    // cell.
    int edgesToObjective = grid.y > 2 ? Random::Between(1, 2 * (grid.x - 2) + 2 * (grid.y - 2)) : 1;

    std::vector<Block> blocks;
    for (int i = 0; i < grid.x * grid.y; ++i) {
        const glm::ivec2 cell(i / grid.y, i % grid.y), inset = glm::min(cell, last - cell);
        // Corners stay empty. In the 2 by 1 grid both cells would pass for corners, hence the test
        // on grid.y.
        if (grid.y > 1 && inset == glm::ivec2(0)) continue;

        const int ring = std::min(inset.x, inset.y);
        // The countdown moves on edge cells only and passes zero once, so there is a single
        // objective. In a 3 by 3 grid the middle cell is in ring 1 and comes from prefabLo;
        // prefabHi needs at least 5 a side.
        const bool objective = ring == 0 && --edgesToObjective == 0;
        const Choices& choices = objective   ? ObjectiveBlocks()
                                 : ring == 0 ? prefabSide
                                 : ring == 1 ? prefabLo
                                             : prefabHi;
        // The objective is not put below this object, which keeps it out of the merged mesh.
        Object* block = PlaceBlock(choices, cursor, corner + Vec3(cell.x, 0, cell.y) * blockSize, !objective);
        cursor += Random::Between(1, 2);
        blocks.push_back({block, YawOf(cell, last)});
    }
    return blocks;
}

Object* TownGenerator::PlaceBlock(const Choices& choices, int cursor, const Vec3& position, bool merged) const {
    if (choices.empty()) {
        Log::Error("TownGenerator: there is no block for this cell");
        return nullptr;
    }
    // The cursor wraps round the list: 11 with four choices takes index 3.
    Object& block = choices[cursor % choices.size()]->Copy({.position = position});
    if (merged) block.SetParent(&object());
    block.SetActive(true);
    if (MissionScenery::townParty() == eParty::friend_) {
        // Loops over a copy of the list, so a child that is removed or moved in response does not
        // upset the loop.
        for (Object* child : std::vector(block.Children())) child->Offer("ResetPartyIfEnemy");
    }
    return &block;
}

const TownGenerator::Choices& TownGenerator::ObjectiveBlocks() const {
    switch (MissionScenery::townType()) {
        case eqType::refinery: return prefabRefinery;
        case eqType::storage: return prefabStorage;
        case eqType::fuelTank: return prefabFuelTank;
        case eqType::factory: return prefabFactory;
        case eqType::townAA: return prefabTownAA;
        // A town type without a list of its own gets an ordinary edge block as its objective.
        default: return prefabSide;
    }
}

void TownLoader::Describe(TypeBuilder<TownLoader>& type) {
    type.Field("size", &TownLoader::size).Field("prefab", &TownLoader::prefab);
}

Routine TownLoader::Load() {
    if (prefab && MissionScenery::townParty() != eParty::none && !Scene::Is("editor")) {
        const Vec3 site = transform().Position();
        const Ref<Object> town = prefab->CopyAt({site.x, kStreetLevel, site.z}, transform().Rotation());
        // SetSize has to come before Generate, which reads the size. Both are reached by the names
        // registered in TownGenerator::Describe.
        town->Send("SetSize", size);
        co_await Frames(4);
        // The town may have been destroyed during the wait.
        if (town) town->Send("Generate");
    }
    object().Destroy();
}

void TownTree::WhenStarted() {
    ForestGenerator::AddTreeTown(transform().Position());
    object().Destroy();
}

void RandomDelete::Describe(TypeBuilder<RandomDelete>& type) {
    type.Field("deleteChancePercent", &RandomDelete::deleteChancePercent);
}

void RandomDelete::WhenCreated() {
    // A larger multiplier keeps more. With a delete chance of 50, a multiplier of 1 keeps rolls
    // below 50, one of 0.5 only those below 25, and one of 0 none.
    const auto keepChance =
        static_cast<int>(MissionScenery::townAADeleteMul() * static_cast<float>(100 - deleteChancePercent));
    if (Random::Range(0, 100) >= keepChance) object().Destroy();
}

}  // namespace dovrask
