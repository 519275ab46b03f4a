/*
 * Sorts tree crowns into a flat grid of 50-metre cells, so that a point is compared with the
 * crowns of one cell instead of the whole forest. The grid stays empty until the first tree is
 * added, and Check answers false at once while it is. Reset empties it again.
 */
#include "world/forest/tree_collision.h"

#include "engine/core/log.h"

namespace dovrask {
namespace {

constexpr float kReach = 3000;
constexpr float kCellSize = 50;
constexpr int kCellsPerRow = 120;
constexpr size_t kTreesPerCell = 128;
constexpr float kCrownRadius = 10;

struct Cell {
    float highest = 0;
    std::vector<Vec3> crowns;
};

std::vector<Cell> cells;

Cell& CellAt(const Vec3& position) {
    const int column = static_cast<int>((position.x + kReach) / kCellSize);
    const int row = static_cast<int>((position.z + kReach) / kCellSize);
    // x = 75, z = 0 gives column 61, row 60 and cell 7261. Check lets in z = 3000, which is row
    // 120 and would run past the end without the clamp.
    return cells[std::clamp(column + kCellsPerRow * row, 0, kCellsPerRow * kCellsPerRow - 1)];
}

}  // namespace

void TreeCollision::Reset() {
    cells.clear();
}

void TreeCollision::Add(const Vec3& tree) {
    if (std::abs(tree.x) >= kReach || std::abs(tree.z) >= kReach) return;
    cells.resize(size_t{kCellsPerRow} * kCellsPerRow);
    Cell& cell = CellAt(tree);
    if (cell.crowns.size() >= kTreesPerCell) return Log::Warning("tree in chunk>127");
    // A crown is a sphere of radius 10 whose centre is 10 metres above the foot.
    cell.crowns.push_back(tree + kUp * kCrownRadius);
    cell.highest = std::max(cell.highest, cell.crowns.back().y);
}

bool TreeCollision::Check(const Vec3& position) {
    if (cells.empty() || std::abs(position.x) > kReach || std::abs(position.z) > kReach) return false;
    const Cell& cell = CellAt(position);
    return position.y <= cell.highest && std::ranges::any_of(cell.crowns, [&](const Vec3& crown) {
               return SqrLength(position - crown) < kCrownRadius * kCrownRadius;
           });
}

}  // namespace dovrask
