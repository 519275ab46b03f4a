/*
 * Draws solids into pictures in software and works out how dark their hollows are. Rasterise is
 * the core: Draw hands it a plot that blends and shades the hits, while Occlusion passes one that
 * does nothing and keeps only the depths. Both rely on a View whose matrix takes a solid to
 * pixels, with y pointing down and the smaller z nearer. An Occlusion takes its depth maps once,
 * when it is built, so that Darken can then serve several solids.
 */
#include "bake/pictures/canvas.h"

#include <SDL_image.h>

#include "engine/core/log.h"

namespace dovrask {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Twice the signed area of a, b and p, positive when they run clockwise on the picture, whose y
// points down. With a = (0, 0), b = (4, 0) and p = (0, 4) it is 16.
float EdgeSide(const Vec2& a, const Vec2& b, const Vec2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

/// Calls `plot(x, y, firstIndex, weights)` whenever a triangle is the nearest so far, and returns the depths.
template <class Plot>
std::vector<float> Rasterise(const Solid& solid, const View& view, Plot plot) {
    std::vector<Vec3> points;
    points.reserve(solid.vertices.size());
    for (const Vertex& vertex : solid.vertices) points.push_back(view.Project(vertex.position));

    std::vector<float> depths(static_cast<size_t>(view.width) * view.height, kInfinity);
    for (size_t i = 0; i < solid.indices.size(); i += 3) {
        const Vec3 a = points[solid.indices[i]], b = points[solid.indices[i + 1]], c = points[solid.indices[i + 2]];
        const float area = EdgeSide(a, b, c);
        // Drops faces turned away and those seen edge-on, so the division by `area` below does not
        // meet zero.
        if (area <= 0) continue;
        const glm::ivec2 low = glm::max(glm::ivec2(glm::min(a, glm::min(b, c))), 0);
        const glm::ivec2 high = glm::min(glm::ivec2(glm::max(a, glm::max(b, c))), {view.width - 1, view.height - 1});
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                const Vec2 p = Vec2(x, y) + 0.5f;
                // Each weight belongs to the corner opposite its edge, and together they make 1.
                // For corners (0, 0), (4, 0), (0, 4) and pixel (0, 0), whose middle is (0.5, 0.5),
                // they are 12, 2 and 2 over 16: 0.75, 0.125, 0.125.
                const Vec3 weights = Vec3(EdgeSide(b, c, p), EdgeSide(c, a, p), EdgeSide(a, b, p)) / area;
                if (weights.x < 0 || weights.y < 0 || weights.z < 0) continue;
                const float depth = Dot(weights, Vec3(a.z, b.z, c.z));
                // On equal depth the earlier triangle stays. A nearer one that comes later plots
                // the same pixel again, so `plot` must overwrite and not add up.
                if (depth >= depths[y * view.width + x]) continue;
                depths[y * view.width + x] = depth;
                plot(x, y, i, weights);
            }
        }
    }
    return depths;
}

Vertex Blend(const Solid& solid, size_t firstIndex, const Vec3& weights) {
    // The position is not blended, so a shade cannot rely on it.
    Vertex sum{.color = kClear};
    for (int corner = 0; corner < 3; ++corner) {
        const Vertex& vertex = solid.vertices[solid.indices[firstIndex + corner]];
        sum.normal += vertex.normal * weights[corner];
        sum.color = sum.color + vertex.color * weights[corner];
        sum.uv += vertex.uv * weights[corner];
        sum.uv2 += vertex.uv2 * weights[corner];
    }
    sum.normal = Normalized(sum.normal);
    return sum;
}

}  // namespace

Picture Picture::Load(const std::filesystem::path& png) {
    const SurfacePtr loaded(IMG_Load(png.c_str()), SDL_FreeSurface);
    if (!loaded) {
        Log::Error("{}: {}", png.string(), IMG_GetError());
        // A single clear pixel lets the caller go on, since Sample clamps every place to it.
        return {1, 1};
    }
    const SurfacePtr surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    Picture picture(surface->w, surface->h);
    const auto* byte = static_cast<const std::uint8_t*>(surface->pixels);
    for (Color& pixel : picture.pixels) {
        pixel = Color::Of(Vec4(byte[0], byte[1], byte[2], byte[3]) / 255.0f);
        byte += 4;
    }
    return picture;
}

void Picture::Save(const std::filesystem::path& png) const {
    std::vector<glm::u8vec4> bytes;
    bytes.reserve(pixels.size());
    // Adding 0.5 rounds to the nearest byte, as the conversion cuts off: 0.5 becomes 128.
    for (const Color& pixel : pixels) bytes.emplace_back(glm::clamp(pixel.ToVector(), 0.0f, 1.0f) * 255.0f + 0.5f);
    // The surface borrows `bytes` without copying, so the vector has to outlive it.
    const SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (IMG_SavePNG(surface.get(), png.c_str()) != 0) Log::Error("{}: {}", png.string(), IMG_GetError());
}

const Color& Picture::Sample(const Vec2& uv) const {
    const glm::ivec2 place(Vec2(uv.x, 1 - uv.y) * Vec2(width, height));
    return At(std::clamp(place.x, 0, width - 1), std::clamp(place.y, 0, height - 1));
}

Picture Picture::Halved() const {
    Picture half(width / 2, height / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            Color sum = kClear;
            for (int i = 0; i < 4; ++i) {
                const Color& pixel = At(2 * x + i % 2, 2 * y + i / 2);
                // Colours count by their alpha, or clear pixels would stain the edges. One opaque
                // red pixel and three clear ones give pure red with alpha 0.25.
                sum = sum + pixel.WithAlpha(1) * pixel.a;
            }
            if (sum.a > 0) half.At(x, y) = (sum * (1 / sum.a)).WithAlpha(sum.a / 4);
        }
    }
    return half;
}

void Picture::Paste(const Picture& other, int left, int top) {
    for (int y = 0; y < other.height; ++y) {
        for (int x = 0; x < other.width; ++x) {
            const Color& over = other.At(x, y);
            // Nothing is clipped: the other picture must fit wholly inside this one.
            At(left + x, top + y) = Lerp(At(left + x, top + y), over.WithAlpha(1), over.a);
        }
    }
}

View View::Fitting(const Solid& solid, float pitch, float yaw, int width, int height, float fill) {
    const Quat look = Euler(pitch, yaw, 0);
    const Mat4 turn = glm::mat4_cast(glm::inverse(look));
    Bounds seen;
    for (const Vertex& vertex : solid.vertices) seen.Add(TransformPoint(turn, vertex.position));
    const Vec2 size(width, height), fits = size / Vec2(seen.Size());
    // The tighter side decides. A solid seen as 10 by 3 in a picture of 384 by 192 fits 38.4 and
    // 64 times, so the scale is 38.4 * `fill`. Depth keeps the solid's own units, which Occlusion
    // needs for its clearance.
    const float scale = std::min(fits.x, fits.y) * fill;
    const Mat4 toPixels = Placement(Vec3(size / 2.0f, 0), {}, {scale, -scale, 1}) * Placement(-seen.Center());
    return {toPixels * turn, look * kForward, width, height};
}

Picture Draw(const Solid& solid, const View& view, const Shade& shade) {
    // Twice the pixels each way, which Halved averages into smooth edges.
    const View fine{Placement({}, {}, {2, 2, 1}) * view.matrix, view.direction, view.width * 2, view.height * 2};
    Picture picture(fine.width, fine.height);
    Rasterise(solid, fine, [&](int x, int y, size_t firstIndex, const Vec3& weights) {
        picture.At(x, y) = shade(Blend(solid, firstIndex, weights), view);
    });
    return picture.Halved();
}

Color StudioLight(const Color& albedo, const Vec3& normal, const View& view, float gloss) {
    const Vec3 toSun = Normalized(kUp * 1.1f - view.direction * 0.6f + Cross(view.direction, kUp) * 0.6f);
    const Color sky = Lerp(Color{0.55f, 0.53f, 0.5f}, Color{0.68f, 0.72f, 0.78f}, normal.y / 2 + 0.5f);
    const Color sun = Color{0.8f, 0.74f, 0.62f} * std::max(Dot(normal, toSun), 0.0f);
    const float glint = std::pow(std::max(Dot(normal, Normalized(toSun - view.direction)), 0.0f), 40.0f) * gloss;
    return (albedo * (sky + sun) + kWhite * glint).WithAlpha(1);
}

Occlusion::Occlusion(const Solid& occluder) {
    constexpr int kDirections = 24, kEdge = 96;
    constexpr float kGoldenAngle = 137.508f;
    // Roughly the size of one map pixel, since a map is that coarse about its depths.
    clearance = Length(occluder.Extent().Size()) / kEdge * 0.9f;
    for (int i = 0; i < kDirections; ++i) {
        const auto turn = static_cast<float>(i);
        // Even steps in the sine of the pitch, from -23/24 to 23/24, with a golden angle between
        // bearings, spread the views evenly over the whole sphere, below as well as above.
        const float pitch = Degrees(std::asin((2 * turn + 1) / kDirections - 1));
        const View view = View::Fitting(occluder, pitch, turn * kGoldenAngle, kEdge, kEdge);
        maps.push_back({view, Rasterise(occluder, view, [](auto...) {})});
    }
}

void Occlusion::Darken(Solid& solid, const Mat4& placement) const {
    constexpr float kDarkest = 0.5f;
    for (Vertex& vertex : solid.vertices) {
        const Vec3 normal = TransformVector(placement, vertex.normal);
        const Vec3 probe = TransformPoint(placement, vertex.position) + normal * clearance;
        float facing = 0, open = 0;
        for (const auto& [view, depths] : maps) {
            const float weight = std::max(-Dot(normal, view.direction), 0.0f);
            const Vec3 seen = view.Project(probe);
            // One limit serves both axes because the maps are square.
            const glm::ivec2 pixel = glm::clamp(glm::ivec2(seen), 0, view.width - 1);
            facing += weight;
            if (seen.z < depths[pixel.y * view.width + pixel.x] + clearance) open += weight;
        }
        // A vertex hidden from every view it faces keeps half its light, and one half hidden keeps
        // 0.75. If it faces none, it stays as it was.
        const float light = facing > 0 ? Lerp(kDarkest, 1.0f, open / facing) : 1;
        // Alpha must survive, as it marks glass and bare surfaces.
        vertex.color = (vertex.color * light).WithAlpha(vertex.color.a);
    }
}

}  // namespace dovrask
