#pragma once

#include <utility>

#include <GLES3/gl3.h>

namespace dovrask {

/// Counts the contexts that drawing has been started on; 0 while there is none.
inline int currentContext = 0;

/// Owns an OpenGL object. It reads as empty once the context that made the object is gone.
template <void (*kDelete)(GLsizei, const GLuint*)>
class GlName {
public:
    GlName() = default;
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    ~GlName() { Reset(); }

    operator GLuint() const { return context == currentContext ? name : 0; }

    void Generate(void (*generate)(GLsizei, GLuint*)) {
        GLuint made = 0;
        generate(1, &made);
        Reset(made);
    }

    void Reset(GLuint newName = 0) {
        if (*this != 0) kDelete(1, &name);
        name = newName;
        context = currentContext;
    }

private:
    GLuint name = 0;
    int context = 0;
};

}  // namespace dovrask
