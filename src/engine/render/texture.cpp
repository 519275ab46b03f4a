/*
 * Turns PNG and JPEG bytes into bottom-up RGBA pixels, reads and edits them, and wraps them as
 * textures whose pixels may be dropped and decoded again. An image with a size but an empty pixel
 * list is a normal state: a PNG found by key starts so, and Loaded fills it in on demand. Uploaded
 * frees the pixels again unless Pixels has asked for them or there is no file to reread.
 * PictureLoad decodes on another thread, and its result becomes a texture only in Take.
 */
#include "engine/render/texture.h"

#include <cstring>
#include <fstream>

#include <SDL_image.h>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/gl/texture_storage.h"

namespace dovrask {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// SDL keeps the top row first, so y = 0 of a surface 4 rows high is its row 3. The pitch is used
// because rows may be padded.
std::uint8_t* RowFromBottom(const SDL_Surface& surface, int y) {
    return static_cast<std::uint8_t*>(surface.pixels) + (surface.h - 1 - y) * surface.pitch;
}

// A file that cannot be read ends like one that is not a picture: an error is logged and one white
// pixel stands in.
Image Decoded(const std::filesystem::path& file) {
    std::optional<Image> image = Image::Decode(ReadFile(file).value_or(""));
    if (!image) Log::Error("{} is not a picture", file.string());
    return image ? std::move(*image) : Image::Filled(1, 1, kWhite);
}

/// The size that a PNG file's header gives, without its pixels; a picture of another kind is decoded whole.
Image SizeOf(const std::filesystem::path& file) {
    // The length is given because the text holds zero bytes, at which a plain literal would be cut
    // short.
    constexpr std::string_view kStart("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Zeroed, so that a file that is missing or shorter than the 16 bytes compared cannot match
    // and goes to Decoded.
    std::array<unsigned char, 24> header{};
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(header.data()), header.size());
    if (std::memcmp(header.data(), kStart.data(), kStart.size()) != 0) return Decoded(file);
    // PNG numbers have their highest byte first: 0, 0, 2, 128 is 2 * 256 + 128 = 640.
    const auto number = [&](size_t at) {
        return static_cast<int>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]);
    };
    return {number(16), number(20)};
}

}  // namespace

Image Image::Filled(int width, int height, const Color& color) {
    Image image{width, height, std::vector<std::uint8_t>(size_t{4} * width * height)};
    // An image without area has no first pixel to set and copy from.
    if (image.rgba.empty()) return image;
    image.SetPixel(0, 0, color);
    for (size_t i = 4; i < image.rgba.size(); i += 4) std::copy_n(image.rgba.data(), 4, &image.rgba[i]);
    return image;
}

std::optional<Image> Image::Decode(std::string_view bytes) {
    // Pictures are decoded on several threads at once; the image library readies its readers once, before any.
    static const int readers = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (readers == 0) return std::nullopt;
    // The stream only borrows the bytes, and the 1 has the loader close it. The surface has pixels
    // of its own.
    Surface surface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1), SDL_FreeSurface);
    // Pictures with and without alpha are taken as they are read, which is quicker than converting them.
    const bool opaque = surface && surface->format->format == SDL_PIXELFORMAT_RGB24;
    // The conversion runs before reset frees the old surface. If it fails, the surface is null and
    // the next check catches it.
    if (surface && !opaque && surface->format->format != SDL_PIXELFORMAT_RGBA32)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface) return std::nullopt;

    Image image{surface->w, surface->h, std::vector<std::uint8_t>(size_t{4} * surface->w * surface->h)};
    std::uint8_t* to = image.rgba.data();
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = RowFromBottom(*surface, y);
        if (!opaque) {
            to = std::copy_n(row, 4 * image.width, to);
            continue;
        }
        // Each pixel grows from three bytes to four, so a row of 2 goes from 6 bytes to 8, with
        // full alpha.
        for (int x = 0; x < image.width; ++x, row += 3) {
            to = std::copy_n(row, 3, to);
            *to++ = 255;
        }
    }
    return image;
}

bool Image::SavePng(const std::filesystem::path& file) const {
    const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    // A size without pixels, as a target has, cannot be saved, and indexing its empty list would
    // be out of bounds.
    if (!surface || rgba.empty()) return false;
    for (int y = 0; y < height; ++y) std::copy_n(&rgba[size_t{4} * width * y], 4 * width, RowFromBottom(*surface, y));
    return IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

// Positions outside are moved to the nearest edge, which Sample relies on at the borders. There
// must be at least one pixel in memory.
Color Image::Pixel(int x, int y) const {
    const std::uint8_t* bytes = &rgba[size_t{4} * (std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1))];
    return Color::Of(Vec4(bytes[0], bytes[1], bytes[2], bytes[3]) / 255.0f);
}

// Unlike Pixel, this does not clamp x and y: they must lie inside the image.
void Image::SetPixel(int x, int y, const Color& color) {
    // Adding a half makes the cast round: 0.5 becomes 127.5 + 0.5 = 128. Clamping first keeps the
    // highest at 255.5, which still casts to 255.
    const Vec4 levels = glm::clamp(color.ToVector(), 0.0f, 1.0f) * 255.0f + 0.5f;
    for (int i = 0; i < 4; ++i) rgba[size_t{4} * (y * width + x) + i] = static_cast<std::uint8_t>(levels[i]);
}

Color Image::Sample(const Vec2& uv) const {
    // Texel centres lie at halves. With a width of 4, u = 0.5 gives 1.5, an even mix of columns 1
    // and 2; u = 0 gives -0.5, whose floor is -1, and Pixel reads column 0 for both.
    const Vec2 texel = uv * Vec2(width, height) - 0.5f;
    const glm::ivec2 low(glm::floor(texel));
    const Vec2 t = texel - Vec2(low);
    const auto row = [&](int y) { return Lerp(Pixel(low.x, y), Pixel(low.x + 1, y), t.x); };
    return Lerp(row(low.y), row(low.y + 1), t.y);
}

Rect Image::Showing(const Rect& area) const {
    if (rgba.empty()) return area;
    const Vec2 size(width, height);
    const glm::ivec2 end(width, height);
    const glm::ivec2 low = glm::clamp(glm::ivec2(glm::floor(area.min * size)), glm::ivec2(0), end);
    const glm::ivec2 high = glm::clamp(glm::ivec2(glm::ceil(area.max * size)), glm::ivec2(0), end);
    // The bounds start inside out, so the first visible pixel sets both, and they stay so if
    // nothing is found.
    glm::ivec2 first = high;
    glm::ivec2 last = low - 1;
    for (int y = low.y; y < high.y; ++y) {
        const std::uint8_t* alpha = &rgba[size_t{4} * y * width + 3];
        int left = low.x;
        while (left < high.x && alpha[4 * left] == 0) ++left;
        if (left == high.x) continue;
        // The scan from the right stops at the last column already found, as going further left
        // could not change the result.
        int right = high.x - 1;
        while (right > std::max(left, last.x) && alpha[4 * right] == 0) --right;
        first = glm::min(first, {left, y});
        last = glm::max(last, {right, y});
    }
    if (last.x < first.x) return {area.Center(), area.Center()};
    // The last pixel is inclusive, so 2 is its far edge and one spare texel. Columns 3 to 4 of 8
    // give 2/8 to 6/8, cut to the area.
    return {glm::max(Vec2(first - 1) / size, area.min), glm::min(Vec2(last + 2) / size, area.max)};
}

Quat CubeFaceRotation(size_t face) {
    // In the order of CubeFaces: face 2, +y, has a pitch of -90, so a negative pitch looks up.
    constexpr std::array<Vec2, 6> kPitchAndYaw{{{0, 90}, {0, -90}, {-90, 0}, {90, 0}, {0, 0}, {0, 180}}};
    return Euler({kPitchAndYaw[face], 0});
}

const Image& Texture::Pixels() const {
    // Never cleared again, so from here on Uploaded keeps the pixels.
    readOnCpu = true;
    return Loaded();
}

Image Texture::PixelsOnce() const {
    return image.rgba.empty() && !file.empty() ? Decoded(file) : image;
}

const Image& Texture::Loaded() const {
    if (image.rgba.empty() && !file.empty()) image = Decoded(file);
    return image;
}

void Texture::Uploaded() const {
    // Assigning {} would empty the list and keep its memory.
    if (!file.empty() && !readOnCpu) image.rgba = std::vector<std::uint8_t>();
}

// The storage is declared last, so the other fields are ready when it is handed this texture.
Texture::Texture() : storage(std::make_unique<TextureStorage>(*this)) {}

Texture::~Texture() = default;

// A picture from a file is decoded as the card is sent it, so that those of a scene are not all in memory at once.
TexturePtr Texture::Find(std::string_view key) {
    return LoadOnce<Texture>(eResource::textures, key, [](const ResourceFile& file) {
        TexturePtr texture = Create(SizeOf(file.path));
        texture->file = file.path;
        return texture;
    });
}

TexturePtr Texture::Create(Image image) {
    auto texture = std::make_shared<Texture>();
    texture->image = std::move(image);
    return texture;
}

TexturePtr Texture::Create(Image decoded, std::filesystem::path file) {
    TexturePtr texture = Create(std::move(decoded));
    texture->file = std::move(file);
    return texture;
}

TexturePtr Texture::CreateTarget(int width, int height, bool withDepth) {
    TexturePtr texture = Create({std::max(width, 1), std::max(height, 1)});
    texture->hasDepth = withDepth;
    return texture;
}

TexturePtr Texture::CreateCube(CubeFaces faces) {
    // The size is read before the faces are moved away. The image itself gets no pixels.
    TexturePtr texture = Create({faces[0].width, faces[0].height});
    texture->faces = std::make_unique<CubeFaces>(std::move(faces));
    return texture;
}

TexturePtr Texture::CreateGrey(int width, int height) {
    TexturePtr texture = Create({width, height});
    texture->grey = true;
    return texture;
}

// The part must fit wholly inside, as nothing is clipped. At (2, 1) in an image 8 wide, its first
// row lands at pixel 1 * 8 + 2 = 10, byte 40.
void Texture::Paste(const Image& part, int x, int y) {
    if (image.rgba.empty()) return storage->Paste(part, x, y);
    for (int row = 0; row < part.height; ++row) {
        std::copy_n(&part.rgba[size_t{4} * row * part.width], 4 * part.width,
                    &image.rgba[size_t{4} * ((y + row) * image.width + x)]);
    }
    storage->Paste(part, x, y);
}

// The thread gets its own copy of the path, taken from the member because the parameter has been
// moved from.
PictureLoad::PictureLoad(std::filesystem::path file)
    : file(std::move(file)), decoding(std::async(std::launch::async, [path = this->file] {
          const std::optional<std::string> bytes = ReadFile(path);
          return Result{bytes ? Image::Decode(*bytes) : std::nullopt, ""};
      })) {}

PictureLoad::PictureLoad(std::string bytes, std::filesystem::path file)
    : file(std::move(file)), decoding(std::async(std::launch::async, [bytes = std::move(bytes), path = this->file] {
          Result result{Image::Decode(bytes), ""};
          if (!result.image || path.empty()) return result;
          std::ofstream out(path, std::ios::binary | std::ios::trunc);
          out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
          // Flushing here brings out a failed write while it can still be reported.
          if (!out.flush()) result.writeFault = "cannot write " + path.filename().string();
          return result;
      })) {}

// The future comes from std::async, so destroying it waits for a decode that is still running.
PictureLoad::~PictureLoad() = default;

bool PictureLoad::Done() const {
    return !decoding.valid() || decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

TexturePtr PictureLoad::Take() {
    if (!decoding.valid()) return nullptr;
    // This waits if the thread is not done, and leaves the future invalid, so that a later call
    // returns null and Done stays true.
    Result result = decoding.get();
    writeFault = std::move(result.writeFault);
    if (!result.image) return nullptr;
    // Pixels that are in no file stay in memory.
    if (file.empty() || !writeFault.empty()) return Texture::Create(std::move(*result.image));
    return Texture::Create(std::move(*result.image), file);
}

void Read(const Data& data, TexturePtr& texture) {
    ReadResource(data, texture, "texture");
}

}  // namespace dovrask
