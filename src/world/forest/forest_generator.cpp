/*
 * Gathers tree places in a grid of four by four chunks round the origin and later has the chunks
 * raise their trees. Creating the component clears the shared collision grid and shadow map and
 * makes the chunks; the static seeding calls then reach them through the shared instance. Nine
 * frames after the start the seeds become meshes, if that is wanted, and the shadow map is
 * published, so seeding belongs before that.
 */
#include "world/forest/forest_generator.h"

#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/type_builder.h"
#include "world/forest/forest_chunk.h"
#include "world/forest/lightmap.h"
#include "world/forest/tree_collision.h"
#include "world/location/graphic_quality.h"
#include "world/town/town_generator.h"

namespace dovrask {
namespace {

constexpr int kChunksPerRow = 4;
constexpr float kChunkSize = 2000;
constexpr float kReach = kChunksPerRow * kChunkSize / 2;
constexpr int kFramesForSeeding = 9;

// AddTreesAroundPos reads instance right after this, so the null test has to stay. The reach is 4
// * 2000 / 2 = 4000 metres each way.
bool MaySeedFrom(const Vec3& position) {
    return ForestGenerator::instance && std::abs(position.x) <= kReach && std::abs(position.z) <= kReach;
}

}  // namespace

void ForestGenerator::Describe(TypeBuilder<ForestGenerator>& type) {
    using Self = ForestGenerator;
    type.Field("denseForest", &Self::denseForest)
        .Field("spriteNum", &Self::spriteNum)
        .Field("generateOnStart", &Self::generateOnStart);
}

void ForestGenerator::WhenCreated() {
    instance = this;
    TreeCollision::Reset();
    Lightmap::Clear();

    const Renderer* look = object().Get<Renderer>();
    for (int i = 0; i < kChunksPerRow * kChunksPerRow; ++i) {
        // Columns run along x and rows along z, the order in which ChunkAt counts. Chunk 0 lies at
        // 0.5 * 2000 - 4000 = -3000 on both axes.
        const Vec2 middle = (Vec2(i % kChunksPerRow, i / kChunksPerRow) + 0.5f) * kChunkSize - kReach;
        Object& chunk = Object::Create("Forest Chunk", &object());
        chunk.transform().SetPosition({middle.x, 0, middle.y});
        auto& renderer = chunk.Add<MeshRenderer>();
        renderer.SetMesh(nullptr);
        renderer.SetMaterial(look ? look->GetMaterial() : nullptr);
        chunks.emplace_back(chunk.Add<ForestChunk>());
    }
}

ForestChunk* ForestGenerator::ChunkAt(const Vec3& position) {
    if (!instance) return nullptr;
    const auto index = [](float along) {
        // x = -3000 gives -1.5 + 2 = 0.5, so column 0. The clamp sends places past the edge to a
        // border chunk, which keeps the index inside the list.
        return static_cast<int>(Clamp(along / kChunkSize + kChunksPerRow / 2.0f, 0, kChunksPerRow - 1));
    };
    return instance->chunks[index(position.x) + kChunksPerRow * index(position.z)];
}

// Tries 25 trees at a spacing of 22 metres when close, else nine at 33. Only the middle is tested
// against the reach; a tree beyond it falls to a border chunk.
void ForestGenerator::AddTreesAroundPos(const Vec3& position, bool dense) {
    constexpr float kJitter = 0.6f;
    if (!MaySeedFrom(position)) return;
    const bool close = dense && instance->denseForest;
    const int reach = close ? 2 : 1;
    const float spacing = close ? 22 : 33;
    for (int column = -reach; column <= reach; ++column) {
        for (int row = -reach; row <= reach; ++row) {
            Vec3 offset(column, 0, row);
            offset.x += Random::Range(-kJitter, kJitter);
            offset.z += Random::Range(-kJitter, kJitter);
            AddTree(position + offset * spacing);
        }
    }
}

void ForestGenerator::AddTreesOnLine(const Vec3& from, const Vec3& to) {
    constexpr float kStep = 30;
    constexpr int kJitter = 20;
    const float steps = Distance(from, to) / kStep;
    if (!MaySeedFrom(from) || steps < 1) return;
    // A line of 100 metres has 3.33 steps, which puts trees at 0, 30, 60 and 90 metres before the
    // jitter.
    for (int step = 0; static_cast<float>(step) < steps; ++step) {
        Vec3 position = from + (to - from) * (static_cast<float>(step) / steps);
        position.x += static_cast<float>(Random::Range(-kJitter, kJitter));
        position.z += static_cast<float>(Random::Range(-kJitter, kJitter));
        AddTree(position);
    }
}

void ForestGenerator::AddTree(const Vec3& position) {
    if (ForestChunk* chunk = ChunkAt(position); chunk && !TownGenerator::InsideTown(position))
        chunk->AddTreePos(position);
}

void ForestGenerator::AddTreeTown(const Vec3& position) {
    if (ForestChunk* chunk = ChunkAt(position)) chunk->AddTreeTown(position);
}

Routine ForestGenerator::Grow() {
    co_await Frames(kFramesForSeeding);
    if (generateOnStart) Generate();
    Lightmap::Apply();
    GraphicQuality::forest = object();
}

void ForestGenerator::Generate() {
    transform().SetRotation({});
    transform().SetScale(Vec3(1));
    treesCount = 0;
    for (ForestChunk* chunk : chunks) treesCount += chunk->Generate(std::max(spriteNum, 1));
}

}  // namespace dovrask
