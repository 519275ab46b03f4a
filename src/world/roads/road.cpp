/*
 * Lays a road over the ground as a strip mesh along a spline. BuildRoadMesh first looks for water
 * and puts up bridges, then adds rows of four vertices, joins them into triangles, installs the
 * mesh and plants trees beside it. The vertices and the bridge flags grow together, four entries a
 * row, and a new row reads the one before it for its height and texture. Road and House differ in
 * where their bridges come from, and RoadManager finds the road nearest to a place.
 */
#include "world/roads/road.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "foundation/kinds.h"
#include "world/forest/forest_generator.h"
#include "world/location/location.h"
#include "world/location/mission_scenery.h"
#include "world/roads/bridge.h"
#include "world/roads/spline_curve.h"

namespace dovrask {
namespace {

constexpr size_t kRow = 4;  // vertices
constexpr float kWaterLine = 0.6f;
constexpr float kClearance = 0.5f;  // of the carriageway above the ground

Vec3 At(const Vec3& place, float height) {
    return {place.x, height, place.z};
}

}  // namespace

void RoadStrip::Describe(TypeBuilder<RoadStrip>& type) {
    type.Field("createTangent", &RoadStrip::createTangent)
        .Field("createPhysics", &RoadStrip::createPhysics)
        .Field("mapMaterial", &RoadStrip::mapMaterial)
        .Method("BuildRoadMesh", &RoadStrip::BuildRoadMesh)
        .Method("SwitchMaterial", &RoadStrip::SwitchMaterial);
}

// Casts a ray from 2000 metres down to 0. A miss counts as height 0 and leaves lastNormal from an
// earlier hit, so whoever wants the normal has to read it straight after the call.
float RoadStrip::GetH(const Vec3& position) {
    constexpr float kAboveAll = 2000;
    const auto ground = Physics::Raycast({At(position, kAboveAll), kDown}, kAboveAll, LayerMask::Of(kGroundLayer));
    if (!ground) return 0;
    lastNormal = ground->normal;
    return ground->point.y;
}

// Samples four points a segment; the start of the next segment stands in for t = 1. Without a
// spline the answer is 9000, beyond the 6000 that FindRoad accepts.
float RoadStrip::DistanceToRoad(const Vec3& position) const {
    float nearest = 9000.0f * 9000.0f;
    for (int segment = 0; spline && segment < spline->SegmentsNum(); ++segment) {
        for (const float t : {0.0f, 0.25f, 0.5f, 0.75f}) {
            nearest = std::min(nearest, std::trunc(SqrLength(spline->GetPoint(segment, t) - Level(position))));
        }
    }
    return std::sqrt(nearest);
}

// Swaps the two materials, so a second call brings the first one back.
void RoadStrip::SwitchMaterial() {
    Log::Info("Road SwitchMaterial");
    if (auto* renderer = object().Get<Renderer>())
        renderer->SetMaterial(std::exchange(mapMaterial, renderer->GetMaterial()));
}

// The last segment has no following point to reach, so it is never a bridge. The test follows the
// straight line a bridge would take, and one place below 0.6 is enough.
bool RoadStrip::IsBridge(int segment) const {
    if (segment + 1 >= spline->SegmentsNum()) return false;
    const Vec3 from = spline->GetPoint(segment, 0), to = spline->GetPoint(segment + 1, 0);
    return std::ranges::any_of(std::array{0.5f, 0.65f, 0.35f},
                               [&](float t) { return GetH(Lerp(from, to, t)) < kWaterLine; });
}

void RoadStrip::BuildBridge(int segment) {
    spline->MakeBridge(segment);
    const Vec3 from = spline->GetPoint(segment, 0), to = spline->GetPoint(segment + 1, 0);
    const Object* placed = PlaceBridge(At(from, Bridge::kDeckHeight));
    if (Bridge* crossing = placed ? placed->Get<Bridge>() : nullptr) crossing->Generate(from, to);
}

void RoadStrip::BuildRoadMesh() {
    spline = object().Get<SplineCurve>();
    std::vector<bool> crossings;
    size_t rows = 0;
    for (int segment = 0; spline && segment < spline->SegmentsNum(); ++segment) {
        crossings.push_back(IsBridge(segment));
        if (crossings.back()) BuildBridge(segment);
        // A crossing takes one row. Segments of 5 sectors, a bridge and 4 sectors make 10 rows, or
        // 40 vertices.
        rows += crossings.back() ? 1 : spline->Sectors(segment);
    }
    if (rows < 2) return Log::Error("The road {} is too short to be built", object().Path());

    // A segment too short for a sector still takes a row, which the end of the road then goes without.
    MeshData strip;
    vertices.clear();
    bridge.clear();
    for (int segment = 0; segment < spline->SegmentsNum(); ++segment) {
        const int steps = crossings[segment] ? 1 : std::max(spline->Sectors(segment), 1);
        const float step = 1 / static_cast<float>(steps);
        for (int i = 0; i < steps && vertices.size() < rows * kRow; ++i)
            AddRow(strip, segment, static_cast<float>(i) * step, step, crossings[segment]);
    }
    JoinRows(strip);
    Install(std::move(strip));
    PlantTrees();
}

// AddRow calls this before it appends, so the back of the list is still the previous row: a row
// after a crossing takes over its height, and the road leaves at deck level. Elsewhere, edges at
// 10 metres with ground at 11 close by give 11 + 2 + 0.5 = 13.5, and without such a rise 10.5.
float RoadStrip::CarriagewayHeight(int segment, float t, float step, float edgeHeight, bool onBridge) const {
    if (!bridge.empty() && bridge.back()) return vertices[vertices.size() - 2].y;
    if (onBridge) return Bridge::kDeckHeight;

    // A rise between two rows would come through the strip, so the row is banked up to clear it.
    const float reach = 0.45f * step;
    const float ahead = GetH(spline->GetPoint(segment, t < 1 - reach ? t + reach : t));
    const float behind = GetH(spline->GetPoint(segment, t > reach ? t - reach : t));
    const float rise = std::max(ahead, behind);
    return (edgeHeight < rise ? rise + 2 : edgeHeight) + kClearance;
}

void RoadStrip::AddRow(MeshData& strip, int segment, float t, float step, bool onBridge) {
    const Vec3 centre = spline->GetPoint(segment, t), right = spline->GetRight(segment, t);
    const float inner = width / 2, outer = inner + sideWidth;

    std::array row{centre + right * outer, centre + right * inner, centre - right * inner, centre - right * outer};
    std::array<Vec3, kRow> normals;
    for (size_t i = 0; i < kRow; ++i) {
        row[i].y = GetH(row[i]);
        // lastNormal belongs to the GetH call just above, so the two have to stay together. The
        // inner vertices carry the flat carriageway and point straight up.
        normals[i] = i == 1 || i == 2 ? kUp : lastNormal;
    }
    const float height = CarriagewayHeight(segment, t, step, std::max(row[1].y, row[2].y), onBridge);
    row[1].y = row[2].y = height;

    const Vec3 lastCentre =
        vertices.empty() ? centre : Level(vertices[vertices.size() - 3] + vertices[vertices.size() - 2]) / 2.0f;
    // u grows by the distance covered over the full width, so the texture keeps its proportions:
    // with outer at 10, a stretch of 20 metres adds 1.
    const float u = (strip.uv.empty() ? 0 : strip.uv.back().x) + Distance(centre, lastCentre) / (2 * outer);
    // The higher the bank, the greater the alpha at its top: 6 metres give 0.5, and anything under
    // 2.4 stays at 0.2.
    const Color foot = kWhite.WithAlpha(0), top = kWhite.WithAlpha(Clamp(std::abs(row[0].y - height) / 12, 0.2f, 1));

    vertices.insert(vertices.end(), row.begin(), row.end());
    bridge.insert(bridge.end(), kRow, onBridge);
    strip.normals.insert(strip.normals.end(), normals.begin(), normals.end());
    strip.uv.insert(strip.uv.end(), {{u, 1}, {u, 0.75f}, {u, 0.25f}, {u, 0}});
    strip.colors.insert(strip.colors.end(), {foot, top, top, foot});
}

void RoadStrip::JoinRows(MeshData& strip) const {
    strip.positions = vertices;
    std::vector<std::uint32_t>& indices = strip.slots.emplace_back();
    for (std::uint32_t first = 0; first + kRow < vertices.size(); first += kRow) {
        // No triangles start from a crossing's row, which leaves the gap that the bridge fills.
        if (bridge[first]) continue;
        // Three quads of two triangles each link this row, 0 to 3, to the next, 4 to 7.
        for (const std::uint32_t corner : {0, 1, 4, 1, 5, 4, 1, 2, 5, 2, 6, 5, 2, 3, 6, 3, 7, 6})
            indices.push_back(first + corner);
    }
    // The feet have alpha 0 already; clearing the inner vertices of the first and last rows fades
    // out both ends.
    for (const size_t end : {size_t{1}, size_t{2}, vertices.size() - 3, vertices.size() - 2}) strip.colors[end].a = 0;
}

void RoadStrip::Install(MeshData strip) {
    auto* renderer = object().Get<MeshRenderer>();
    auto* collider = object().Get<MeshCollider>();
    if (!renderer || (createPhysics && !collider))
        return Log::Error("The road {} lacks its renderer or collider", object().Path());

    const MeshPtr mesh = Mesh::Create(std::move(strip));
    renderer->SetMesh(mesh);
    if (createTangent) object().Send("CreateTangent", mesh);
    if (createPhysics) collider->SetMesh(mesh);
}

void RoadStrip::PlantTrees() const {
    for (size_t first = 0; first + kRow < vertices.size(); first += kRow) {
        // Picks vertex 0 or 3, the outer edge on one side or the other.
        const size_t foot = first + 3 * Random::Between(0, 1);
        ForestGenerator::AddTree(Lerp(vertices[foot], vertices[foot + kRow], Random::Range(0.0f, 0.8f)));
    }
}

void Road::Describe(TypeBuilder<Road>& type) {
    type.Extends<RoadStrip>();
}

void Road::WhenStarted() {
    if (auto* renderer = object().Get<Renderer>()) renderer->SetMaterial(MissionScenery::roadMaterial());
    // AddRow spreads its vertices by this width, so it has to be set before the mesh is built.
    width = MissionScenery::railways() ? 6 : 10;
    RoadManager::Add(*this);
}

Object* Road::PlaceBridge(const Vec3& position) const {
    const Object* model = MissionScenery::bridgePrefab();
    Object* location = Location::instance ? &Location::instance->object() : nullptr;
    // Without a model there is no bridge, and the road keeps its gap. The copy is left unturned,
    // as Bridge::Generate needs.
    return model ? &model->Copy({location, position, Quat()}) : nullptr;
}

void House::Describe(TypeBuilder<House>& type) {
    type.Extends<RoadStrip>()
        .Field("width", &House::width)
        .Field("sideWidth", &House::sideWidth)
        .Field("bridgeType", &House::bridgeType);
}

Object* House::PlaceBridge(const Vec3& position) const {
    return Templates::Place(fmt::format("BRIDGES/Bridge_{}", ToInt(bridgeType)), {nullptr, position, Quat()});
}

void RoadManager::Add(Road& road) {
    // Takes the first empty slot; when there is none the road is left out, and FindRoad does not
    // see it.
    const auto free = std::ranges::find(roads, nullptr, &Ref<Road>::Get);
    if (free != roads.end()) *free = road;
}

// The best distance so far is kept in whole units, so of two roads equally near the first wins.
Road* RoadManager::FindRoad(const Vec3& position) {
    Road* nearest = nullptr;
    float best = 6000;
    for (Road* road : roads) {
        // An empty slot yields best itself, which is not below best, so it is passed over.
        if (const float distance = road ? road->DistanceToRoad(position) : best; distance < best) {
            nearest = road;
            best = std::trunc(distance);
        }
    }
    return nearest;
}

}  // namespace dovrask
