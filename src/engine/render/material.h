#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/render/fwd.h"

namespace dovrask {

/// Named values for shaders, such as "_Color". Setting one that exists allocates nothing.
class ShaderValues {
public:
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, const Vec4& value);
    void SetVector(std::string_view name, const Vec3& value) { SetVector(name, Vec4(value, 0)); }
    void SetColor(std::string_view name, const Color& value) { SetVector(name, value.ToVector()); }
    void SetColors(std::string_view name, std::span<const Color> values);
    void SetTexture(std::string_view name, TexturePtr texture);

    float GetFloat(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const { return Color::Of(GetVector(name)); }
    TexturePtr GetTexture(std::string_view name) const;
};

/// The values that every shader sees unless its material has its own. They outlive scenes.
ShaderValues& ShaderGlobals();
/// Shaders take their cheap form below 300.
void SetShaderLevel(int level);

/// A shader with its values, which start as the shader's defaults.
class Material : public ShaderValues {
public:
    static MaterialPtr Find(std::string_view key);
    MaterialPtr Clone() const;

    /// Its resource key, which a clone keeps.
    const std::string& Name() const;
    /// Whether its shader has this value.
    bool Has(std::string_view name) const;

    /// Of "_MainTex".
    void SetTextureOffset(const Vec2& offset);
    void SetTextureScale(const Vec2& scale);
    Vec2 TextureOffset() const;
    Vec2 TextureScale() const;

    /// Lower queues are drawn first: 1000 sky, 2000 solid, 3000 blended (far to near), 4000 overlays.
    int Queue() const;
    void SetQueue(int queue);
};

}  // namespace dovrask
