#include "bake/land/bake_land.h"
#include "bake/land/noise.h"
#include "engine/core/data.h"

namespace dovrask {
namespace {

constexpr float kWorldSize = 16000;
constexpr int kTexels = 400;

// Levels of red.
constexpr float kDeep = 9.0f / 255;
constexpr float kWaterline = 17.0f / 255;
constexpr float kLevelLand = 51.0f / 255;

NAMED_ENUM(eStroke, land, water, level, woods, hills);

/// A line of some width through points of the world; with one point, a disc.
struct Stroke {
    /// Negative inside.
    float DistanceTo(const Vec2& point) const {
        float nearest = kInfinity;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec2 way = points[std::min(i + 1, points.size() - 1)] - points[i];
            const float along = Clamp01(Dot(point - points[i], way) / std::max(SqrLength(way), 1.0f));
            nearest = std::min(nearest, Distance(point, points[i] + way * along));
        }
        return nearest - width / 2;
    }

    eStroke kind = eStroke::land;
    std::vector<Vec2> points;
    float width = 0;
};

void Read(const Data& data, Stroke& stroke) {
    data.AllowOnly({"land", "water", "level", "woods", "hills", "width"});
    const auto kind = data.items.empty() ? std::nullopt : ParseEnum<eStroke>(data.items[0].key);
    if (!kind) return data.Fail("a stroke begins with its kind");
    stroke = {*kind, data.items[0].As<std::vector<Vec2>>(), data["width"].As<float>()};
}

class HeightMap {
public:
    explicit HeightMap(const Data& source)
        : seed(source["seed"].As(1)),
          startsAsSea(source["sea"].As(false)),
          ragged(source["ragged"].As(220.0f)),
          bank(source["bank"].As(110.0f)),
          shelf(source["shelf"].As(160.0f)),
          hills(source["hills"].As(0.5f)),
          woods(source["woods"].As(0.4f)),
          strokes(source["strokes"].As<std::vector<Stroke>>()) {
        source.AllowOnly({"seed", "sea", "ragged", "bank", "shelf", "hills", "woods", "strokes"});
    }

    Color Texel(const Vec2& uv) const {
        const Vec2 point = (uv - 0.5f) * kWorldSize;
        const float fromLevel = DistanceTo(eStroke::level, point);
        const float wildness = glm::smoothstep(0.0f, 650.0f, fromLevel);
        const Vec2 bays = Warp(uv, 9, seed, 2) * 2.0f * wildness;
        const Vec2 coves = Warp(uv, 27, seed, 2) * glm::smoothstep(-250.0f, 150.0f, fromLevel);
        const float inland = Inland(point + (bays + coves) * ragged);
        if (inland < 0) return {Lerp(kWaterline, kDeep, -inland / shelf), 0, 0, 0};

        const float relief = wildness * glm::smoothstep(bank, bank + 650, inland);
        const float raised = glm::smoothstep(700.0f, -500.0f, DistanceTo(eStroke::hills, point));
        const auto upland = [&](int lumps, int layer, float threshold) {
            return relief * Clamp01((Noise(uv, glm::ivec2(lumps), seed + layer, 4) - threshold + 0.3f * raised) * 1.9f);
        };
        Vec3 heights{0.8f * upland(9, 1, 0.72f - 0.55f * hills), 1.4f * hills * upland(8, 2, 0.6f),
                     1.2f * hills * upland(12, 3, 0.6f)};
        if (const float total = heights.x + heights.y + heights.z; total > 0) {
            heights *= Ceiling(point) * std::tanh(total) / total;
        }
        const float red = Lerp(kWaterline, kLevelLand, inland / bank) + heights.x;
        return {red, heights.y, heights.z, IsWooded(uv, point) ? 1.0f : 0.0f};
    }

private:
    float DistanceTo(eStroke kind, const Vec2& point) const {
        float nearest = kWorldSize;
        for (const Stroke& stroke : strokes) {
            if (stroke.kind == kind) nearest = std::min(nearest, stroke.DistanceTo(point));
        }
        return nearest;
    }

    /// How far from the water; later strokes paint over earlier ones.
    float Inland(const Vec2& point) const {
        float inland = startsAsSea ? -kWorldSize : kWorldSize;
        for (const Stroke& stroke : strokes) {
            if (stroke.kind == eStroke::land) inland = std::max(inland, -stroke.DistanceTo(point));
            if (stroke.kind == eStroke::water) inland = std::min(inland, stroke.DistanceTo(point));
        }
        return inland;
    }

    /// The most that the three layers add up to. Flights begin at 500 in the south, so peaks keep to the rim.
    static float Ceiling(const Vec2& point) {
        const float outside = Distance(point, glm::clamp(point, Vec2(-2700, -3400), Vec2(2700, 1200)));
        return Lerp(0.58f, 1.5f, outside / 1500);
    }

    /// Woods may line a road, but keep off the wide level places where towns and airfields go.
    bool IsWooded(const Vec2& uv, const Vec2& point) const {
        if (DistanceTo(eStroke::woods, point) < 0) return true;
        const float patches = Noise(uv, glm::ivec2(19), seed + 4, 2);
        return DistanceTo(eStroke::level, point) > -330 && patches > 0.88f - 0.56f * woods;
    }

    int seed;
    bool startsAsSea;
    float ragged;  // metres by which coasts stray from their strokes
    float bank;    // from the waterline up to level land
    float shelf;   // from the waterline down to full depth
    float hills;   // from 0 to 1, as is the next
    float woods;
    std::vector<Stroke> strokes;
};

}  // namespace

void BakeHeightMap(const std::filesystem::path& source, const std::filesystem::path& png) {
    const HeightMap map(Data::Load(source, source.string()));
    WriteTexels(png, kTexels, [&](const Vec2& uv) { return map.Texel(uv); });
}

}  // namespace dovrask
