/*
 * Values are kept in a flat list under small integer ids that all value sets share, and a material
 * is such a list joined to a shader and a queue. A description is turned into one in layers: the
 * shader's fallbacks come first, then the values of a base material, then the description's own
 * entries, each later layer replacing the earlier. Ids and globals live in function statics
 * without a lock.
 */
#include "engine/render/material.h"

#include "engine/assets/resources.h"
#include "engine/render/shader.h"
#include "engine/scene/parameters.h"

namespace dovrask {
namespace {

/// The main texture's scale in xy and its offset in zw.
constexpr std::string_view kMapping = "_MainTex_ST";

int shaderLevel = 300;

// A list counts as a color if its first item is a list or a '#' text, so ["#ff0000", 2] does and
// [1, 0, 0, 1] is read as plain numbers.
bool IsColor(const Data& value) {
    return value.text.starts_with('#') ||
           (!value.items.empty() && (value.items[0].IsList() || IsColor(value.items[0])));
}

}  // namespace

// Ids count up from 0 as names are first met and are never dropped. Even a getter asking for an
// unknown name uses one up.
int ShaderValues::IdOf(std::string_view name) {
    static StringMap<int> ids;
    const auto found = ids.find(name);
    return (found != ids.end() ? found : ids.emplace(name, ids.size()).first)->second;
}

const ShaderValues::Value* ShaderValues::Lookup(int id) const {
    const auto found = std::ranges::find(values, id, &Value::id);
    return found == values.end() ? nullptr : &*found;
}

// The reference points into the vector, so it holds only until another entry is added or removed.
ShaderValues::Value& ShaderValues::Entry(std::string_view name) {
    const int id = IdOf(name);
    const auto found = std::ranges::find(values, id, &Value::id);
    return found == values.end() ? values.emplace_back(Value{id}) : *found;
}

void ShaderValues::SetFloat(std::string_view name, float value) {
    Entry(name).numbers = Vec4(value);
}

void ShaderValues::SetVector(std::string_view name, const Vec4& value) {
    Entry(name).numbers = value;
}

void ShaderValues::SetColors(std::string_view name, std::span<const Color> colors) {
    std::vector<Vec4>& array = Entry(name).array;
    array.resize(colors.size());
    std::ranges::transform(colors, array.begin(), &Color::ToVector);
}

void ShaderValues::SetTexture(std::string_view name, TexturePtr texture) {
    Entry(name).texture = std::move(texture);
}

// Shared entries are replaced whole, numbers, array and texture alike. Erasing them first keeps
// each id in the list once.
void ShaderValues::SetAll(const ShaderValues& other) {
    std::erase_if(values, [&](const Value& value) { return other.Lookup(value.id); });
    values.insert(values.end(), other.values.begin(), other.values.end());
}

float ShaderValues::GetFloat(std::string_view name) const {
    return GetVector(name).x;
}

Vec4 ShaderValues::GetVector(std::string_view name) const {
    const Value* value = Lookup(IdOf(name));
    return value ? value->numbers : Vec4(0);
}

TexturePtr ShaderValues::GetTexture(std::string_view name) const {
    const Value* value = Lookup(IdOf(name));
    return value ? value->texture : nullptr;
}

// Never deleted, so it can still be used while other statics are destroyed at exit.
ShaderValues& ShaderGlobals() {
    static auto& globals = *new ShaderValues;
    return globals;
}

void SetShaderLevel(int level) {
    shaderLevel = level;
}

int ShaderLevel() {
    return shaderLevel;
}

Material::Material(ShaderPtr withShader) : shader(std::move(withShader)) {
    if (!shader) return;
    queue = shader->Queue();
    // Globals and textures get no entry here, so `Lookup` finds none until one is set.
    for (const Shader::Uniform& uniform : shader->Uniforms()) {
        if (!uniform.global && !uniform.IsTexture()) SetVector(uniform.name, uniform.fallback.numbers);
    }
}

MaterialPtr Material::Find(std::string_view key) {
    return LoadOnce<Material>(eResource::materials, key, [](const ResourceFile& file) {
        static std::vector<const ResourceFile*> open;
        if (std::ranges::count(open, &file) > 0) {
            Resources::Parsed(file).Fail("this material starts from itself");
            return std::make_shared<Material>();
        }
        // Parsing may come back here for the material named in 'from', so the stack holds the
        // files being parsed, and one met twice is a loop.
        open.push_back(&file);
        MaterialPtr material = Parse(ExpandConstants(Resources::Parsed(file)));
        open.pop_back();
        material->key = file.key;
        return material;
    });
}

MaterialPtr Material::Parse(const Data& description) {
    const auto base = description["from"].As<MaterialPtr>();
    const auto shader = description["shader"].As<ShaderPtr>();
    MaterialPtr material = base && !shader ? base->Clone() : std::make_shared<Material>(shader);
    // With both given, the queue stays that of the new shader, and the base's values cover its
    // fallbacks.
    if (base && shader) material->SetAll(*base);
    if (!material->shader) {
        description.Fail("a material needs a 'shader' or a 'from'");
        return material;
    }
    for (const Data& entry : description.items) {
        if (entry.key != "shader" && entry.key != "from" && !entry.IsNothing()) material->ReadValue(entry);
    }
    return material;
}

// Needs a shader, which `Parse` has checked.
void Material::ReadValue(const Data& entry) {
    if (entry.key == "queue") return Read(entry, queue);
    if (entry.key == "offset") return SetTextureOffset(entry.As<Vec2>());
    if (entry.key == "tiling") return SetTextureScale(entry.As<Vec2>());

    const Shader::Uniform* uniform = shader->FindUniform(entry.key);
    if (!uniform) return entry.Fail("the shader has no value '" + entry.key + "'");
    if (uniform->IsTexture()) return SetTexture(entry.key, entry.As<TexturePtr>());
    if (uniform->count > 1) return SetColors(entry.key, entry.As<std::vector<Color>>());
    SetVector(entry.key, IsColor(entry) ? entry.As<Color>().ToVector() : entry.As(uniform->fallback.numbers));
}

bool Material::LooksLike(const Material& other) const {
    return this == &other || (shader == other.shader && queue == other.queue && ShaderValues::operator==(other));
}

bool Material::Has(std::string_view name) const {
    return shader && shader->FindUniform(name);
}

void Material::SetTextureOffset(const Vec2& offset) {
    SetVector(kMapping, Vec4(TextureScale(), offset));
}

void Material::SetTextureScale(const Vec2& scale) {
    SetVector(kMapping, Vec4(scale, TextureOffset()));
}

Vec2 Material::TextureOffset() const {
    const Vec4 mapping = GetVector(kMapping);
    return {mapping.z, mapping.w};
}

// Without an entry the scale is 1, not the zero that `GetVector` gives, so setting only an offset
// of (0.5, 0) stores (1, 1, 0.5, 0).
Vec2 Material::TextureScale() const {
    return Lookup(IdOf(kMapping)) ? Vec2(GetVector(kMapping)) : Vec2(1);
}

// A map written in place makes a material of its own, with no key set from a file.
void Read(const Data& data, MaterialPtr& material) {
    if (!data.IsMap()) return ReadResource(data, material, "material");
    material = Material::Parse(data);
}

}  // namespace dovrask
