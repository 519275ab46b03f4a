#pragma once

#include <future>

#include "engine/render/gl/gl_name.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace dovrask {

/// A texture as the card holds it. Nothing is sent, and no mipmap is made, before it is needed.
class TextureStorage {
public:
    explicit TextureStorage(const Texture& texture);
    ~TextureStorage();

    /// Grows with each texture made, and each that comes to await its picture again.
    static int Awaiting() { return awaiting; }
    /// As a new scene is first drawn, the card lets go of the pictures of files that no scene from `keptFrom` on drew,
    /// unless they are read on the processor: at once, or, `onceItDraws`, as the scene sends its first picture of a
    /// file. Any of them is read again when it is next drawn.
    static void LetGoOfUndrawn(int scene, int keptFrom, bool onceItDraws);

    /// Whether it is of a file whose picture the card does not have yet.
    bool AwaitsPicture() const { return !name && !texture.file.empty(); }

    struct Wanted {
        TextureStorage* storage;
        bool withLevels;
    };
    /// Sends the pictures of files that are about to be drawn, each decoded, and given its smaller levels if they
    /// are wanted, on a thread of its own. Each awaits its picture. It thins the list as it goes.
    static void SendTogether(std::vector<Wanted>& wanted);
    /// Begins decoding the pictures of files that are about to be drawn, each on a thread of its own, and returns at
    /// once. `SendDecoded` sends them as they are ready; one drawn before waits for its decoding.
    static void DecodeSoon(std::vector<Wanted> wanted);
    /// Sends one of those pictures, if one is decoded. Whether any is still to be sent.
    static bool SendDecoded();
    /// Waits for every decoding begun, as drawing stops.
    static void FinishDecoding();

    /// One level of a picture, in the channels that the card holds it in.
    struct Level {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> texels;
    };

    void BindToUnit(int unit, const Sampling& sampling);
    void BindAsTarget();
    void Paste(const Image& part, int x, int y);

private:
    GLenum Kind() const { return texture.faces ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D; }
    /// Sends the pixels if the card has none yet, with their smaller levels if they are asked for.
    void Bind(bool withLevels = false);
    void MakeLevels();
    /// Lets go of what the scene in play does not keep, once in it.
    static void LetGoIfDue();
    /// Decodes the picture of a file, without a word if it is none. Safe on any thread.
    bool ReadyPixels(bool withLevels);
    /// Waits for the decoding that `DecodeSoon` began, if there is one.
    void AwaitDecoding();

    static inline int awaiting = 0;
    static inline int drawingScene = 0;
    static inline int keptFrom = 0;
    static inline bool lettingGo = false;

    int drawnInScene = 0;

    const Texture& texture;
    GlName<glDeleteTextures> name;
    GlName<glDeleteFramebuffers> framebuffer;
    GlName<glDeleteRenderbuffers> depth;
    bool hasMipmaps = false;
    /// Readies a picture from a file, packed in as few channels as it needs, with its smaller levels if they are
    /// wanted. Safe on any thread.
    void Ready(Image image, bool withLevels);

    std::vector<Level> readied;  // the levels of a picture from a file, until the card has them
    int layout = 0;              // how few channels the card holds those in
    std::future<void> decoding;  // into `readied`, on a thread of its own
    bool decodingLevels = false;
};

}  // namespace dovrask
