#pragma once

#include <span>

#include "engine/render/gl/gl_name.h"
#include "engine/render/shader.h"

namespace dovrask {

/// What every shader is told of the view that it draws.
struct PassValues {
    int serial = 0;
    Mat4 worldToClip{1};
    Vec3 eye;
    Vec3 right = kRight;
    Vec3 up = kUp;
    Vec2 pixels;
    const ShaderValues* values = nullptr;  // the view's own, before the globals
};

inline void DeleteProgram(GLsizei, const GLuint* name) {
    glDeleteProgram(*name);
}

/// A shader compiled for one level. It remembers the values that it holds and sends only those that differ.
class Program {
public:
    Program(std::string_view code, int level, std::span<const char* const> files,
            std::span<const Shader::Uniform> uniforms);

    bool IsSound() const { return sound; }
    /// False once its context is gone.
    bool IsCurrent() const { return name != 0; }

    void Use(const PassValues& pass, const Material& material, const Mat4& model);

private:
    struct Binding {
        const Shader::Uniform* uniform;
        GLint location;
        int unit = 0;
        Vec4 held{0};
    };

    bool Attach(GLenum stage, std::string_view code, int level, std::span<const char* const> files) const;
    void FindBindings(std::span<const Shader::Uniform> uniforms);
    void SendPass(const PassValues& pass) const;
    static void Send(Binding& binding, const ShaderValues::Value& value);

    GlName<DeleteProgram> name;
    bool sound = false;
    std::vector<Binding> bindings;
    GLint modelLocation = -1;
    std::array<GLint, 7> passLocations{};
    Mat4 heldModel{0};
    int heldPass = -1;
};

}  // namespace dovrask
