/*
 * Bakes a tiling picture from a YAML list of layers. Each texel starts as the ground colour, and
 * every layer in turn returns a paint whose alpha says how far the texel moves towards it, so the
 * order of the layers matters. Random choices hash a wrapped cell together with a seed, which
 * makes opposite edges meet and repeated bakes agree. WriteTexels also serves the height map.
 */
#include <SDL_image.h>

#include "bake/land/bake_land.h"
#include "bake/land/noise.h"
#include "engine/core/data.h"
#include "engine/core/log.h"

namespace dovrask {
namespace {

NAMED_ENUM(eLayer, noise, fields, ridges, spots);

/// The piece of a pattern that a point belongs to.
struct Site {
    glm::ivec2 cell;
    // Starts at infinity so that the first candidate in NearestSite always wins.
    Vec2 offset{kInfinity};  // from its middle to the point, in cells
    // Only HoldingAt fills this in.
    float toBorder = 0;
};

/// Of a scatter of sites, one in each cell of a grid.
Site NearestSite(const Vec2& uv, const glm::ivec2& cells, int seed) {
    const Vec2 place = uv * Vec2(cells);
    Site site;
    for (int i = 0; i < 9; ++i) {
        // Looks through the 3 by 3 cells round the point, as the nearest site may lie next door.
        // The hash takes the wrapped cell but the distance the unwrapped one: with 4 cells, cell
        // -1 borrows the site of cell 3, yet is measured from where it lies beyond the edge.
        const glm::ivec2 cell = glm::ivec2(glm::floor(place)) + glm::ivec2(i % 3 - 1, i / 3 - 1);
        const glm::ivec2 id = Wrapped(cell, cells);
        const Vec2 offset = place - Vec2(cell) - 0.1f - 0.8f * Vec2(Hash(id, seed), Hash(id, seed + 1));
        if (SqrLength(offset) < SqrLength(site.offset)) site = {id, offset};
    }
    return site;
}

struct Stretch {
    int index;
    float offset;
    float toEnd;
};

/// Of a ring cut into so many stretches, each about 1 long.
Stretch StretchAt(float place, int count, int seed) {
    const auto wrapped = [count](int index) { return (index % count + count) % count; };
    // Each start is moved by less than 0.75, so stretches keep their order and are between 0.25
    // and 1.75 long.
    const auto start = [&](int index) { return static_cast<float>(index) + 0.75f * Hash({wrapped(index), 0}, seed); };
    int index = static_cast<int>(std::floor(place));
    // One step back is enough. For place 2.3 with starts at 1.15 and 2.6, index 2 has not begun
    // yet, so the stretch is 1, the offset 2.3 - 1.875 = 0.425 and the distance to the end 0.3.
    if (place < start(index)) --index;
    const float from = start(index), to = start(index + 1);
    return {wrapped(index), place - (from + to) / 2, std::min(place - from, to - place)};
}

/// Four-sided holdings, in rows of uneven depth whose dividing lines slant.
Site HoldingAt(const Vec2& uv, const glm::ivec2& cells, int seed) {
    const Vec2 place = uv * Vec2(cells);
    const Stretch row = StretchAt(place.y, cells.y, seed);
    const float slant = 0.7f * (Hash({row.index, 1}, seed) - 0.5f);
    // The row is found first, since its offset shifts x and so slants the dividing lines. Its
    // index also goes into the seed, so that every row is cut at different places.
    const Stretch column = StretchAt(place.x + slant * (row.offset + 3), cells.x, seed + 1 + row.index);
    return {{column.index, row.index}, {column.offset, row.offset}, std::min(column.toEnd, row.toEnd)};
}

/// Paints a colour, whose alpha is how much it covers.
struct Layer {
    Color At(const Vec2& uv) const {
        const Vec2 bent = warp > 0 ? uv + Warp(uv, 4, seed, 2) * warp : uv;
        switch (kind) {
            case eLayer::noise: return Covering(Noise(bent, count, seed, octaves));
            // The count is in whole numbers, so the ridges meet again at the edges of the picture.
            case eLayer::ridges: return Covering(Ridge(glm::fract(Dot(bent, Vec2(count)))));
            case eLayer::spots: return Spot(bent);
            case eLayer::fields: return Field(bent);
        }
        return kClear;
    }

    Color Covering(float value) const {
        return colors[0].WithAlpha(colors[0].a * InverseLerp(range.x, range.y, value));
    }
    // The lot must be below 1, as Hash keeps it, and there must be at least one colour. With three
    // colours, 0.5 picks the second.
    const Color& Pick(float lot) const { return colors[static_cast<size_t>(lot * static_cast<float>(colors.size()))]; }

    /// A long slope and a short one, as of a dune.
    static float Ridge(float across) { return std::min(across / 0.8f, (1 - across) / 0.2f); }

    Color Spot(const Vec2& uv) const {
        const Site site = NearestSite(uv, count, seed);
        // Density is read at the cell and not at the point, so a spot is kept or dropped as a
        // whole.
        const float density =
            share * (clumps > 0 ? glm::smoothstep(0.45f, 0.7f,
                                                  Noise(Vec2(site.cell) / Vec2(count), glm::ivec2(clumps), seed, 2))
                                : 1);
        if (Hash(site.cell, seed + 2) > density) return kClear;
        const Color& color = Pick(Hash(site.cell, seed + 3));
        // Lit from the upper left: 1.36 at an offset of (-0.2, 0.2) and 0.64 on the opposite side.
        const float lit = 1 + 0.9f * (site.offset.y - site.offset.x);
        // The range is given backwards for a solid spot. With {0.4, 0.3} it covers fully at 0.3
        // from its middle, by half at 0.35 and not at all at 0.4.
        return (color * lit).WithAlpha(color.a * InverseLerp(range.x, range.y, Length(site.offset)));
    }

    /// Holdings, each cut into strips of different crops, with hedges between the holdings.
    Color Field(const Vec2& uv) const {
        const Site site = HoldingAt(uv, count, seed);
        if (Hash(site.cell, seed + 2) > share) return kClear;
        const float across = Hash(site.cell, seed + 3) < 0.5f ? site.offset.x : site.offset.y;
        // The 8.3 keeps the value positive while strips stays below about 9. Under zero the cast
        // would round upwards and merge the two strips on either side of it.
        const float strip = across * (0.5f + strips * Hash(site.cell, seed + 4)) + 8.3f;
        // Seeds of neighbouring strips lie 3 apart because each strip uses three in a row: for
        // crop, furrows and brightness.
        const int stripSeed = seed + 5 + 3 * static_cast<int>(strip);
        const Color& crop = Pick(Hash(site.cell, stripSeed));
        const float furrows = 0.045f * Hash(site.cell, stripSeed + 1) * std::sin(across * 130);
        // A dark line over the first 3.5 hundredths of each strip parts it from the one before.
        const float balk = glm::fract(strip) < 0.035f ? -0.12f : 0;
        const Color grown =
            (crop * (0.93f + 0.14f * Hash(site.cell, stripSeed + 2) + furrows + balk)).WithAlpha(crop.a);
        // The noise makes the hedge swell and thin out. At 0.5 the width is 0.019, and the edge
        // fades between 0.013 and 0.025 from the border.
        const float hedgeWidth = 0.042f * Noise(uv, count * 9, seed, 2) - 0.002f;
        return Lerp(grown, hedge.WithAlpha(1),
                    hedge.a * InverseLerp(hedgeWidth + 0.006f, hedgeWidth - 0.006f, site.toBorder));
    }

    eLayer kind = eLayer::noise;
    glm::ivec2 count{1};
    std::vector<Color> colors;
    Vec4 channels{1, 1, 1, 0};
    Vec2 range{0, 1};
    int seed = 0;
    int octaves = 4;
    int clumps = 0;
    float warp = 0;
    float share = 1;
    float strips = 0;
    Color hedge = kClear;
};

void Read(const Data& data, Layer& layer) {
    data.AllowOnly({"noise", "fields", "ridges", "spots", "color", "channels", "range", "seed", "octaves", "clumps",
                    "warp", "share", "strips", "hedge"});
    const auto kind = data.items.empty() ? std::nullopt : ParseEnum<eLayer>(data.items[0].key);
    layer.colors = data["color"].As(std::vector{kWhite});
    if (!kind) return data.Fail("a layer begins with its kind");
    layer.kind = *kind;
    // The value of the first key is the count, so the kind has to be written first in the source.
    // Fractions are cut off.
    layer.count = data.items[0].As<Vec2>();
    ReadIfGiven(data["channels"], layer.channels);
    ReadIfGiven(data["range"], layer.range);
    ReadIfGiven(data["seed"], layer.seed);
    ReadIfGiven(data["octaves"], layer.octaves);
    ReadIfGiven(data["clumps"], layer.clumps);
    ReadIfGiven(data["warp"], layer.warp);
    ReadIfGiven(data["share"], layer.share);
    ReadIfGiven(data["strips"], layer.strips);
    ReadIfGiven(data["hedge"], layer.hedge);
}

}  // namespace

void BakePattern(const std::filesystem::path& source, const std::filesystem::path& png) {
    const Data pattern = Data::Load(source, source.string());
    pattern.AllowOnly({"size", "ground", "layers"});
    const Vec4 ground = pattern["ground"].As(kBlack).ToVector();
    auto layers = pattern["layers"].As<std::vector<Layer>>();
    // The counter moves on only for layers without a seed of their own: seeds 0, 7, 0 become 100,
    // 7, 200.
    for (int index = 0; Layer & layer : layers) layer.seed = layer.seed != 0 ? layer.seed : 100 * ++index;

    WriteTexels(png, pattern["size"].As(512), [&](const Vec2& uv) {
        Vec4 texel = ground;
        for (const Layer& layer : layers) {
            const Color paint = layer.At(uv);
            // Coverage is already in the weight, so the paint itself goes in with an alpha of 1.
            // By default the fourth channel has weight 0 and the texel keeps the alpha of the
            // ground.
            texel = glm::mix(texel, paint.WithAlpha(1).ToVector(), layer.channels * paint.a);
        }
        return Color::Of(texel);
    });
}

void WriteTexels(const std::filesystem::path& png, int size, const std::function<Color(const Vec2& uv)>& texel) {
    std::vector<glm::u8vec4> pixels;
    // Picture rows run from the top down while v = 0 is the bottom, so the last row of v is
    // written first.
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            pixels.emplace_back(glm::clamp(texel((Vec2(x, y) + 0.5f) / Vec2(size)).ToVector(), 0.0f, 1.0f) * 255.0f +
                                0.5f);
        }
    }
    // The surface borrows the pixels without copying them, so the vector must outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, 4 * size, SDL_PIXELFORMAT_RGBA32);
    if (!surface || IMG_SavePNG(surface, png.c_str()) != 0)
        Log::Error("Cannot write {}: {}", png.string(), SDL_GetError());
    SDL_FreeSurface(surface);
}

}  // namespace dovrask
