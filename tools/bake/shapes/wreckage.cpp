/*
 * Makes the wreck of a model from its parts. Wreckage treats each part by the kind of wreck: a
 * ruin turns walls into rubble and crushes or drops the rest, a fallen model tips over above its
 * piers, and otherwise parts are tilted where they are. All vertices are then scorched. The random
 * draws share one sequence, so adding or moving one changes those that follow.
 */
#include "bake/shapes/wreckage.h"

#include "bake/shapes/primitives.h"
#include "engine/core/random.h"

namespace dovrask {
namespace {

constexpr Color kSoot{0.1f, 0.09f, 0.085f}, kRust{0.33f, 0.22f, 0.16f};

float Any(float low, float high) {
    return Random::Range(low, high);
}

Quat AnyTilt(float most) {
    return Euler({Any(-most, most), Any(-most, most), Any(-most, most)});
}

Mat4 TurnedAbout(const Vec3& point, const Quat& turn) {
    // Applied from right to left: the point goes to the origin, the turn happens there, and the
    // point returns to its place.
    return Placement(point, turn) * Placement(-point);
}

/// Jagged stumps of a building's walls, round heaps of what fell in.
Solid Rubble(const Bounds& walls, const Vertex& look) {
    const Vec3 size = walls.Size();
    Solid rubble;
    for (int side = 0; side < 4; ++side) {
        const float length = side % 2 ? size.z : size.x, out = (side % 2 ? size.x : size.z) / 2;
        // A wall 20 long gets 2 + 2 = 4 stumps, each 5 long.
        const std::vector<float> joints = Steps(-length / 2, length / 2, 2 + static_cast<int>(length / 9));
        float height = Any(0.5f, 0.9f) * size.y;
        for (size_t i = 1; i < joints.size(); ++i) {
            const float next = Any(0.05f, i + 1 == joints.size() ? 0.9f : 0.6f) * size.y;
            const Solid stump =
                Extrusion({{joints[i - 1], 0}, {joints[i - 1], height}, {joints[i], next}, {joints[i], 0}}, 0.6f, look);
            const Quat facing = Euler(0, 90 * static_cast<float>(side + 1), 0);
            rubble.Add(stump, Placement(Level(walls.Center()), facing) * Placement(kRight * out));
            // The next stump starts at a new height rather than at `next`, which leaves a jagged
            // step at the joint.
            height = Any(0.1f, 0.7f) * size.y;
        }
    }
    rubble.Add(Box({size.x, 0.3f, size.z}, {.color = kSoot}), Placement(Level(walls.Center())));
    const float heap = std::min(size.x, size.z) * 0.45f;
    for (int i = 0; i < 7; ++i) {
        const Vec3 place = Level(walls.Center() + size * Vec3{Any(-0.35f, 0.35f), 0, Any(-0.4f, 0.4f)});
        rubble.Add(Box({heap, Any(0.12f, 0.3f) * size.y, heap}, look, Vec2(0.3f)),
                   Placement(place, Euler(0, Any(0, 90), 0)));
        rubble.Add(Box({0.4f, 0.4f, heap * 1.3f}, {.color = kSoot}),
                   Placement(place + kUp * size.y * 0.2f, AnyTilt(30)));
    }
    return rubble;
}

void AddRuined(Solid& wreck, const Solid& part, bool isWalls) {
    const Bounds extent = part.Extent();
    // Walls need at least one vertex, as the first one gives the rubble its look.
    if (isWalls) return wreck.Add(Rubble(extent, part.vertices[0]));
    const float breadth = std::max(extent.Size().x, extent.Size().z),
                narrow = std::min(extent.Size().x, extent.Size().z);
    // A slab of 12 by 10 on the ground stays, but is left out if its base is at 3, or if it
    // measures 12 by 5.
    const bool goesWithTheWalls = breadth > 9 && (extent.min.y > 0.5f || narrow < breadth / 2);
    if (goesWithTheWalls) return;
    // The part is tilted first, then flattened towards y = 0, then lowered. Apart from the tilt, a
    // base at 2 flattened to 0.4 ends at 0.8 - 0.6 = 0.2.
    const Mat4 crushed = Placement(kDown * extent.min.y * 0.3f) * Placement({}, {}, {1, Any(0.25f, 0.45f), 1});
    wreck.Add(part, crushed * TurnedAbout(extent.Center(), AnyTilt(extent.Size().y > 2 ? 14 : 1)));
}

}  // namespace

Solid Wreckage(eWreck kind, std::span<const Solid> parts) {
    constexpr float kPierTop = -12;
    // Seeding on each call makes a wreck independent of those made before it.
    Random::Seed(1);
    Solid wreck;
    for (const Solid& part : parts) {
        const Bounds extent = part.Extent();
        if (kind == eWreck::ruin) {
            // A building's file lists its walls first.
            AddRuined(wreck, part,
                      &part == parts.data() && extent.Size().y > 1.5f && extent.Size().y < extent.Size().x * 0.7f);
        } else if (kind == eWreck::fallen) {
            // Parts reaching below the pier top stay put. The others share one fixed turn about
            // the model's origin, so they fall as a single piece.
            wreck.Add(part,
                      extent.min.y < kPierTop ? Mat4(1) : Placement(kDown * 15.0f, Euler(24, 5, 9), {1, 1, 0.85f}));
        } else {
            // Large parts tilt less: a diagonal of 10 allows 40 / 10 + 1 = 5 degrees, and small
            // ones at most 12.
            wreck.Add(part, TurnedAbout(extent.Center(), AnyTilt(std::min(12.0f, 40 / Length(extent.Size()) + 1))));
        }
    }
    for (Vertex& vertex : wreck.vertices) {
        const Color scorched = vertex.color.a == kPainted ? kRust : Lerp(vertex.color * 0.85f, kRust, 0.25f);
        // The draw is made for each vertex, so soot varies across a face. The new alpha stops the
        // wreck from taking the livery.
        vertex.color = Lerp(kSoot, scorched, Any(0.1f, 1)).WithAlpha(kBare);
    }
    return wreck;
}

}  // namespace dovrask
