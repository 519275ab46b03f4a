#pragma once

#include <string>
#include <vector>

#include "engine/core/data.h"
#include "engine/render/material.h"

namespace dovrask {

NAMED_ENUM(eBlend, off, alpha, add, premultiplied, multiply);
NAMED_ENUM(eDepth, write, test, off);
NAMED_ENUM(eCull, back, front, off);
NAMED_ENUM(eFilter, nearest, linear, mipmap, trilinear);
NAMED_ENUM(eValueType, float_, vec2, vec3, vec4, sampler2D, samplerCube);

struct RenderState {
    eBlend blend = eBlend::off;
    eDepth depth = eDepth::write;
    eCull cull = eCull::back;
    float offset = 0;  // towards the camera, in steps of depth

    bool operator==(const RenderState&) const = default;
};

struct Sampling {
    eFilter filter = eFilter::mipmap;
    bool repeatU = false;
    bool repeatV = false;
};

class Program;
struct ResourceFile;

/// One file's vertex and fragment stages, with the state and the values that they need. docs/content.md has the format.
class Shader {
public:
    struct Uniform {
        bool IsTexture() const { return type >= eValueType::sampler2D; }

        std::string name;
        eValueType type = eValueType::float_;
        int count = 1;
        bool global = false;
        Sampling sampling;
        ShaderValues::Value fallback;
    };

    static ShaderPtr Find(std::string_view key);
    /// Compiles every shader at every level, and logs what is wrong by file and line. It needs a context.
    static bool CompileAll();

    explicit Shader(const ResourceFile& file);
    ~Shader();

    const Uniform* FindUniform(std::string_view name) const;
    const std::vector<Uniform>& Uniforms() const { return uniforms; }
    const RenderState& State() const { return state; }
    int Queue() const { return queue; }
    /// Whether its meshes may be moved into the world and joined before it sees them.
    bool AllowsBatching() const { return batching; }

    /// For the engine: compiled when first asked for.
    Program& ProgramFor(int level);

private:
    void Include(const ResourceFile& file);
    std::string Translate(std::string_view line, const SourceLine& place);
    bool ReadPragma(std::string_view name, const Data& value);
    std::string Declare(std::string_view declaration, const SourceLine& place);

    std::string code;
    std::vector<const char*> files;  // by their numbers in the code's line directives
    std::vector<Uniform> uniforms;
    RenderState state;
    int queue = 2000;
    bool batching = false;
    int stages = 0;
    std::array<std::unique_ptr<Program>, 2> programs;
};

}  // namespace dovrask
