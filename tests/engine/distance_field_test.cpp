/*
 * Checks DistanceField against shapes whose distance to the outline is known from a formula. Draw
 * turns the formula into soft-edged coverage, DistanceField turns that back into distances, and
 * every pixel of the result is compared with the formula. An image with nothing in it covers the
 * case where there is no outline to measure from.
 */
#include "engine/text/distance_field.h"

#include "support/game_test.h"

namespace dovrask {
namespace {

// Serves both as the margin added on each side and as the distance that uses up the levels from
// the outline to either end.
constexpr int kSpread = 8;
constexpr int kSize = 40;

struct Shape {
    const char* name;
    std::function<float(Vec2)> distance;  // to the outline, in pixels, positive inside
};

/// The shape's pixels, each covered by the share of 16 x 16 points in it that fall inside.
Coverage Draw(const Shape& shape) {
    constexpr int kSamples = 16;
    Coverage drawn{kSize, kSize, {}};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int inside = 0;
            for (int i = 0; i < kSamples * kSamples; ++i) {
                const int column = i % kSamples, row = i / kSamples;
                const Vec2 point(x + (static_cast<float>(column) + 0.5f) / kSamples,
                                 y + (static_cast<float>(row) + 0.5f) / kSamples);
                inside += shape.distance(point) > 0;
            }
            drawn.levels.push_back(static_cast<std::uint8_t>(std::lround(255.0f * inside / (kSamples * kSamples))));
        }
    }
    return drawn;
}

TEST(DistanceField, MeasuresFromTheSoftEdgeOfAnyShape) {
    // Off the pixel grid, so that the outlines cut through pixels and their soft edges matter.
    const Vec2 centre(20.3f, 19.6f);
    const auto box = [&](Vec2 p, float turn) {
        const Vec2 along(std::cos(turn), std::sin(turn));
        const Vec2 local(glm::dot(p - centre, along), glm::dot(p - centre, Vec2(-along.y, along.x)));
        const Vec2 from = glm::abs(local) - Vec2(9.15f, 6.4f);
        // Outside, the length of the positive parts rounds the corners; inside, the nearer side
        // decides. The centre gives from = (-9.15, -6.4), hence a distance of 6.4.
        return -glm::length(glm::max(from, 0.0f)) - std::min(std::max(from.x, from.y), 0.0f);
    };
    const std::vector<Shape> shapes{
        {"upright box", [&](Vec2 p) { return box(p, 0); }},
        {"slanted box", [&](Vec2 p) { return box(p, 0.4f); }},
        {"disc", [&](Vec2 p) { return 11.2f - glm::distance(p, centre); }},
        {"ring", [&](Vec2 p) { return 3.5f - std::abs(glm::distance(p, centre) - 9.0f); }},
    };
    for (const Shape& shape : shapes) {
        const Coverage field = DistanceField(Draw(shape), kSpread);
        ASSERT_EQ(field.width, kSize + 2 * kSpread);
        ASSERT_EQ(field.height, kSize + 2 * kSpread);
        int worst = 0;
        for (int y = 0; y < field.height; ++y) {
            for (int x = 0; x < field.width; ++x) {
                // Takes off the margin to return to the drawing's coordinates, then measures at
                // the pixel's centre.
                const float exact = shape.distance(Vec2(x - kSpread, y - kSpread) + 0.5f);
                // The outline lies at 128 and a pixel is worth 16 levels: 2 inside gives 160, 8
                // outside gives 0, and 8 inside would be 256, so it is held at 255.
                const int expected = std::clamp(128 + static_cast<int>(exact * 128 / kSpread), 0, 255);
                worst = std::max(worst, std::abs(field.levels[size_t(y) * field.width + x] - expected));
            }
        }
        // A level is a sixteenth of a pixel; corners are the furthest out.
        EXPECT_LE(worst, 8) << shape.name;
    }
}

TEST(DistanceField, OfNothingIsAllOutside) {
    const Coverage field = DistanceField({3, 2, std::vector<std::uint8_t>(6)}, kSpread);
    EXPECT_EQ(field.width * field.height, 19 * 18);
    EXPECT_TRUE(std::ranges::all_of(field.levels, [](int level) { return level == 0; }));
}

}  // namespace
}  // namespace dovrask
