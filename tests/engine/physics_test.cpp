/*
 * Checks ray and sphere casts against small scenes, staged from text or built from a generated
 * mesh, by comparing what a hit reports with known values. Colliders are also moved, reshaped, put
 * on another layer and switched off between casts with no frame stepped, so a cast has to see the
 * scene as it stands at that moment.
 */
#include "engine/physics/physics.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

const LayerMask kAny = LayerMask::All();

/// A level sheet of triangles whose corners fall on no round numbers.
MeshPtr Sheet(std::uint32_t cells, float pitch, float height) {
    MeshData sheet{.slots = {{}}};
    const std::uint32_t row = cells + 1;
    for (std::uint32_t i = 0; i < row * row; ++i) {
        const std::uint32_t column = i % row, line = i / row;
        sheet.positions.emplace_back(static_cast<float>(column) * pitch, height, static_cast<float>(line) * pitch);
        if (column == cells || line == cells) continue;
        // Two triangles a cell, sharing the diagonal from i + 1 to i + row. With cells = 2 a row
        // has 3 corners, so cell 0 gives 0, 3, 1 and 1, 3, 4.
        sheet.slots[0].insert(sheet.slots[0].end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
    return Mesh::Create(std::move(sheet));
}

TEST(Casts, FindTheNearestColliderOnTheLayersAsked) {
    Stage(R"(
- {name: Far, at: [0, 0, 30], layer: Hull, SphereCollider: {radius: 2}}
- {name: Flat, at: [0, 0, 10], layer: MUI, BoxCollider: {size: [4, 1, 0]}}
- {name: Around, BoxCollider: {size: 5}})");

    // The direction is 7 long, yet the distance is expected in world units. Around encloses the
    // origin, and a ray that starts inside a collider is not to hit it.
    const auto nearest = Physics::Raycast({{}, {0, 0, 7}}, 100, kAny);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->object->Name(), "Flat");
    EXPECT_FLOAT_EQ(nearest->distance, 10);
    EXPECT_THAT(nearest->normal, IsNear(-kForward));

    EXPECT_THAT(Physics::Raycast({{}, kForward}, 100, LayerMask::Named("Hull"))->point, IsNear({0, 0, 28}));
    EXPECT_FALSE(Physics::Raycast({{}, kForward}, 9.9f, kAny));
}

TEST(Casts, SeeWhatChangedEarlierInTheFrame) {
    Object& parent = Stage("- {name: Parent, children: [{name: Box, at: [0, 0, 10], BoxCollider: ~}]}");
    Object& box = *parent.Find("Box");
    const auto hitAt = [](float x, LayerMask layers) { return Physics::Raycast({{x, 0, 0}, kForward}, 50, layers); };
    EXPECT_TRUE(hitAt(0, kAny));

    parent.transform().Move({100, 0, 0});
    EXPECT_FALSE(hitAt(0, kAny));
    EXPECT_TRUE(hitAt(100, kAny));
    // The box now reaches from x = 90 to 110, so 109 hits only if the new width counts.
    box.Get<BoxCollider>()->SetShape({}, {20, 1, 1});
    box.SetLayer(8);
    EXPECT_TRUE(hitAt(109, LayerMask::Of(8)));
    EXPECT_FALSE(hitAt(109, LayerMask::Of(0)));
    parent.SetActive(false);
    EXPECT_FALSE(hitAt(100, kAny));
}

TEST(Casts, NoRaySlipsThroughASeamAndLevelGroundIsExact) {
    constexpr float kPitch = 73.31f;
    const MeshPtr mesh = Sheet(40, kPitch, 20.1f);
    Object::Create("Ground").Add<MeshCollider>().SetMesh(mesh);

    for (int i = 0; i < 3000; ++i) {
        // A corner, or a point on an edge or a diagonal.
        const Vec3 corner = mesh->Contents().positions[Random::Range(1, 39) * 41 + Random::Range(1, 39)];
        const Vec3 seam = corner + std::array{Vec3(), kRight, kForward, kRight - kForward}[i % 4] * Random::Value();
        // A third of the rays start on the ground itself and need a direction of their own, as
        // seam - from would be zero. The others come from straight above and from aslant.
        const Vec3 from = seam + (i % 3 == 0 ? Vec3() : i % 3 == 1 ? kUp * 970.0f : Vec3(311, 207, -150));
        const auto hit = Physics::Raycast({from, i % 3 == 0 ? kDown : seam - from}, kInfinity, kAny);
        ASSERT_TRUE(hit) << i;
        ASSERT_EQ(hit->point.y, 20.1f);
    }

    // The collider is not given the mesh again; editing the mesh alone has to move the ground.
    for (Vec3& position : mesh->Edit().positions) position.y = 50;
    EXPECT_EQ(Physics::Raycast({{99, 500, 99}, kDown}, 1000, kAny)->point.y, 50);
}

TEST(Casts, ASphereTouchesFacesEdgesAndCorners) {
    Stage("- {name: Box, at: [0, 0, 10], rotation: [0, 90, 0], scale: 2, BoxCollider: ~}");
    Object& ground = Object::Create("Ground");
    ground.transform().SetPosition({100, 0, 0});
    ground.Add<MeshCollider>().SetMesh(Sheet(2, 10, 0));

    // The box fills x and y from -1 to 1 with its front at z = 9. A ray at 1.6, 1.6 passes the
    // corner at 0.85, within the radius of 1; one at 1.8, 1.8 passes at 1.13 and misses. From z =
    // 8.5 the sphere overlaps the box at the start, which is no hit.
    const struct {
        Ray ray;
        std::optional<Vec3> contact;
    } cases[] = {
        {{{0.5f, 0, 0}, kForward}, Vec3(0.5f, 0, 9)}, {{{1.6f, 0, 0}, kForward}, Vec3(1, 0, 9)},
        {{{1.6f, 1.6f, 0}, kForward}, Vec3(1, 1, 9)}, {{{1.8f, 1.8f, 0}, kForward}, std::nullopt},
        {{{0, 0, 8.5f}, kForward}, std::nullopt},     {{{103, 9, 4}, kDown}, Vec3(103, 0, 4)},
        {{{99.5f, 9, 4}, kDown}, Vec3(100, 0, 4)},    {{{98.9f, 9, 4}, kDown}, std::nullopt},
    };
    for (const auto& [ray, contact] : cases) {
        const auto hit = Physics::SphereCast(ray, 1, 50, kAny);
        ASSERT_EQ(hit.has_value(), contact.has_value()) << testing::PrintToString(ray.origin);
        if (!hit) continue;
        EXPECT_THAT(hit->point, IsNear(*contact));
        EXPECT_NEAR(Distance(ray.At(hit->distance), hit->point), 1, 0.001f);
    }
}

}  // namespace

}  // namespace dovrask
