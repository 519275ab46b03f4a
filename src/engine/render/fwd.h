#pragma once

#include <memory>

// Enough of the drawing types for a header to hold them.

namespace dovrask {

struct Data;
struct Image;  // NOLINT(bugprone-forward-declaration-namespace): ours, not the model reader's
struct View;

class Camera;  // NOLINT(bugprone-forward-declaration-namespace): ours, not the model reader's
class Font;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class Shader;
class TextMesh;
class Texture;

using FontPtr = std::shared_ptr<Font>;
using MaterialPtr = std::shared_ptr<Material>;
using MeshPtr = std::shared_ptr<Mesh>;
using ShaderPtr = std::shared_ptr<Shader>;
using TexturePtr = std::shared_ptr<Texture>;

/// In a data file each is a resource key.
void Read(const Data& data, FontPtr& font);
void Read(const Data& data, MeshPtr& mesh);
void Read(const Data& data, ShaderPtr& shader);
void Read(const Data& data, TexturePtr& texture);
/// A material can also be written in place, as its file would be: `{from: UI/Icon, _MainTex: Icons/Gold}`.
void Read(const Data& data, MaterialPtr& material);

}  // namespace dovrask
