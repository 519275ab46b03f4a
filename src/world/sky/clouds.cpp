/*
 * Builds the walls of cloud on the horizon and the billboards nearer by, each kind as one mesh.
 * The static Create calls work through the instance that registered itself on creation. Walls are
 * trimmed to the clouds found in their picture and then left alone. Billboards keep their vertices
 * too, but Update sorts the list of clouds by distance from the viewer and rewrites the indices,
 * so that they are drawn from far to near.
 */
#include "world/sky/clouds.h"

#include <map>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/type_builder.h"
#include "foundation/kinds.h"
#include "world/location/graphic_quality.h"
#include "world/location/location.h"

namespace dovrask {
namespace {

/// Top, bottom, left and right of a close cloud: red is its brightness, green and blue its place across and up.
constexpr std::array<Color, 4> kCornerColors{
    {{1, 0.5f, 1, 1}, {0.7f, 0.5f, 0, 0}, {0.9f, 0, 0.5f, 0.65f}, {0.9f, 1, 0.5f, 0.65f}}};

constexpr glm::ivec2 kCells{2, 4};

using Cells = std::array<Rect, kCells.x * kCells.y>;

/// Where each cell of the banks' picture holds its cloud, found once for each picture, whose pixels are not kept.
const Cells& CloudsOf(const TexturePtr& picture) {
    static std::map<TexturePtr, Cells> found;
    // The entry is made before the pixels are asked for, so each picture is read once; a null
    // picture has an entry too, made from an empty image. Map entries do not move, so the returned
    // reference outlasts later insertions.
    const auto [entry, isNew] = found.try_emplace(picture);
    if (!isNew) return entry->second;
    const Image pixels = picture ? picture->PixelsOnce() : Image{};
    for (int i = 0; i < std::ssize(entry->second); ++i) {
        // Cell 5 is column 1, row 2, and covers (0.5, 0.5) to (1, 0.75) of the picture.
        const Vec2 cell(i % kCells.x, i / kCells.x);
        entry->second[i] = pixels.Showing({cell / Vec2(kCells), (cell + 1.0f) / Vec2(kCells)});
    }
    return entry->second;
}

/// A wall shows one of the picture's cells, and is only as large as the cloud in it.
void AddWall(MeshData& mesh, float heading, std::span<const Rect> clouds) {
    constexpr Vec3 kHalfWidthHeightAndRange{2500, 1000, 4000};
    const int column = Random::Range(0, kCells.x);
    const int row = Random::Range(0, kCells.y);
    const Vec2 cell(column, row);
    const Rect& cloud = clouds[row * kCells.x + column];

    // Taken before the corners are added, as the indices count from the wall's own first vertex.
    // Both triangles share the diagonal from corner 0 to corner 3.
    const std::uint32_t first = mesh.positions.size();
    mesh.slots[0].insert(mesh.slots[0].end(), {first, first + 3, first + 1, first, first + 2, first + 3});
    mesh.colors.insert(mesh.colors.end(), kCornerColors.begin(), kCornerColors.end());
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        const Vec2 uv = glm::mix(cloud.min, cloud.max, corner);
        // The corner's place within its cell, from 0 to 1, so a cloud keeps the size and place it
        // has there and is not stretched. In column 1 a u of 0.75 gives 0.5, the middle of the
        // wall, and 0.5 gives 0, its left end at -2500.
        const Vec2 across = uv * Vec2(kCells) - cell;
        mesh.positions.push_back(AngleAxis(heading, kUp) *
                                 (Vec3(2 * across.x - 1, across.y, 1) * kHalfWidthHeightAndRange));
        mesh.uv.push_back(uv);
    }
}

Vec3 ClearOfGround(Vec3 position) {
    constexpr float kRadius = 300;
    constexpr float kClearance = 350;
    const auto hit = Physics::SphereCast({position + kUp * 500.0f, kDown}, kRadius, 2000, LayerMask::Of(kGroundLayer));
    // Lifts a cloud but never lowers it: over ground at 200, one at 400 goes up to 550. Without a
    // hit it stays where it was.
    if (hit) position.y = std::max(position.y, hit->point.y + kClearance);
    return position;
}

void AddBillboard(MeshData& mesh, const Vec3& position, int picture, bool mirrored) {
    const Vec2 cell(picture / 4, picture % 4);
    const Vec2 left = mirrored ? Vec2(1, 0) : Vec2(0, 1);
    // All four corners lie at the cloud's centre and differ in colour and picture coordinates
    // alone, so spreading them is left to the shader.
    mesh.positions.insert(mesh.positions.end(), 4, position);
    mesh.colors.insert(mesh.colors.end(), kCornerColors.begin(), kCornerColors.end());
    // The order must match kCornerColors: top, bottom, left, right. Mirroring swaps the last two.
    // Picture 6 is column 1, row 2, so its coordinates run from (0.25, 0.5) to (0.5, 0.75).
    for (const Vec2& corner : {Vec2(1), Vec2(0), left, 1.0f - left}) mesh.uv.push_back((cell + corner) / 4.0f);
}

}  // namespace

void DistantClouds::Create(int count) {
    // Shuffled, so that any run of them is spread round the horizon.
    constexpr std::array<float, 16> kSixteenths{12, 0, 6, 8, 11, 4, 7, 2, 15, 13, 1, 9, 5, 3, 14, 10};
    auto* renderer = instance ? instance->object().Get<MeshRenderer>() : nullptr;
    if (!renderer || count <= 0) return;

    const TexturePtr picture = renderer->GetMaterial() ? renderer->GetMaterial()->GetTexture("_MainTex") : nullptr;
    const Cells& clouds = CloudsOf(picture);
    MeshData walls;
    walls.slots.resize(1);
    const int first = Random::Range(0, 16);
    // The table holds each sixteenth once, so no two walls share a heading. Starting at 15, three
    // walls take 10, 12 and 0, which are 225, 270 and 0 degrees.
    for (int wall = 0; wall < std::min(count, 16); ++wall)
        AddWall(walls, kSixteenths[(first + wall) % 16] * 22.5f, clouds);
    renderer->SetMesh(Mesh::Create(std::move(walls)));
}

void CloudArea::Describe(TypeBuilder<CloudArea>& type) {
    type.Field("spread", &CloudArea::spread);
}

void CloudArea::WhenCreated() {
    instance = this;
    nextSort = Time::Now() + 1;
}

void CloudArea::Create(int count) {
    if (count <= 0) return Hide();
    if (instance) instance->Scatter(std::max(count, 5));
}

void CloudArea::Hide() {
    SetActive(instance, false);
    if (instance && GraphicQuality::clouds == &instance->object()) GraphicQuality::clouds = nullptr;
}

void CloudArea::Scatter(int count) {
    constexpr float kLargestCloud = 800;
    object().SetActive(true);
    // The clouds are placed, tested against the ground and sorted in world coordinates, so the
    // object itself must add no offset or turn.
    transform().SetPosition({});
    transform().SetRotation({});
    clouds.clear();

    MeshData billboards;
    for (int i = 0; i < count; ++i) {
        Vec3 position;
        position.x = Random::Range(-spread, spread);
        position.y = static_cast<float>(Random::Range(0, 500));
        position.z = Random::Range(-spread, spread);
        clouds.push_back({static_cast<std::uint32_t>(billboards.positions.size()), ClearOfGround(position)});
        AddBillboard(billboards, clouds.back().position, std::exchange(nextPicture, (nextPicture + 1) % 16),
                     i % 2 == 1);
    }
    mesh = Mesh::Create(std::move(billboards));
    // The vertices are bare centres, so bounds drawn round them would leave out the extent of the
    // clouds.
    mesh->SetPadding(kLargestCloud);
    WriteTriangles();
    if (auto* renderer = object().Get<MeshRenderer>()) renderer->SetMesh(mesh);
    GraphicQuality::clouds = object();
}

void CloudArea::WriteTriangles() {
    std::vector<std::uint32_t> corners;
    corners.reserve(6 * clouds.size());
    for (const Cloud& cloud : clouds) {
        for (const std::uint32_t corner : {0, 3, 2, 1, 2, 3}) corners.push_back(cloud.firstVertex + corner);
    }
    mesh->SetIndices(0, std::move(corners));
}

void CloudArea::Update() {
    constexpr float kSortInterval = 2.31f;
    if (clouds.empty() || Time::Now() < nextSort) return;
    nextSort = Time::Now() + kSortInterval;

    const Vec3 eye = WorldViewer() ? WorldViewer()->Position() : Vec3(0);
    const auto distance = [&](const Cloud& cloud) { return SqrLength(cloud.position - eye); };
    // The triangles go to the card again only when the order has changed.
    if (std::ranges::is_sorted(clouds, std::greater(), distance)) return;
    // Sorting moves the records, not the vertices; firstVertex still leads each cloud to its own
    // four corners.
    std::ranges::sort(clouds, std::greater(), distance);
    WriteTriangles();
}

void Cirrus::WhenCreated() {
    transform().Yaw(Random::Range(0.0f, 360.0f));
    GraphicQuality::cirrus = object();
}

}  // namespace dovrask
