#include "engine/render/gl/texture_storage.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <unordered_set>

#include "engine/assets/resources.h"

namespace dovrask {
namespace {

GLuint SamplerFor(const Sampling& sampling) {
    constexpr std::array kShrinking{GL_NEAREST, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    static std::array<GlName<glDeleteSamplers>, 4 * kShrinking.size()> samplers;
    auto& sampler = samplers[4 * ToInt(sampling.filter) + 2 * sampling.repeatU + sampling.repeatV];
    if (!sampler) {
        sampler.Generate(glGenSamplers);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, kShrinking[ToInt(sampling.filter)]);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                            sampling.filter == eFilter::nearest ? GL_NEAREST : GL_LINEAR);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, sampling.repeatU ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, sampling.repeatV ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    return sampler;
}

/// A drawing's empty pixels are black, which filtering would turn into dark fringes: they take the colour of the
/// nearest painted pixel instead.
Image WithoutFringes(Image image) {
    bool opaque = true;
    for (size_t alpha = 3; alpha < image.rgba.size() && opaque; alpha += 4) opaque = image.rgba[alpha] > 0;
    if (opaque) return image;

    constexpr int kUnreached = 1 << 20;
    std::vector<int> distance(image.rgba.size() / 4);
    for (size_t i = 0; i < distance.size(); ++i) distance[i] = image.rgba[4 * i + 3] > 0 ? 0 : kUnreached;

    const auto borrow = [&](int pixel, int neighbour) {
        if (neighbour < 0 || neighbour >= std::ssize(distance) || distance[neighbour] + 1 >= distance[pixel]) return;
        distance[pixel] = distance[neighbour] + 1;
        std::memcpy(&image.rgba[size_t{4} * pixel], &image.rgba[size_t{4} * neighbour], 3);
    };
    for (const int step : {1, -1}) {
        const int count = static_cast<int>(distance.size());
        for (int pixel = step > 0 ? 0 : count - 1; pixel >= 0 && pixel < count; pixel += step) {
            if (distance[pixel] == 0) continue;
            borrow(pixel, pixel - step);
            borrow(pixel, pixel - step * image.width);
        }
    }
    return image;
}

/// The faces of a cube map are stored with the top row first.
Image UpsideDown(Image image) {
    const std::ptrdiff_t stride = std::ptrdiff_t{4} * image.width;
    for (int y = 0; y < image.height / 2; ++y) {
        const auto row = image.rgba.begin() + y * stride;
        std::swap_ranges(row, row + stride, image.rgba.end() - (y + 1) * stride);
    }
    return image;
}

/// How a picture's texels are held on the card: in as few channels as its content needs, which the shader reads back
/// as the four that it had.
struct Layout {
    GLenum internalFormat;
    GLenum format;
    std::vector<int> kept;  // the picture's channels, in the order held
    std::array<GLint, 4> swizzle;

    /// Whether every texel reads back as it was.
    bool Holds(const Image& image) const {
        for (size_t i = 0; i < image.rgba.size(); i += 4) {
            for (size_t channel = 0; channel < 4; ++channel) {
                const GLint source = swizzle[channel];
                const int read = source == GL_ZERO ? 0 : source == GL_ONE ? 255 : image.rgba[i + kept[source - GL_RED]];
                if (read != image.rgba[i + channel]) return false;
            }
        }
        return true;
    }

    /// The channels held, packed.
    std::vector<std::uint8_t> Packed(const Image& image) const {
        std::vector<std::uint8_t> texels(image.rgba.size() / 4 * kept.size());
        auto texel = texels.begin();
        for (size_t i = 0; i < image.rgba.size(); i += 4) {
            for (const int channel : kept) *texel++ = image.rgba[i + channel];
        }
        return texels;
    }
};

const Layout kFourChannels{GL_RGBA8, GL_RGBA, {0, 1, 2, 3}, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}};
const Layout kGreyAndClear{GL_R8, GL_RED, {0}, {GL_RED, GL_RED, GL_RED, GL_RED}};

/// The smallest first. Halving a picture keeps each true of all its levels.
const std::array<Layout, 6> kLayouts{{
    {GL_R8, GL_RED, {0}, {GL_RED, GL_RED, GL_RED, GL_ONE}},        // grey
    kGreyAndClear,                                                 // grey, as clear as it is dark
    {GL_R8, GL_RED, {0}, {GL_RED, GL_ZERO, GL_ZERO, GL_ONE}},      // red alone
    {GL_RG8, GL_RG, {0, 3}, {GL_RED, GL_RED, GL_RED, GL_GREEN}},   // grey and clear
    {GL_RG8, GL_RG, {0, 1}, {GL_RED, GL_GREEN, GL_ZERO, GL_ONE}},  // red and green
    kFourChannels,
}};

/// The first of the layouts that holds the picture.
int LayoutIndexFor(const Image& image) {
    if (image.rgba.empty()) return std::ssize(kLayouts) - 1;
    return static_cast<int>(std::ranges::find_if(kLayouts, [&](const Layout& layout) { return layout.Holds(image); }) -
                            kLayouts.begin());
}

void Swizzle(const Layout& layout) {
    constexpr std::array kChannels{GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B,
                                   GL_TEXTURE_SWIZZLE_A};
    for (size_t channel = 0; channel < kChannels.size(); ++channel)
        glTexParameteri(GL_TEXTURE_2D, kChannels[channel], layout.swizzle[channel]);
}

void Send(GLenum target, int width, int height, const std::vector<std::uint8_t>& texels,
          const Layout& layout = kFourChannels, int level = 0) {
    // Rows of one or two bytes a texel need not start on four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(target, level, static_cast<GLint>(layout.internalFormat), width, height, 0, layout.format,
                 GL_UNSIGNED_BYTE, texels.empty() ? nullptr : texels.data());
}

void Send(GLenum target, const Image& image, int level = 0) {
    Send(target, image.width, image.height, image.rgba, kFourChannels, level);
}

/// The next level down of texels in so many channels: each is the mean of the two by two that it covers, and an odd
/// last row or column is left out.
std::vector<std::uint8_t> Halved(const std::vector<std::uint8_t>& texels, int width, int height, size_t channels) {
    std::vector<std::uint8_t> half(channels * std::max(width / 2, 1) * std::max(height / 2, 1));
    const size_t stride = channels * width;
    const size_t across = width > 1 ? channels : 0;
    const size_t down = height > 1 ? stride : 0;
    std::uint8_t* out = half.data();
    for (int y = 0; y < std::max(height / 2, 1); ++y) {
        const std::uint8_t* in = &texels[2 * y * stride];
        for (int x = 0; x < std::max(width / 2, 1); ++x, in += 2 * across) {
            for (size_t channel = 0; channel < channels; ++channel) {
                const int sum = in[channel] + in[across + channel] + in[down + channel] + in[down + across + channel];
                *out++ = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

Image Halved(const Image& image) {
    return {std::max(image.width / 2, 1), std::max(image.height / 2, 1),
            Halved(image.rgba, image.width, image.height, 4)};
}

/// The smaller levels of a picture whose own is on the card. Made here rather than by the driver, which in software
/// compiles a drawing program for each new kind of picture that it halves.
void SendSmallerLevels(const Image& image) {
    Image level = Halved(image);
    for (int number = 1;; ++number) {
        Send(GL_TEXTURE_2D, level, number);
        if (level.width == 1 && level.height == 1) break;
        level = Halved(level);
    }
}

void SendWithLevels(const Image& image) {
    Send(GL_TEXTURE_2D, image);
    SendSmallerLevels(image);
}

/// Halves the last level until it is a single texel.
void AddLevels(std::vector<TextureStorage::Level>& levels, size_t channels) {
    while (levels.back().width > 1 || levels.back().height > 1) {
        const TextureStorage::Level& last = levels.back();
        levels.push_back({std::max(last.width / 2, 1), std::max(last.height / 2, 1),
                          Halved(last.texels, last.width, last.height, channels)});
    }
}

/// Every texture's storage, for letting go of pictures.
std::unordered_set<TextureStorage*>& AllStorage() {
    static auto& all = *new std::unordered_set<TextureStorage*>;
    return all;
}

/// Those whose pictures are being decoded ahead, or have been and wait to be sent.
std::vector<TextureStorage*>& DecodingSoon() {
    static auto& all = *new std::vector<TextureStorage*>;
    return all;
}

/// A picture wanted twice is sent once, with its levels if either wants them.
void Unique(std::vector<TextureStorage::Wanted>& wanted) {
    std::ranges::sort(wanted, std::ranges::greater{},
                      [](const TextureStorage::Wanted& one) { return std::pair(one.storage, one.withLevels); });
    const auto repeated = std::ranges::unique(wanted, {}, &TextureStorage::Wanted::storage);
    wanted.erase(repeated.begin(), repeated.end());
}

}  // namespace

TextureStorage::TextureStorage(const Texture& texture) : texture(texture) {
    ++awaiting;
    AllStorage().insert(this);
}

TextureStorage::~TextureStorage() {
    AwaitDecoding();
    AllStorage().erase(this);
}

void TextureStorage::LetGoOfUndrawn(int scene, int kept, bool onceItDraws) {
    drawingScene = scene;
    keptFrom = kept;
    lettingGo = true;
    if (!onceItDraws) LetGoIfDue();
}

void TextureStorage::LetGoIfDue() {
    if (!std::exchange(lettingGo, false)) return;
    for (TextureStorage* storage : AllStorage()) {
        const Texture& texture = storage->texture;
        if (!storage->name || texture.file.empty() || texture.readOnCpu || storage->drawnInScene >= keptFrom) continue;
        storage->name.Reset();
        storage->hasMipmaps = false;
        ++awaiting;
    }
}

void TextureStorage::Bind(bool withLevels) {
    AwaitDecoding();
    if (name) return glBindTexture(Kind(), name);
    if (!texture.file.empty()) LetGoIfDue();
    name.Generate(glGenTextures);
    glBindTexture(Kind(), name);
    hasMipmaps = false;
    // One sent ahead of its drawing, as a scene is built, counts as drawn, and is not let go as the scene first draws.
    drawnInScene = drawingScene;
    if (texture.faces) {
        GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X;
        for (const Image& face : *texture.faces) Send(target++, UpsideDown(face));
    } else if (!texture.file.empty()) {
        // A picture from a file is never pasted into, and is held in the fewest channels that its content needs. A
        // file that is not a picture is reported as it is read here.
        if (readied.empty() && !ReadyPixels(withLevels)) Ready(texture.Loaded(), withLevels);
        const Layout& held = kLayouts[layout];
        if (withLevels) AddLevels(readied, held.kept.size());
        hasMipmaps = withLevels || readied.size() > 1;
        for (int level = 0; level < std::ssize(readied); ++level) {
            Send(GL_TEXTURE_2D, readied[level].width, readied[level].height, readied[level].texels, held, level);
        }
        Swizzle(held);
        readied = {};
        texture.Uploaded();
    } else if (texture.grey) {
        const std::vector<std::uint8_t> clear(size_t{1} * texture.Width() * texture.Height());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.Width(), texture.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     clear.data());
        Swizzle(kGreyAndClear);
    } else if (withLevels && !texture.image.rgba.empty()) {
        hasMipmaps = true;
        SendWithLevels(texture.image);
    } else {
        Send(GL_TEXTURE_2D, texture.image);
    }
}

bool TextureStorage::ReadyPixels(bool withLevels) {
    std::optional<Image> image;
    if (texture.image.rgba.empty()) image = Image::Decode(ReadFile(texture.file).value_or(""));
    if (!image && texture.image.rgba.empty()) return false;
    Ready(image ? std::move(*image) : texture.image, withLevels);
    return true;
}

// Packed first, the smaller levels are made from fewer channels.
void TextureStorage::Ready(Image image, bool withLevels) {
    image = WithoutFringes(std::move(image));
    layout = LayoutIndexFor(image);
    const Layout& held = kLayouts[layout];
    readied = {{image.width, image.height, held.kept.size() == 4 ? std::move(image.rgba) : held.Packed(image)}};
    if (withLevels) AddLevels(readied, held.kept.size());
}

void TextureStorage::SendTogether(std::vector<Wanted>& wanted) {
    if (wanted.empty()) return;
    LetGoIfDue();
    Unique(wanted);

    // Each is sent as soon as it is ready, so that few are held in memory at once. One decoded ahead is waited for.
    std::vector<std::atomic<bool>> ready(wanted.size());
    std::vector<char> decodedAhead(wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) decodedAhead[i] = wanted[i].storage->decoding.valid();
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t i = 0; (i = next++) < wanted.size();) {
            if (!decodedAhead[i]) wanted[i].storage->ReadyPixels(wanted[i].withLevels);
            ready[i] = true;
            ready[i].notify_one();
        }
    };
    std::vector<std::jthread> helpers(
        std::min<size_t>(wanted.size(), std::max(std::thread::hardware_concurrency(), 1u)));
    for (std::jthread& helper : helpers) helper = std::jthread(work);
    for (size_t i = 0; i < wanted.size(); ++i) {
        ready[i].wait(false);
        wanted[i].storage->Bind(wanted[i].withLevels);
    }
}

void TextureStorage::DecodeSoon(std::vector<Wanted> wanted) {
    Unique(wanted);
    for (const auto& [storage, withLevels] : wanted) {
        if (!storage->AwaitsPicture() || !storage->readied.empty() || storage->decoding.valid()) continue;
        LetGoIfDue();
        storage->decodingLevels = withLevels;
        storage->decoding =
            std::async(std::launch::async, [storage] { storage->ReadyPixels(storage->decodingLevels); });
        DecodingSoon().push_back(storage);
    }
}

bool TextureStorage::SendDecoded() {
    const std::vector<TextureStorage*>& soon = DecodingSoon();
    const auto decoded = std::ranges::find_if(soon, [](const TextureStorage* storage) {
        return storage->decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    if (decoded != soon.end()) (*decoded)->Bind((*decoded)->decodingLevels);
    return !soon.empty();
}

void TextureStorage::FinishDecoding() {
    for (const TextureStorage* storage : DecodingSoon()) storage->decoding.wait();
}

void TextureStorage::AwaitDecoding() {
    if (!decoding.valid()) return;
    decoding.get();
    std::erase(DecodingSoon(), this);
}

void TextureStorage::BindToUnit(int unit, const Sampling& sampling) {
    drawnInScene = drawingScene;
    glActiveTexture(GL_TEXTURE0 + unit);
    Bind(sampling.filter >= eFilter::mipmap);
    if (sampling.filter >= eFilter::mipmap && !std::exchange(hasMipmaps, true)) MakeLevels();
    glBindSampler(unit, SamplerFor(sampling));
}

// What was drawn into a target is read back to be halved, without disturbing the target being drawn now.
void TextureStorage::MakeLevels() {
    if (!framebuffer || texture.faces) return glGenerateMipmap(Kind());
    GLint drawing = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &drawing);
    Image drawn{texture.Width(), texture.Height(),
                std::vector<std::uint8_t>(size_t{4} * texture.Width() * texture.Height())};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, drawn.width, drawn.height, GL_RGBA, GL_UNSIGNED_BYTE, drawn.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawing);
    SendSmallerLevels(drawn);
}

void TextureStorage::BindAsTarget() {
    hasMipmaps = false;
    if (framebuffer) return glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    Bind();
    framebuffer.Generate(glGenFramebuffers);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    if (!texture.hasDepth) return;

    depth.Generate(glGenRenderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.Width(), texture.Height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
}

void TextureStorage::Paste(const Image& part, int x, int y) {
    // A grey texture has no other copy, so it is made for the first paste; any other is sent whole when first drawn.
    if (!name && !(texture.grey && currentContext != 0)) return;
    Bind();
    if (texture.grey) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, part.width, part.height, GL_RED, GL_UNSIGNED_BYTE,
                        kGreyAndClear.Packed(part).data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, part.width, part.height, GL_RGBA, GL_UNSIGNED_BYTE, part.rgba.data());
    }
    hasMipmaps = false;
}

}  // namespace dovrask
