#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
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
    /// A picture decoded from a file outside the game's own. Its pixels are let go once the card has them, as those
    /// of the game's own pictures are, and read again from the file if it is drawn after the card let go of it.
    static TexturePtr Create(Image decoded, std::filesystem::path file);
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

/// A picture from outside the game's own, such as a download, decoded on a thread of its own so that a large one
/// holds up no frame. Poll it from the frame; the texture is made there.
class PictureLoad {
public:
    /// Reads the file and decodes it.
    explicit PictureLoad(std::filesystem::path file);
    /// Decodes the bytes and, if they are a picture, writes them unchanged to the file, unless none is given.
    PictureLoad(std::string bytes, std::filesystem::path file);
    ~PictureLoad();
    PictureLoad(const PictureLoad&) = delete;
    PictureLoad& operator=(const PictureLoad&) = delete;

    bool Done() const;
    /// Once done: the picture, or none if the bytes are not one or cannot be read. Only the first call has it.
    TexturePtr Take();
    /// Once taken: why a picture could not be written to its file, or nothing.
    const std::string& WriteFault() const { return writeFault; }

private:
    struct Result {
        std::optional<Image> image;
        std::string writeFault;
    };

    std::filesystem::path file;
    std::future<Result> decoding;
    std::string writeFault;
};

}  // namespace dovrask
