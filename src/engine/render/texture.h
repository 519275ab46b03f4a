#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/render/fwd.h"

namespace dovrask {

/// Pixels in memory: RGBA bytes, the bottom row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    static Image Filled(int width, int height, const Color& color);
    /// From the bytes of a PNG or JPEG file.
    static std::optional<Image> Decode(std::string_view bytes);
    bool SavePng(const std::filesystem::path& file) const;

    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    /// Bilinear, and exact between equal texels.
    Color Sample(const Vec2& uv) const;
    /// The part of an area, in uv, that holds every pixel with any alpha, with a texel to spare for filtering. It is
    /// the whole area if there are no pixels, and of no size if nothing in it shows.
    Rect Showing(const Rect& area) const;
};

/// What is seen along +x, -x, +y, -y, +z and -z. The sides stand upright; above, up is -z, and below it is +z.
using CubeFaces = std::array<Image, 6>;
/// How a camera is turned to see that face.
Quat CubeFaceRotation(size_t face);

class TextureStorage;

/// A picture for shaders: from a file, from pixels, or a target to draw into. v = 0 is its bottom. How it is wrapped
/// and filtered is for the shader to say.
class Texture {
public:
    static TexturePtr Find(std::string_view key);
    static TexturePtr Create(Image image);
    static TexturePtr CreateTarget(int width, int height, bool withDepth = false);
    static TexturePtr CreateCube(CubeFaces faces);
    /// One channel, read in all four, that starts clear and is held by the card alone: the red of what is pasted
    /// goes straight to it, and is gone with the context.
    static TexturePtr CreateGrey(int width, int height);

    Texture();
    ~Texture();

    int Width() const { return image.width; }
    int Height() const { return image.height; }

    /// The pixels of a texture made from a file or an image. Those of a file are let go once the card has them, and
    /// read again, to be kept, if they are asked for.
    const Image& Pixels() const;
    /// The same, for a reader that needs them once: those of a file are not kept for it.
    Image PixelsOnce() const;
    /// None unless it is a cube.
    const CubeFaces* Faces() const { return faces.get(); }
    /// Overwrites a part, whose bottom left corner is given.
    void Paste(const Image& part, int x, int y);

    /// For the engine: its copy on the card.
    TextureStorage& Storage() const { return *storage; }

private:
    friend TextureStorage;

    /// The pixels, read again from the file if they were let go.
    const Image& Loaded() const;
    /// The card has the pixels; those of a file that nobody reads are let go.
    void Uploaded() const;

    mutable Image image;  // a target has the size but no pixels
    std::unique_ptr<CubeFaces> faces;
    bool hasDepth = false;
    bool grey = false;
    std::filesystem::path file;  // none unless it was read from one
    mutable bool readOnCpu = false;
    std::unique_ptr<TextureStorage> storage;
};

}  // namespace dovrask
