/*
 * Turns a line of marker objects into one mesh of terraced houses and adds shadows along the same
 * line. When the component starts, a routine optionally rolls random sizes and styles into the
 * row, builds the mesh from the markers' local positions, and some frames later reads their world
 * positions for the shadows. The row's settings link these steps, so randomising has to come
 * before building to have an effect.
 */
#include "world/town/house_gen.h"

#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "world/forest/lightmap.h"
#include "world/location/mission_scenery.h"

namespace dovrask {
namespace {

// The alpha is how far a roof pales towards its ridge.
constexpr Color kRoofTints[] = {{0.8f, 1, 1, 0.8f}, {1, 1, 0.5f, 0.5f}, {1, 0.8f, 0.5f, 1}, {0.5f, 0.8f, 0.9f, 1},
                                {1, 0.5f, 0.3f, 1}, {1, 0.6f, 0.3f, 1}, {1, 0.4f, 0.3f, 1}};

}  // namespace

void HouseGen::Describe(TypeBuilder<HouseGen>& type) {
    type.Field("points", &HouseGen::points)
        .Field("randomizeOnStart", &HouseGen::randomizeOnStart)
        .Field("createTangent", &HouseGen::createTangent)
        .Field("row", &HouseGen::row);
}

void HouseRow::Describe(TypeBuilder<HouseRow>& type) {
    type.Field("W", &HouseRow::W)
        .Field("H", &HouseRow::H)
        .Field("roofH", &HouseRow::roofH)
        .Field("roofOffsetZ", &HouseRow::roofOffsetZ)
        .Field("sideTex", &HouseRow::sideTex)
        .Field("styles", &HouseRow::styles);
}

void HouseStyle::Describe(TypeBuilder<HouseStyle>& type) {
    type.Field("wallTex", &HouseStyle::wallTex)
        .Field("roofTex", &HouseStyle::roofTex)
        .Field("roofColor", &HouseStyle::roofColor);
}

// The shadows wait until the town has turned the block.
Routine HouseGen::Raise() {
    co_await NextFrame();
    if (randomizeOnStart) Randomize();
    Init();
    // Together with the frame above this makes four, which falls between the turn after two frames
    // and the merge after six in TownGenerator::Generate.
    co_await Frames(3);
    GenerateShadows();
}

void HouseGen::SetHeight(int height) {
    row.H = static_cast<float>(height);
    // The division is between integers: a height of 17 adds 2, so the house is at least 10 deep.
    const int width = Random::Between(0, 3) + height / 8 + 8;
    row.W = static_cast<float>(width);
}

void HouseGen::Randomize() {
    SetHeight(Random::Between(8, 17));
    row.roofH = std::trunc(Random::Range(2.0f, 4.0f));
    row.roofOffsetZ = static_cast<float>(3 * Random::Between(0, 1));
    row.sideTex = Random::Between(0, 3);
    row.styles.resize(points.size());
    for (HouseStyle& style : row.styles)
        style = {Random::Between(0, 11), Random::Between(0, 4), Random::Pick(kRoofTints)};
}

void HouseGen::Init() {
    auto* renderer = object().Get<MeshRenderer>();
    if (!renderer) return Log::Error("The houses {} have no renderer", object().Path());

    std::vector<Vec3> front;
    front.reserve(points.size());
    // Local positions, because the mesh is drawn through this object's own transform.
    for (const Object* marker : points) front.push_back(marker->transform().LocalPosition());
    if (MissionScenery::flown()) SetActive(points, false);
    renderer->SetMesh(Mesh::Create(row.Build(front)));
    if (createTangent) object().Send("CreateTangent", renderer->GetMesh());
}

void HouseGen::GenerateShadows() const {
    constexpr int kShadowsAHouse = 10;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec3 from = points[i - 1]->transform().Position(), to = points[i]->transform().Position();
        // Steps run from 0 to 0.9 of the way. The marker at the far end is left to the next
        // house's first step, so no shared marker gets two shadows. With fewer than two markers
        // the outer loop does nothing.
        for (int step = 0; step < kShadowsAHouse; ++step)
            Lightmap::AddShadowHouse(Lerp(from, to, static_cast<float>(step) / kShadowsAHouse));
    }
}

}  // namespace dovrask
