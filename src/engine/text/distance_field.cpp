#include "engine/text/distance_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace dovrask {
namespace {

/// How far the outline lies from the centre of a pixel of this coverage, along its gradient, for a straight edge
/// that crosses the pixel. Negative when the centre is inside.
float EdgeDistance(Vec2 gradient, float coverage) {
    gradient = glm::abs(glm::normalize(gradient));
    if (gradient.x < gradient.y) std::swap(gradient.x, gradient.y);
    if (gradient.y == 0) return 0.5f - coverage;
    // The edge cuts a corner off the pixel, crosses it whole, or leaves only a corner out.
    const float corner = 0.5f * gradient.y / gradient.x;
    if (coverage < corner) return 0.5f * (gradient.x + gradient.y) - std::sqrt(2 * gradient.x * gradient.y * coverage);
    if (coverage < 1 - corner) return (0.5f - coverage) * gradient.x;
    return -0.5f * (gradient.x + gradient.y) + std::sqrt(2 * gradient.x * gradient.y * (1 - coverage));
}

class Field {
public:
    Field(const Coverage& shape, int spread)
        : width(shape.width + 2 * spread),
          height(shape.height + 2 * spread),
          cover(size_t(width) * height),
          nearest(cover.size(), Vec2(kUnreached)),
          squared(cover.size(), kUnreached) {
        for (int y = 0; y < shape.height; ++y) {
            for (int x = 0; x < shape.width; ++x)
                cover[Index(x + spread, y + spread)] = shape.levels[size_t(y) * shape.width + x] / 255.0f;
        }
    }

    /// Every pixel that the outline crosses or borders learns where the outline passes it.
    void FindOutline() {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float c = At(x, y);
                const bool crossed = (c > 0 && c < 1) || (c == 1 && Borders(x, y, 0)) || (c == 0 && Borders(x, y, 1));
                if (!crossed) continue;
                constexpr float kSide = 1.41421356f;
                const Vec2 gradient(At(x + 1, y - 1) + kSide * At(x + 1, y) + At(x + 1, y + 1) - At(x - 1, y - 1) -
                                        kSide * At(x - 1, y) - At(x - 1, y + 1),
                                    At(x - 1, y + 1) + kSide * At(x, y + 1) + At(x + 1, y + 1) - At(x - 1, y - 1) -
                                        kSide * At(x, y - 1) - At(x + 1, y - 1));
                if (gradient == Vec2(0)) continue;
                const Vec2 toOutline = glm::normalize(gradient) * EdgeDistance(gradient, c);
                nearest[Index(x, y)] = toOutline;
                squared[Index(x, y)] = glm::dot(toOutline, toOutline);
            }
        }
    }

    /// Each pixel takes the nearest point of the outline that its neighbours know of: a sweep down and one back up.
    void Spread() {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (const glm::ivec2& step : {glm::ivec2(-1, 0), {-1, -1}, {0, -1}, {1, -1}}) Borrow(x, y, step);
            }
            for (int x = width - 1; x >= 0; --x) Borrow(x, y, {1, 0});
        }
        for (int y = height - 1; y >= 0; --y) {
            for (int x = width - 1; x >= 0; --x) {
                for (const glm::ivec2& step : {glm::ivec2(1, 0), {1, 1}, {0, 1}, {-1, 1}}) Borrow(x, y, step);
            }
            for (int x = 0; x < width; ++x) Borrow(x, y, {-1, 0});
        }
    }

    Coverage Levels(int spread) const {
        Coverage field{width, height, std::vector<std::uint8_t>(cover.size())};
        const float levelsPerPixel = 128.0f / static_cast<float>(spread);
        for (size_t i = 0; i < cover.size(); ++i) {
            const float distance = std::sqrt(squared[i]) * (cover[i] < 0.5f ? -1.0f : 1.0f);
            field.levels[i] =
                static_cast<std::uint8_t>(std::clamp(128 + static_cast<int>(distance * levelsPerPixel), 0, 255));
        }
        return field;
    }

private:
    static constexpr float kUnreached = 1e9f;

    size_t Index(int x, int y) const { return size_t(y) * width + x; }
    float At(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? 0 : cover[Index(x, y)]; }

    bool Borders(int x, int y, float other) const {
        return At(x - 1, y) == other || At(x + 1, y) == other || At(x, y - 1) == other || At(x, y + 1) == other;
    }

    void Borrow(int x, int y, glm::ivec2 step) {
        const int fromX = x + step.x, fromY = y + step.y;
        if (fromX < 0 || fromY < 0 || fromX >= width || fromY >= height) return;
        const Vec2& known = nearest[Index(fromX, fromY)];
        if (known.x == kUnreached) return;
        const Vec2 toOutline = known + Vec2(step);
        const float distance = glm::dot(toOutline, toOutline);
        if (distance >= squared[Index(x, y)]) return;
        squared[Index(x, y)] = distance;
        nearest[Index(x, y)] = toOutline;
    }

    int width;
    int height;
    std::vector<float> cover;
    std::vector<Vec2> nearest;  // from the pixel to the nearest point of the outline found so far
    std::vector<float> squared;
};

}  // namespace

Coverage DistanceField(const Coverage& shape, int spread) {
    Field field(shape, spread);
    field.FindOutline();
    field.Spread();
    return field.Levels(spread);
}

}  // namespace dovrask
