#include "engine/render/shader.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/gl/program.h"
#include "engine/render/texture.h"

namespace dovrask {
namespace {

constexpr int kCheapLevel = 200;
constexpr int kFullLevel = 300;

std::vector<std::string_view> Words(std::string_view text) {
    constexpr std::string_view kSeparators = " \t\r,;()[]\"";
    std::vector<std::string_view> words;
    for (size_t start = 0; (start = text.find_first_not_of(kSeparators, start)) != text.npos;
         start += words.back().size()) {
        // Brackets, commas and quotes part words too: "vec4(1, 0.5)" gives vec4, 1 and 0.5. The
        // views point into text, which must outlive them.
        words.push_back(text.substr(start, text.find_first_of(kSeparators, start) - start));
    }
    return words;
}

Data WordAt(std::string_view word, const SourceLine& place) {
    return {.kind = Data::eKind::text, .text = std::string(word), .source = place};
}

/// "white", "black", "grey", "clear" or the key of a texture.
TexturePtr DefaultTexture(const Data& name, eValueType type) {
    static const StringMap<Color> plain{
        {"white", kWhite}, {"black", kBlack}, {"grey", {0.5f, 0.5f, 0.5f}}, {"clear", kClear}};
    static StringMap<TexturePtr> made;
    const auto color = plain.find(name.text);
    if (color == plain.end()) return name.As<TexturePtr>();

    const Image pixel = Image::Filled(1, 1, color->second);
    if (type == eValueType::samplerCube) return Texture::CreateCube({pixel, pixel, pixel, pixel, pixel, pixel});
    return made.try_emplace(name.text, Texture::Create(pixel)).first->second;
}

void ReadSampler(Shader::Uniform& uniform, std::string_view settings, const SourceLine& place) {
    std::string_view texture = "white";
    for (const std::string_view word : Words(settings)) {
        if (const auto filter = ParseEnum<eFilter>(word)) {
            uniform.sampling.filter = *filter;
        } else if (word.starts_with("repeat") || word == "clamp") {
            // Each such word sets both axes: clamp turns both off, and repeatU followed by repeatV
            // leaves just V repeating.
            uniform.sampling.repeatU = word == "repeat" || word == "repeatU";
            uniform.sampling.repeatV = word == "repeat" || word == "repeatV";
        } else {
            texture = word;
        }
    }
    uniform.fallback.texture = DefaultTexture(WordAt(texture, place), uniform.type);
}

Vec4 ReadNumbers(std::string_view text, const SourceLine& place) {
    std::vector<std::string_view> words = Words(text);
    std::erase_if(words, [](std::string_view word) { return word.starts_with("vec"); });
    Vec4 numbers;
    for (int i = 0; i < 4 && !words.empty(); ++i) {
        // The last number fills the rest: "0.5" gives four times 0.5, and "vec3(1, 0.5, 0)" gives
        // 1, 0.5, 0, 0.
        numbers[i] = WordAt(words[std::min<size_t>(i, words.size() - 1)], place).As<float>();
    }
    return numbers;
}

}  // namespace

ShaderPtr Shader::Find(std::string_view key) {
    return LoadOnce<Shader>(eResource::shaders, key,
                            [](const ResourceFile& file) { return std::make_shared<Shader>(file); });
}

bool Shader::CompileAll() {
    bool sound = true;
    for (const ResourceFile* file : Resources::List(eResource::shaders)) {
        if (file->key.starts_with("Lib/")) continue;
        const ShaderPtr shader = Find(file->key);
        // An unsound shader does not end the loop, so the later ones are still tried. The cheap
        // program is skipped when the full one is unsound.
        sound &= shader->ProgramFor(kFullLevel).IsSound() && shader->ProgramFor(kCheapLevel).IsSound();
    }
    return sound;
}

Shader::Shader(const ResourceFile& file) {
    // This settles the stages and the state, so it comes before the check and before the blend
    // mode is written at the top. The #endif at the bottom closes what Translate opened.
    Include(file);
    if (stages != 2) SourceLine{files[0], 1}.Fail("a shader needs '#pragma vertex' and then '#pragma fragment'");
    // So that what it writes can be shaped to how it is blended.
    code = fmt::format("#define BLEND_{}\n{}#endif\n", NameOf(state.blend), code);
}

Shader::~Shader() = default;

const Shader::Uniform* Shader::FindUniform(std::string_view name) const {
    const auto found = std::ranges::find(uniforms, name, &Uniform::name);
    return found == uniforms.end() ? nullptr : &*found;
}

Program& Shader::ProgramFor(int level) {
    const bool full = level >= kFullLevel;
    std::unique_ptr<Program>& program = programs[full];
    // A program that is no longer current is replaced, so a reference from an earlier call may end
    // here. Level 250 gets the cheap form, built at 200.
    if (!program || !program->IsCurrent())
        program = std::make_unique<Program>(code, full ? kFullLevel : kCheapLevel, files, uniforms);
    return *program;
}

void Shader::Include(const ResourceFile& file) {
    // A file goes in once, and is listed before its lines are read, so files that include each
    // other come to an end.
    if (std::ranges::count(files, file.source.c_str()) > 0) return;
    const size_t fileNumber = files.size();
    SourceLine place{files.emplace_back(file.source.c_str())};
    const std::string text = ReadFile(file.path).value_or("");
    for (const std::string_view line : Split(text, '\n')) {
        ++place.line;
        const std::string translated = Translate(Trim(line.substr(0, line.find("//"))), place);
        if (!translated.empty()) code += fmt::format("#line {} {}\n{}\n", place.line, fileNumber, translated);
    }
}

std::string Shader::Translate(std::string_view line, const SourceLine& place) {
    const std::vector<std::string_view> words = Words(line);
    if (words.size() < 2) return std::string(line);
    if (words[0] == "uniform" || words[0] == "global") return Declare(line, place);

    if (words[0] == "#include") {
        const ResourceFile* file = Resources::Find(eResource::shaders, words[1]);
        // The other file's lines are added to code during this call, so they land where the
        // #include stood.
        file ? Include(*file) : place.Fail(fmt::format("unknown shader '{}'", words[1]));
        return "";
    }
    if (words[0] != "#pragma") return std::string(line);
    if (words[1] == "vertex" || words[1] == "fragment") return ++stages == 1 ? "#ifdef VERTEX" : "#else";
    if (!ReadPragma(words[1], WordAt(words.back(), place))) place.Fail(fmt::format("unknown pragma '{}'", words[1]));
    return "";
}

bool Shader::ReadPragma(std::string_view name, const Data& value) {
    if (name == "blend") {
        Read(value, state.blend);
        if (state.blend != eBlend::off && state.depth == eDepth::write) state.depth = eDepth::test;
        if (state.blend != eBlend::off && queue == 2000) queue = 3000;
    } else if (name == "depth") {
        Read(value, state.depth);
    } else if (name == "cull") {
        Read(value, state.cull);
    } else if (name == "offset") {
        Read(value, state.offset);
    } else if (name == "queue") {
        Read(value, queue);
    } else if (name == "batch") {
        batching = true;
    } else {
        return false;
    }
    return true;
}

std::string Shader::Declare(std::string_view declaration, const SourceLine& place) {
    const size_t equals = std::min(declaration.find('='), declaration.size());
    const std::vector<std::string_view> words = Words(declaration.substr(0, equals));
    const std::string_view settings = declaration.substr(std::min(equals + 1, declaration.size()));
    // "uniform vec4 _Points[8]" has four words, since brackets part them.
    const bool isArray = words.size() == 4;
    if (words.size() != 3 && !isArray) {
        place.Fail("expected 'uniform type name = default;'");
        return "";
    }

    Uniform& uniform = uniforms.emplace_back(Uniform{std::string(words[2]), WordAt(words[1], place).As<eValueType>()});
    uniform.global = words[0] == "global";
    uniform.fallback.id = ShaderValues::IdOf(uniform.name);
    if (uniform.IsTexture()) {
        ReadSampler(uniform, settings, place);
    } else {
        uniform.fallback.numbers = ReadNumbers(settings, place);
    }
    // The default is left out of the GLSL, as fallback keeps it, and a global becomes a plain
    // uniform.
    if (!isArray) return fmt::format("uniform {} {};", words[1], uniform.name);

    if (uniform.type != eValueType::vec4) place.Fail("only vec4 values can form an array");
    uniform.count = WordAt(words[3], place).As<int>();
    return fmt::format("uniform vec4 {}[{}];", uniform.name, uniform.count);
}

void Read(const Data& data, ShaderPtr& shader) {
    ReadResource(data, shader, "shader");
}

}  // namespace dovrask
