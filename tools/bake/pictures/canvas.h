#pragma once

#include <filesystem>

#include "bake/shapes/solid.h"

namespace dovrask {

/// Pixels with straight alpha, the top row first.
class Picture {
public:
    Picture(int width, int height, const Color& fill = kClear)
        : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}
    static Picture Load(const std::filesystem::path& png);
    void Save(const std::filesystem::path& png) const;

    int Width() const { return width; }
    int Height() const { return height; }
    Color& At(int x, int y) { return pixels[y * width + x]; }
    const Color& At(int x, int y) const { return pixels[y * width + x]; }
    /// The nearest pixel; v = 0 is the bottom.
    const Color& Sample(const Vec2& uv) const;

    /// Half the size, each pixel the mean of four.
    Picture Halved() const;
    /// Lays another picture over this one, which is opaque.
    void Paste(const Picture& other, int left, int top);

private:
    int width;
    int height;
    std::vector<Color> pixels;
};

/// A view without perspective, from a solid's space to pixels and depth.
struct View {
    /// Looks down by `pitch` along the compass bearing `yaw`, and fills a share of the picture with the solid.
    static View Fitting(const Solid& solid, float pitch, float yaw, int width, int height, float fill = 0.94f);

    Vec3 Project(const Vec3& point) const { return TransformPoint(matrix, point); }

    Mat4 matrix;
    Vec3 direction;
    int width;
    int height;
};

using Shade = std::function<Color(const Vertex&, const View&)>;

/// Draws the front faces, with smooth edges.
Picture Draw(const Solid& solid, const View& view, const Shade& shade);
/// A colour as it looks under a sun over the viewer's shoulder.
Color StudioLight(const Color& albedo, const Vec3& normal, const View& view, float gloss);

/// How much of the sky each place on a solid sees, for shading its corners and hollows.
class Occlusion {
public:
    explicit Occlusion(const Solid& occluder);
    /// Darkens the vertices of a solid that stands at `placement` in the occluder's space.
    void Darken(Solid& solid, const Mat4& placement) const;

private:
    struct DepthMap {
        View view;
        std::vector<float> depths;
    };
    std::vector<DepthMap> maps;
    float clearance;  // keeps a surface from shading itself
};

}  // namespace dovrask
