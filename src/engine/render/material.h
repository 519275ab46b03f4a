#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/fwd.h"

namespace dovrask {

/// Named values for shaders, such as "_Color". Setting one that exists allocates nothing.
class ShaderValues {
public:
    struct Value {
        int id = 0;
        Vec4 numbers;
        std::vector<Vec4> array;
        TexturePtr texture;

        bool operator==(const Value&) const = default;
    };

    /// The number that stands for a name throughout the run.
    static int IdOf(std::string_view name);

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, const Vec4& value);
    void SetVector(std::string_view name, const Vec3& value) { SetVector(name, Vec4(value, 0)); }
    void SetColor(std::string_view name, const Color& value) { SetVector(name, value.ToVector()); }
    void SetColors(std::string_view name, std::span<const Color> values);
    void SetTexture(std::string_view name, TexturePtr texture);
    void SetAll(const ShaderValues& other);

    float GetFloat(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const { return Color::Of(GetVector(name)); }
    TexturePtr GetTexture(std::string_view name) const;

    const Value* Lookup(int id) const;
    bool operator==(const ShaderValues&) const = default;

private:
    Value& Entry(std::string_view name);

    std::vector<Value> values;
};

/// The values that every shader sees unless its material has its own. They outlive scenes.
ShaderValues& ShaderGlobals();
/// Shaders take their cheap form below 300.
void SetShaderLevel(int level);
int ShaderLevel();

/// A shader with its values, which start as the shader's defaults.
class Material : public ShaderValues {
public:
    static MaterialPtr Find(std::string_view key);
    explicit Material(ShaderPtr shader = nullptr);
    MaterialPtr Clone() const { return std::make_shared<Material>(*this); }
    /// A copy that goes by a name of its own.
    MaterialPtr Clone(std::string name) const {
        MaterialPtr copy = Clone();
        copy->key = std::move(name);
        return copy;
    }

    const ShaderPtr& GetShader() const { return shader; }
    /// Whether the two have the same shader, queue and values.
    bool LooksLike(const Material& other) const;

    /// Its resource key, which a clone keeps.
    const std::string& Name() const { return key; }
    /// Whether its shader has this value.
    bool Has(std::string_view name) const;

    /// Of "_MainTex".
    void SetTextureOffset(const Vec2& offset);
    void SetTextureScale(const Vec2& scale);
    Vec2 TextureOffset() const;
    Vec2 TextureScale() const;

    /// Lower queues are drawn first: 1000 sky, 2000 solid, 3000 blended (far to near), 4000 overlays.
    int Queue() const { return queue; }
    void SetQueue(int newQueue) { queue = newQueue; }

private:
    friend void Read(const Data& data, MaterialPtr& material);

    static MaterialPtr Parse(const Data& description);
    void ReadValue(const Data& entry);

    ShaderPtr shader;
    std::string key;
    int queue = 2000;
};

}  // namespace dovrask
