/*
 * Builds a program by compiling one source twice, as vertex and as fragment stage, behind a common
 * prelude, and reports faults against the source files. Once it is linked, the locations of its
 * uniforms are looked up and each texture gets a unit. Use then makes it current and sends what
 * differs from the values it remembers, which works because uniforms stay with their program
 * between draws. A program that did not build stays unsound, and callers check that before using
 * it.
 */
#include "engine/render/gl/program.h"

#include <cstdio>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/render/gl/texture_storage.h"

namespace dovrask {
namespace {

// SendPass addresses these by position, so the order must match there, and the count must match
// passLocations.
constexpr std::array kPassNames{"_ViewProjection", "_Eye",  "_ViewRight", "_ViewUp",
                                "_ScreenSize",     "_Time", "_RealTime"};

// The attribute locations follow the order in which MeshBuffers lists a mesh's attributes. The
// varying macro becomes out in one stage and in for the other, so a shader declares each such
// variable once.
constexpr std::string_view kPrelude = R"(
precision highp float;
precision highp sampler2D;
precision highp samplerCube;
uniform mat4 _Model, _ViewProjection;
uniform vec3 _Eye, _ViewRight, _ViewUp;
uniform vec2 _ScreenSize;
uniform float _Time, _RealTime;
#define saturate(x) clamp(x, 0.0, 1.0)
#ifdef VERTEX
#define varying out
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUv;
layout(location = 5) in vec2 aUv2;
vec3 WorldPosition() { return (_Model * vec4(aPosition, 1.0)).xyz; }
vec3 WorldNormal() { return normalize(mat3(_Model) * aNormal); }
vec4 Project(vec3 world) { return _ViewProjection * vec4(world, 1.0); }
#else
#define varying in
out vec4 fragColor;
#endif
)";

using LogReader = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);

/// The compiler's lines begin "file:line", the file being a number.
void ReportFaults(LogReader read, GLuint object, std::span<const char* const> files) {
    // A longer log is cut off at this size.
    std::array<char, 4096> log{};
    read(object, log.size(), nullptr, log.data());
    for (const std::string_view line : Split(Trim(log.data()), '\n')) {
        const auto fields = Split(line, ':');
        const auto file = fields.size() > 2 ? ParseInt<size_t>(fields[0]) : std::nullopt;
        if (file && *file < files.size()) {
            const int number = ParseInt(Split(fields[1], '(')[0]).value_or(1);
            SourceLine{files[*file], number}.Fail(Trim(line.substr(fields[0].size() + fields[1].size() + 2)));
        } else {
            // Lines of any other form are reported at the start of the first file, so the list of
            // files must not be empty.
            SourceLine{files[0], 1}.Fail(line);
        }
    }
}

}  // namespace

Program::Program(std::string_view code, int level, std::span<const char* const> files,
                 std::span<const Shader::Uniform> uniforms) {
    name.Reset(glCreateProgram());
    // The fragment stage is not tried once the vertex stage has failed, so a fault in shared code
    // is reported once.
    if (!Attach(GL_VERTEX_SHADER, code, level, files) || !Attach(GL_FRAGMENT_SHADER, code, level, files)) return;

    GLint linked = 0;
    glLinkProgram(name);
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    // The stages were deleted once attached, and so are freed, with all that their compiling kept, once detached.
    std::array<GLuint, 2> stages{};
    GLsizei attached = 0;
    glGetAttachedShaders(name, stages.size(), &attached, stages.data());
    for (GLsizei stage = 0; stage < attached; ++stage) glDetachShader(name, stages[stage]);
    sound = linked;
    sound ? FindBindings(uniforms) : ReportFaults(glGetProgramInfoLog, name, files);
}

bool Program::Attach(GLenum stage, std::string_view code, int level, std::span<const char* const> files) const {
    const std::string source = fmt::format("#version 300 es\n#define {}\n#define LEVEL {}\n{}{}",
                                           stage == GL_VERTEX_SHADER ? "VERTEX" : "FRAGMENT", level, kPrelude, code);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    compiled ? glAttachShader(name, shader) : ReportFaults(glGetShaderInfoLog, shader, files);
    glDeleteShader(shader);
    return compiled;
}

void Program::FindBindings(std::span<const Shader::Uniform> uniforms) {
    // A uniform that the program does not use has location -1, which the setters ignore.
    const auto locate = [this](const char* uniform) { return glGetUniformLocation(name, uniform); };
    modelLocation = locate("_Model");
    std::ranges::transform(kPassNames, passLocations.begin(), locate);

    // Setting a uniform acts on the current program, so this one is made current before the units
    // are sent.
    glUseProgram(name);
    int units = 0;
    for (const Shader::Uniform& uniform : uniforms) {
        const GLint location = locate(uniform.name.c_str());
        if (location < 0) continue;
        // Keeps a pointer to the uniform, so the shader's list must outlive the program and stay
        // in place. Only textures use up units: a texture, a number and a texture get units 0 and
        // 1 for the two textures.
        bindings.push_back({&uniform, location, units});
        if (uniform.IsTexture()) glUniform1i(location, units++);
    }
}

void Program::Use(const PassValues& pass, const Material& material, const Mat4& model) {
    glUseProgram(name);
    // Time is sent with the pass, so a program sees one time throughout it, however many draws it
    // makes.
    if (std::exchange(heldPass, pass.serial) != pass.serial) SendPass(pass);
    // The remembered matrix starts as zeros, which is what a freshly linked program holds.
    if (std::exchange(heldModel, model) != model) glUniformMatrix4fv(modelLocation, 1, GL_FALSE, glm::value_ptr(model));

    for (Binding& binding : bindings) {
        const ShaderValues::Value& fallback = binding.uniform->fallback;
        // The nearest value wins: the material's, then the view's, then the global one, then the
        // shader's own fallback.
        const ShaderValues::Value* value = material.Lookup(fallback.id);
        if (!value && pass.values) value = pass.values->Lookup(fallback.id);
        if (!value) value = ShaderGlobals().Lookup(fallback.id);
        Send(binding, value ? *value : fallback);
    }
}

void Program::SendPass(const PassValues& pass) const {
    glUniformMatrix4fv(passLocations[0], 1, GL_FALSE, glm::value_ptr(pass.worldToClip));
    glUniform3fv(passLocations[1], 1, glm::value_ptr(pass.eye));
    glUniform3fv(passLocations[2], 1, glm::value_ptr(pass.right));
    glUniform3fv(passLocations[3], 1, glm::value_ptr(pass.up));
    glUniform2fv(passLocations[4], 1, glm::value_ptr(pass.pixels));
    glUniform1f(passLocations[5], Time::Now());
    glUniform1f(passLocations[6], Time::UnscaledNow());
}

void Program::Send(Binding& binding, const ShaderValues::Value& value) {
    const Shader::Uniform& uniform = *binding.uniform;
    if (uniform.IsTexture()) {
        // Textures are bound on every use, since units are shared by all programs. If neither the
        // value nor the fallback has one, the unit keeps what it had.
        const TexturePtr& texture = value.texture ? value.texture : uniform.fallback.texture;
        if (texture) texture->Storage().BindToUnit(binding.unit, uniform.sampling);
    } else if (!value.array.empty()) {
        // Arrays are not remembered and go out each time, cut to the declared count. A shorter one
        // leaves the remaining elements as they were.
        glUniform4fv(binding.location, std::min<int>(uniform.count, value.array.size()),
                     glm::value_ptr(value.array[0]));
    } else if (std::exchange(binding.held, value.numbers) != value.numbers) {
        // The uniform's type picks the setter, so its numbering must run from one component to
        // four. All four numbers are compared above, but only as many as the type has are sent.
        constexpr std::array kSetters{glUniform1fv, glUniform2fv, glUniform3fv, glUniform4fv};
        kSetters[ToInt(uniform.type)](binding.location, 1, glm::value_ptr(value.numbers));
    }
}

}  // namespace dovrask
