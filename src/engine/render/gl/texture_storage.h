#pragma once

#include "engine/render/gl/gl_name.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace dovrask {

/// A texture as the card holds it. Nothing is sent, and no mipmap is made, before it is needed.
class TextureStorage {
public:
    explicit TextureStorage(const Texture& texture) : texture(texture) {}

    void BindToUnit(int unit, const Sampling& sampling);
    void BindAsTarget();
    void Paste(const Image& part, int x, int y);

private:
    GLenum Kind() const { return texture.faces ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D; }
    /// Sends the pixels if the card has none yet, with their smaller levels if they are asked for.
    void Bind(bool withLevels = false);
    void MakeLevels();

    const Texture& texture;
    GlName<glDeleteTextures> name;
    GlName<glDeleteFramebuffers> framebuffer;
    GlName<glDeleteRenderbuffers> depth;
    bool hasMipmaps = false;
};

}  // namespace dovrask
