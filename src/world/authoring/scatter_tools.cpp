/*
 * Builds small meshes from random draws and gives them to the renderer of the tool's own object.
 * The decal tools pick triangles of a ground mesh, keep those that pass a test of height and
 * colour, and copy them with new texture coordinates; the derived tool changes only how a triangle
 * is picked. The tree tool collects leaves, sorts them by distance and turns them into quads whose
 * size and light travel in the vertex colours. Both routes end in Show, which replaces the
 * renderer's mesh.
 */
#include "world/authoring/scatter_tools.h"

#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"

namespace dovrask {
namespace {

using Cell = std::array<Vec2, 3>;

/// Two rows of four triangles, of which every other one stands on its point.
Cell AtlasCell(int cell) {
    // The fourth triangle straddles the left edge, with u from -0.25 to 0.25, so it relies on a
    // texture that repeats. Cell 5 is the second triangle of the lower row: 5 % 4 is 1, and only
    // cells 0 to 3 are raised by 0.5.
    static constexpr Cell kRow[] = {{{{0, 0}, {0.5f, 0}, {0.25f, 0.5f}}},
                                    {{{0.5f, 0}, {0.75f, 0.5f}, {0.25f, 0.5f}}},
                                    {{{0.5f, 0}, {1, 0}, {0.75f, 0.5f}}},
                                    {{{0, 0}, {0.25f, 0.5f}, {-0.25f, 0.5f}}}};
    Cell corners = kRow[cell % 4];
    for (Vec2& corner : corners) corner.y += cell < 4 ? 0.5f : 0;
    return corners;
}

std::vector<std::uint32_t> AllIndices(const MeshData& mesh) {
    std::vector<std::uint32_t> all;
    for (const auto& slot : mesh.slots) all.insert(all.end(), slot.begin(), slot.end());
    return all;
}

void Show(Object& object, MeshData data) {
    auto* renderer = object.Get<MeshRenderer>();
    if (!renderer) return Log::Error("{} has no renderer for its mesh", object.Path());
    renderer->SetMesh(Mesh::Create(std::move(data)));
    object.Offer("CreateTangent", renderer->GetMesh());
}

}  // namespace

void DecalsGenerator::Describe(TypeBuilder<DecalsGenerator>& type) {
    type.Field("num", &DecalsGenerator::num).Method("GenerateOnMesh", &DecalsGenerator::GenerateOnMesh);
}

void DecalsGenerator::GenerateOnMesh(const MeshPtr& ground) {
    const auto triangles = ground ? static_cast<int>(AllIndices(ground->Contents()).size() / 3) : 0;
    // The triangle count is zero for a null ground and is tested first, so the colours of a
    // missing mesh are not read.
    if (triangles == 0 || ground->Contents().colors.empty())
        return Log::Error("{} needs ground with triangles and colours", object().Path());
    Generate(ground->Contents(), triangles);
}

void DecalsGenerator::Generate(const MeshData& ground, int triangles) {
    Scatter(ground, [triangles] { return Random::Range(0, triangles); });
}

int DecalsGenerator::Scatter(const MeshData& ground, const std::function<int()>& pick) {
    const std::vector<std::uint32_t> indices = AllIndices(ground);
    const auto isOpenLand = [&](std::uint32_t corner) {
        return ground.positions[corner].y > 1 && ground.colors[corner].b <= 0.5f;
    };

    MeshData decals{.slots = {{}}};
    int made = 0;
    // Counts attempts, so fewer decals may come out, and the same triangle may be drawn twice.
    for (int attempt = 0; attempt < num; ++attempt) {
        const auto corners = std::span(indices).subspan(3 * static_cast<size_t>(pick()), 3);
        if (!std::ranges::all_of(corners, isOpenLand)) continue;

        Cell cell = AtlasCell(Random::Between(0, 7));
        // Varies how the picture lies: the first decal keeps its corners, the second swaps the
        // first two, the third the last two, and so on in turn.
        if (const int turn = made++ % 3; turn > 0) std::swap(cell[turn - 1], cell[turn]);
        decals.uv.insert(decals.uv.end(), cell.begin(), cell.end());
        // Corners are copied, not shared, because decals that touch need different texture
        // coordinates at the same place.
        for (const std::uint32_t corner : corners) {
            decals.slots[0].push_back(static_cast<std::uint32_t>(decals.positions.size()));
            decals.positions.push_back(ground.positions[corner]);
            decals.colors.push_back(ground.colors[corner]);
        }
    }
    decals.ComputeNormals();
    if (made > 0) Show(object(), std::move(decals));
    return made;
}

void WaterPatchGenerator::Describe(TypeBuilder<WaterPatchGenerator>& type) {
    type.Extends<DecalsGenerator>();
}

void WaterPatchGenerator::Generate(const MeshData& ground, int triangles) {
    const int squares = triangles / 2;
    const auto side = static_cast<int>(std::sqrt(static_cast<float>(squares)));
    Log::Info("Mesh Size:{}", side);
    // The draws below need side - 7 to be above 4; at 15 their bounds are 4 and 8.
    if (side < 15) return;
    Log::Info("patches:{}", Scatter(ground, [side] {
                  const int across = Random::Range(4, side - 7);
                  return Random::Range(4, side - 7) * side + across;
              }));
}

void TreeGenerator::Describe(TypeBuilder<TreeGenerator>& type) {
    type.Field("cameraPosRelatedToTree", &TreeGenerator::cameraPosRelatedToTree)
        .Field("height", &TreeGenerator::height)
        .Field("radius", &TreeGenerator::radius)
        .Field("maxLeaves", &TreeGenerator::maxLeaves)
        .Field("sprites", &TreeGenerator::sprites)
        .Field("spriteAspectRatio", &TreeGenerator::spriteAspectRatio)
        .Field("minLeavesDistance", &TreeGenerator::minLeavesDistance)
        .Field("leafScale", &TreeGenerator::leafScale)
        .Field("shape", &TreeGenerator::shape)
        .Field("fullLight", &TreeGenerator::fullLight)
        .Field("fullShadow", &TreeGenerator::fullShadow)
        .Field("shadowValue", &TreeGenerator::shadowValue)
        .Method("Init", &TreeGenerator::Init);
}

void TreeGenerator::Init() {
    std::vector<TreeLeaf> leaves;
    // A try can be refused, so the loop gives up after 5 * maxLeaves of them, 1500 for 300 leaves,
    // even if the crown is not full.
    for (int attempt = 0; attempt < 5 * maxLeaves && std::ssize(leaves) < maxLeaves; ++attempt) TryLeaf(leaves);
    Log::Info("Leaves generated: {}", leaves.size());

    // Farthest leaves come first, so that nearer ones are drawn over them.
    std::ranges::sort(leaves, std::greater(),
                      [this](const TreeLeaf& leaf) { return SqrLength(leaf.pos - cameraPosRelatedToTree); });
    MeshData crown{.slots = {{}}};
    for (const TreeLeaf& leaf : leaves) AddBillboard(crown, leaf);
    Show(object(), std::move(crown));
}

void TreeGenerator::TryLeaf(std::vector<TreeLeaf>& leaves) const {
    const Vec3 outwards = Level(Random::InsideUnitSphere());
    const float up = Random::Value(), reach = Length(outwards);
    const Vec3 position = outwards * radius + kUp * (up * height);
    const auto crowds = [&](const TreeLeaf& other) { return Distance(other.pos, position) < minLeavesDistance; };
    // Refuses a leaf outside the outline at its height, such as a reach of 0.7 where the shape
    // gives 0.6, or one too close to an earlier leaf.
    if (shape.Evaluate(up) < reach || std::ranges::any_of(leaves, crowds)) return;

    // With full shadow at 0.2, full light at 0.8 and a shadowValue of 0.5, a reach of 0.5 lies
    // halfway and gives 0.75.
    const float light = Lerp(shadowValue, 1.0f, InverseLerp(fullShadow.Evaluate(up), fullLight.Evaluate(up), reach));
    leaves.push_back({position, Random::Between(0, 3), Random::Range(leafScale.x, leafScale.y) * 0.1f, light});
}

// The shader spreads the four corners by their red and green. Every other leaf is mirrored.
void TreeGenerator::AddBillboard(MeshData& crown, const TreeLeaf& leaf) const {
    const auto first = static_cast<std::uint32_t>(crown.positions.size());
    const bool mirrored = first / 4 % 2 == 0;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        crown.positions.push_back(leaf.pos);
        crown.uv.emplace_back(
            (static_cast<float>(leaf.sprite) + (mirrored ? 1 - corner.x : corner.x)) / static_cast<float>(sprites),
            corner.y);
        crown.colors.push_back({corner.x, corner.y / spriteAspectRatio, leaf.size, leaf.light});
    }
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) crown.slots[0].push_back(first + corner);
}

void TreeCameraUpdate::WhenStarted() {
    // Set once at the start and shared by the shaders that read these names; later turns of the
    // object are not followed.
    ShaderGlobals().SetVector("_CameraRight", transform().Right());
    ShaderGlobals().SetVector("_CameraUp", transform().Up());
}

}  // namespace dovrask
