/*
 * Turns a height map into a ground mesh, with masks for rock, woods and shore in the vertex
 * colours, and hands it to the renderer and the collider. Init drives the work: it fetches the
 * height scale, calls the subclass's GenNewMesh, then passes on the result. One subclass lays a
 * grid; the other two start from a few triangles in vr and tr and split them pass by pass until
 * the ground is followed closely enough or an index limit is passed. Masks come last, since they
 * need the finished triangles, and trees are planted from those masks.
 */
#include "world/authoring/simple_terrains.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/type_builder.h"
#include "world/forest/forest_generator.h"
#include "world/terrain/terrain_height.h"

namespace dovrask {
namespace {

constexpr float kWorldSize = 16000;
constexpr float kTextureRepeats = 15.4f;
// Ground leaning more than about 35 degrees from level counts as rock.
constexpr float kRockSlope = 0.82f;  // the upward part of a normal
constexpr float kWooded = 0.3f;

}  // namespace

void SimpleTerrain::Describe(TypeBuilder<SimpleTerrain>& type) {
    type.Field("hmap", &SimpleTerrain::hmap)
        .Field("forestMap", &SimpleTerrain::forestMap)
        .Field("forest", &SimpleTerrain::forest)
        .Field("offsetHM", &SimpleTerrain::offsetHM)
        .Field("scaleHM", &SimpleTerrain::scaleHM)
        .Field("createTangent", &SimpleTerrain::createTangent);
}

void SimpleTerrain::Init() {
    auto* renderer = object().Get<MeshRenderer>();
    if (!hmap || !renderer) return Log::Error("The terrain {} lacks its height map or its renderer", object().Path());

    // Must come before GenNewMesh, which computes its heights with this scale.
    scale = TerrainHeight::InitHValues();
    const MeshPtr mesh = Mesh::Create(GenNewMesh());
    renderer->SetMesh(mesh);
    if (createTangent) object().Send("CreateTangent", mesh);
    auto* collider = object().Get<MeshCollider>();
    // Without a collider the ground is still shown, and only the error tells of it.
    collider ? collider->SetMesh(mesh) : Log::Error("The terrain {} has no collider", object().Path());
}

// The terrain is centred on the origin: x = -8000 gives 0, the origin 0.5 and x = 4000 gives 0.75.
Vec2 SimpleTerrain::OnMap(const Vec3& position) {
    return Vec2(position.x, position.z) / kWorldSize + 0.5f;
}

// Reads a window of the map that is scaleHM wide and centred before the offset is added. With a
// scaleHM of 0.5 and no offset, places 0 to 1 fall on 0.25 to 0.75. A missing map reads as zero,
// so a terrain without a forest map gets no woods.
Vec3 SimpleTerrain::Sample(const TexturePtr& map, const Vec2& place) const {
    return map ? Vec3(map->Pixels().Sample((1 - scaleHM) / 2 + offsetHM + scaleHM * place).ToVector()) : Vec3(0);
}

Vec3 SimpleTerrain::Layers(const Vec2& place) const {
    return Sample(hmap, place);
}

// The height is passed apart from the position, because a caller may have raised the position to
// sea level while alpha still needs the depth. Alpha is 0 at height -4, 0.5 at 6 and 1 from 16 up.
// Blue holds a raw forest density for now, and 0 below height 5.
void SimpleTerrain::AddVertex(MeshData& ground, const Vec3& position, const Vec2& place, float height,
                              float green) const {
    ground.positions.push_back(position);
    ground.uv.push_back((place - 0.5f) * kTextureRepeats);
    ground.colors.push_back(
        {0, green, height < 5 ? 0 : Clamp01(Dot(Sample(forestMap, place), forest)), std::min((height + 4) / 20, 1.0f)});
}

// Expects blue to hold the density from AddVertex and overwrites it with 1 or 0 on ground that is
// not rock, so a second run on the same mesh would misread it.
void SimpleTerrain::GenerateRockOnSlopes(MeshData& ground) {
    ground.ComputeNormals();
    for (size_t i = 0; i < ground.positions.size(); ++i) {
        Color& masks = ground.colors[i];
        masks.g = Random::Range(0.0f, 0.1f);
        if (ground.normals[i].y < kRockSlope && ground.positions[i].y > 0) {
            masks = {1, 0, masks.b, masks.a};
        } else if (masks.b > kWooded) {
            // The density is compared with 0.8 before the next line replaces it with 1.
            ForestGenerator::AddTreesAroundPos(ground.positions[i], masks.b > 0.8f);
            masks = {masks.r, 0, 1, masks.a};
        } else {
            masks.b = 0;
        }
    }
}

void TerrainGen::Describe(TypeBuilder<TerrainGen>& type) {
    type.Extends<SimpleTerrain>()
        .Field("squares", &TerrainGen::squares)
        .Field("size", &TerrainGen::size)
        .Field("isWater", &TerrainGen::isWater)
        .Field("spread", &TerrainGen::spread)
        .Field("spreadCircle", &TerrainGen::spreadCircle)
        .Field("prefab", &TerrainGen::prefab)
        .Method("GenCircle", &TerrainGen::GenCircle)
        .Method("GenCircleOld", &TerrainGen::GenCircleOld);
}

MeshData TerrainGen::GenNewMesh() {
    // At least one square, since the line positions are divided by this number.
    squares = std::max(squares, 1);
    trianglesCount = 2 * squares * squares;
    const auto cells = static_cast<float>(squares);
    const std::uint32_t side = squares + 1;

    MeshData ground{.slots = {{}}};
    for (std::uint32_t k = 0; k < side * side; ++k) {
        // Vertices run row by row, so k % side is the column and k / side the row. The curve then
        // shifts the lines, and the map is read at the shifted place.
        const Vec2 line = Vec2(k % side, k / side) / cells, place(spread.Evaluate(line.x), spread.Evaluate(line.y));
        const float height = Dot(Layers(place), scale) - (isWater ? 4.0f : 0.0f);
        // With evenly spread lines, size is the side of one cell: 10 squares of size 10 reach from
        // -50 to 50. The whole map window is covered whatever the size.
        const Vec2 at = (place - 0.5f) * size * cells;
        AddVertex(ground, {at.x, height, at.y}, place, height, 1);
    }

    // Each cell is divided along its more level diagonal.
    const auto rise = [&](std::uint32_t a, std::uint32_t b) {
        // Heights below the sea count as 0, so the seabed does not sway the choice of diagonal.
        return std::abs(std::max(ground.positions[a].y, 0.0f) - std::max(ground.positions[b].y, 0.0f));
    };
    for (std::uint32_t k = 0, e = side; e < side * side; ++k, ++e) {
        // The last vertex of a row has no cell to its right.
        if (k % side == side - 1) continue;
        // With k at 0, k + 1 at 5, e at 6 and e + 1 at 20, the rises are 20 and 1, so the cell is
        // cut from e to k + 1. Both variants wind the same way.
        const auto cell = rise(k, e + 1) > rise(k + 1, e) ? std::array{k, e, k + 1, e, e + 1, k + 1}
                                                          : std::array{k, e, e + 1, k, e + 1, k + 1};
        ground.slots[0].insert(ground.slots[0].end(), cell.begin(), cell.end());
    }
    // Rock comes first: it computes the normals and sets green on the whole mesh, and MarkShores
    // then overrides both in places.
    GenerateRockOnSlopes(ground);
    MarkShores(ground);
    return ground;
}

// Border vertices are passed over, as they lack one of the four neighbours. Wet vertices are
// levelled to 0 during the loop, which does not disturb later tests because a height of 0 still
// counts as wet.
void TerrainGen::MarkShores(MeshData& ground) const {
    const int side = squares + 1;
    for (int k = side; k < side * squares; ++k) {
        if (k % side == 0 || k % side == squares) continue;
        const auto isWet = [&](int vertex) { return ground.positions[vertex].y <= 0; };
        const bool shore = std::ranges::any_of(std::array{k - 1, k + 1, k - side, k + side},
                                               [&](int n) { return isWet(n) != isWet(k); });
        if (isWet(k)) {
            ground.positions[k].y = 0;
            ground.normals[k] = kUp;
            ground.colors[k].g = 0.1f;
            if (shore) ground.colors[k].a = 0.1f;
        }
        // Applies to both sides of the waterline, and so replaces the 0.1 just given to a wet
        // vertex.
        if (shore) ground.colors[k].g = 1;
    }
}

void TerrainGen::GenCircle() {
    std::vector<Vec2> places;
    Vec2 place(0, 50);
    // Makes 2000 places of yaw in degrees and radius. The turn shrinks as 900 / i while the radius
    // grows by 5, which keeps neighbours on the spiral roughly 80 apart: the first turns by 90 at
    // radius 55, the last lies at 10050.
    for (float i = 10; i < 2010; ++i) places.push_back(place += Vec2(900 / i, 5));
    LayOut(places);
}

void TerrainGen::GenCircleOld() {
    constexpr float kRings = 30;
    std::vector<Vec2> places;
    for (float ring = 0; ring < kRings; ++ring) {
        // Ring 0 has a single copy and ring n has 4 * n. Ring 15 thus has 60 copies 6 degrees
        // apart, at radius 4250 where the curve gives 0.5.
        const float copies = std::max(4 * ring, 1.0f), radius = std::trunc(spreadCircle.Evaluate(ring / kRings) * 8500);
        for (float j = 0; j < copies; ++j) places.emplace_back(j * 360 / copies, radius);
    }
    LayOut(places);
}

void TerrainGen::LayOut(const std::vector<Vec2>& yawsAndRadii) {
    if (!prefab) return Log::Error("The terrain {} has nothing to lay out", object().Path());
    Object& anchor = Object::Create("Layout");
    // Yaw 0 points along z. Copies hang at a height of 100 under one new anchor for each call.
    for (const Vec2& place : yawsAndRadii)
        prefab->Copy({&anchor, Vec3(Sin(place.x) * place.y, 100, Cos(place.x) * place.y), Quat()});
    Log::Info("{}", yawsAndRadii.size());
}

void RefinedTerrain::Describe(TypeBuilder<RefinedTerrain>& type) {
    type.Extends<SimpleTerrain>()
        .Field("sizeMax", &RefinedTerrain::sizeMax)
        .Field("sizeMin", &RefinedTerrain::sizeMin)
        .Field("errorMul", &RefinedTerrain::errorMul);
}

// Within 2200 of the origin the limit is sizeMax, and it grows by a quarter of the distance
// beyond. At 6200 it is 1500 with the default sizes; a middle that misses the true height by 10
// lowers it by 500, so an edge of 1200 is split. Edges shorter than sizeMin are not.
bool RefinedTerrain::IsTooCoarse(const Vec3& a, const Vec3& b) const {
    const Vec3 middle = OnGround((a + b) / 2.0f);
    const float error = std::abs(middle.y - (a.y + b.y) / 2),
                limit = std::max(Length(middle) - 2200, 0.0f) * 0.25f + sizeMax;
    return Distance(a, b) >= sizeMin && Distance(a, b) > limit - error * errorMul;
}

MeshData RefinedTerrain::Vertices(float green) const {
    MeshData ground;
    for (const Vec3& point : vr) {
        // Takes the height from the map again, so a height that was only estimated in vr does not
        // reach the mesh.
        const float height = OnGround(point).y;
        AddVertex(ground, {point.x, std::max(height, 0.0f), point.z}, OnMap(point), height, green);
    }
    for (std::vector<std::uint32_t>& indices = ground.slots.emplace_back(); const Triangle& triangle : tr) {
        indices.insert(indices.end(), triangle.begin(), triangle.end());
    }
    return ground;
}

void TerrainGen2::Describe(TypeBuilder<TerrainGen2>& type) {
    type.Extends<RefinedTerrain>().Field("flip", &TerrainGen2::flip);
}

// The map's red has its coast slope below 0.2: with the other layers at zero, 0.2 gives a height
// of 20, 0.1 gives 5, and from 0.04 down the seabed stays at -4.
float TerrainGen2::Height(const Vec3& layers) const {
    const float aboveLand = layers.r - 0.2f;
    return std::max(20 + 150 * std::min(aboveLand, 0.0f) + Dot(scale, {std::max(aboveLand, 0.0f), layers.g, layers.b}),
                    -4.0f);
}

MeshData TerrainGen2::GenNewMesh() {
    constexpr std::uint32_t kSide = 5;
    constexpr size_t kMostIndices = 20000;
    // Init can be called again, so what an earlier run left is dropped first.
    vr.clear();
    tr.clear();
    trh.clear();
    for (std::uint32_t k = 0; k < kSide * kSide; ++k) {
        vr.push_back(OnGround(Vec3(k % kSide, 0, k / kSide) * (kWorldSize / (kSide - 1)) - kWorldSize / 2));
        // The two triangles of a square both begin with its diagonal, in opposite directions.
        // FindConnectedTriangle pairs them by that.
        if (k % kSide < kSide - 1 && k / kSide < kSide - 1)
            tr.insert(tr.end(), {{k, k + kSide + 1, k + 1}, {k + kSide + 1, k, k + kSide}});
    }
    // The limit is tested between passes, so the last pass may overshoot it. It is needed because
    // CanBreakEdge can ask for a split on height alone, whatever the edge's length.
    while (Refine() && 3 * tr.size() <= kMostIndices) {
    }
    if (flip) FlipDiagonals();

    trianglesCount = static_cast<int>(tr.size());
    // The patches join only now, so they were neither split nor flipped, and trianglesCount leaves
    // them out.
    tr.insert(tr.end(), trh.begin(), trh.end());
    MeshData ground = Assemble();
    PlantForest(ground);
    return ground;
}

bool TerrainGen2::CanBreakEdge(const Triangle& triangle) const {
    const Vec3 &a = vr[triangle[0]], &b = vr[triangle[1]], &apex = vr[triangle[2]];
    // Near the coast the whole triangle's rise counts: corners at 5, 12 and 18 differ by 13 and
    // call for a split. Higher up only the first edge's rise counts, and it must exceed 40.
    const auto [lowest, highest] = std::minmax({a.y, b.y, apex.y});
    return (lowest < 15 ? highest - lowest > 10 : std::abs(a.y - b.y) > 40) || IsTooCoarse(a, b);
}

// Triangles wind the same way, so a neighbour holds the shared edge reversed. Those already split,
// or added in this pass, are not considered; -1 means there is no partner.
int TerrainGen2::FindConnectedTriangle(size_t triangle, const std::vector<bool>& split) const {
    for (size_t other = 0; other < split.size(); ++other) {
        if (!split[other] && tr[other][0] == tr[triangle][1] && tr[other][1] == tr[triangle][0])
            return static_cast<int>(other);
    }
    return -1;
}

// The new vertex retreats into its own triangle, and a sliver closes the gap to the neighbour's whole edge.
bool TerrainGen2::FillTheHole(size_t triangle, const std::vector<bool>& split, Vec3& middle) {
    const auto [a, b, apex] = tr[triangle];
    for (size_t other = 0; other < split.size(); ++other) {
        if (split[other] || !((tr[other][1] == b && tr[other][2] == a) || (tr[other][2] == b && tr[other][0] == a)))
            continue;
        middle += (vr[apex] - middle) / 2.3f;
        middle.y = ((vr[a].y + vr[b].y) / 2 + vr[apex].y) / 2;
        // The index is that of the vertex Refine appends next, so a caller that gets true must
        // push middle.
        trh.push_back({static_cast<std::uint32_t>(vr.size()), a, b});
        return true;
    }
    return false;
}

// Works on the triangles present when the pass begins and returns whether it split any. An edge
// whose other side offers neither a partner nor a place for a sliver stays whole, as on the border
// of the world.
bool TerrainGen2::Refine() {
    std::vector<bool> split(tr.size());
    const auto breakTriangle = [&](size_t triangle) {
        const auto [a, b, apex] = tr[triangle];
        const auto middle = static_cast<std::uint32_t>(vr.size());
        // The old second and third edges become the halves' first edges, so the next pass splits
        // along those.
        tr[triangle] = {b, apex, middle};
        tr.push_back({apex, a, middle});
        split[triangle] = true;
    };
    for (size_t triangle = 0; triangle < split.size(); ++triangle) {
        if (split[triangle] || !CanBreakEdge(tr[triangle])) continue;
        Vec3 middle = OnGround((vr[tr[triangle][0]] + vr[tr[triangle][1]]) / 2.0f);
        if (const int neighbour = FindConnectedTriangle(triangle, split); neighbour >= 0) {
            breakTriangle(neighbour);
        } else if (!FillTheHole(triangle, split, middle)) {
            continue;
        }
        breakTriangle(triangle);
        // Pushed after both triangles are broken, since each takes vr.size() as the index of the
        // shared middle.
        vr.push_back(middle);
    }
    return tr.size() > split.size();
}

void TerrainGen2::FlipDiagonals() {
    const std::vector<bool> none(tr.size());
    for (size_t triangle = 0; triangle < tr.size(); ++triangle) {
        const int neighbour = FindConnectedTriangle(triangle, none);
        if (neighbour < 0) continue;
        const auto [a, b, c] = tr[triangle];
        const std::uint32_t d = tr[neighbour][2];
        // With a at 10, b at 60, c at 30 and d at 35, the rises are 50 and 5, so the diagonal
        // moves to c and d. The pair still shares its first edge afterwards, and the neighbour's
        // own visit keeps the flatter choice.
        if (std::abs(vr[a].y - vr[b].y) < std::abs(vr[c].y - vr[d].y)) continue;
        tr[triangle] = {c, d, b};
        tr[neighbour] = {d, c, a};
    }
}

MeshData TerrainGen2::Assemble() const {
    enum { kGround, kShore, kSea };
    MeshData ground = Vertices(0);
    // Normals are taken while the triangles are still in their slot and before corners are
    // levelled to the sea.
    ground.ComputeNormals();
    ground.slots.assign(3, {});
    for (const Triangle& triangle : tr) {
        const auto [lowest, highest] = std::minmax({vr[triangle[0]].y, vr[triangle[1]].y, vr[triangle[2]].y});
        for (const std::uint32_t corner : triangle) {
            ground.slots[highest < 0.1f ? kSea : lowest > 10 ? kGround : kShore].push_back(corner);
            if (lowest >= 0.1f) continue;
            ground.positions[corner].y = 0;
            ground.colors[corner].g = 1;
        }
    }
    for (size_t i = 0; i < vr.size(); ++i) {
        if (ground.positions[i].y <= 10) continue;
        Color& masks = ground.colors[i];
        const bool rock = ground.normals[i].y < kRockSlope, wooded = !rock && masks.b > kWooded;
        masks = {rock ? 1.0f : 0.0f, rock || wooded ? 1 : Random::Value(), wooded ? 1.0f : 0.0f, masks.a};
    }
    // Runs last, so a vertex shared by shore and ground loses its rock or forest mask.
    for (const std::uint32_t corner : ground.slots[kShore])
        ground.colors[corner] = {0, 0.3f, 0, ground.colors[corner].a};
    return ground;
}

void TerrainGen2::PlantForest(MeshData& ground) {
    const std::vector<Vec3>& at = ground.positions;
    const auto isWooded = [&](std::uint32_t corner) { return ground.colors[corner].b > 0.2f; };
    for (size_t i = 0; i < ground.slots[0].size(); i += 3) {
        const std::uint32_t a = ground.slots[0][i], b = ground.slots[0][i + 1], c = ground.slots[0][i + 2];
        if (isWooded(a) && isWooded(b) && isWooded(c))
            ForestGenerator::AddTreesAroundPos((at[a] + at[b] + at[c]) / 3.0f, true);
        // Trees along a side need only its two ends wooded, so a strip of forest one edge wide is
        // planted too.
        for (const auto& [from, to] : {std::pair(a, b), std::pair(a, c), std::pair(c, b)}) {
            if (isWooded(from) && isWooded(to)) ForestGenerator::AddTreesOnLine(at[from], at[to]);
        }
    }
}

void TerrainGen3::Describe(TypeBuilder<TerrainGen3>& type) {
    type.Extends<RefinedTerrain>();
}

float TerrainGen3::Height(const Vec3& layers) const {
    return std::max(Dot(layers, scale), 0.0f) - 4;
}

MeshData TerrainGen3::GenNewMesh() {
    constexpr float kEdge = kWorldSize / 2;
    constexpr size_t kMostIndices = 30000;
    // The corners start at height 0 as placeholders; Vertices gives them their real heights.
    vr = {{-kEdge, 0, -kEdge}, {kEdge, 0, -kEdge}, {-kEdge, 0, kEdge}, {kEdge, 0, kEdge}};
    tr = {{0, 3, 1}, {3, 0, 2}};
    while (Refine() && 3 * tr.size() <= kMostIndices) {
    }

    trianglesCount = static_cast<int>(tr.size());
    MeshData ground = Vertices(1);
    GenerateRockOnSlopes(ground);
    return ground;
}

bool TerrainGen3::Refine() {
    std::vector<bool> used(tr.size());
    for (size_t triangle = 0; triangle < used.size(); ++triangle) {
        const auto [c0, c1, c2] = tr[triangle];
        // Edges of equal length are settled by the order listed here, with the first one taken.
        const auto [a, b] =
            std::ranges::max({std::pair(c0, c2), std::pair(c0, c1), std::pair(c1, c2)}, {},
                             [this](const auto& edge) { return Distance(vr[edge.first], vr[edge.second]); });
        if (!used[triangle] && IsTooCoarse(vr[a], vr[b])) CutTriangles(a, b, used);
    }
    return tr.size() > used.size();
}

// Cuts whichever triangles hold both ends, including those added earlier in the pass, so that no
// neighbour keeps a whole edge beside the new vertex. Replacing one end in each half keeps the
// winding.
void TerrainGen3::CutTriangles(std::uint32_t a, std::uint32_t b, std::vector<bool>& used) {
    const auto middle = static_cast<std::uint32_t>(vr.size());
    vr.push_back(OnGround((vr[a] + vr[b]) / 2.0f));
    for (size_t triangle = 0, count = tr.size(); triangle < count; ++triangle) {
        if (!std::ranges::count(tr[triangle], a) || !std::ranges::count(tr[triangle], b)) continue;
        Triangle half = tr[triangle];
        std::ranges::replace(tr[triangle], a, middle);
        std::ranges::replace(half, b, middle);
        tr.push_back(half);
        // Triangles added during the pass have no entry in used.
        if (triangle < used.size()) used[triangle] = true;
    }
}

}  // namespace dovrask
