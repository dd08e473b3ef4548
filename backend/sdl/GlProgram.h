#pragma once

#include "backend/sdl/Gl.h"

namespace engine {

// A linked shader program of the GLSL ES 1.00 dialect (OpenGL ES 2), with the vertex layout
// every program here shares: position (0), texture coordinate (1), colour (2).
class GlProgram {
public:
    static constexpr GLuint kPosition = 0;
    static constexpr GLuint kTexCoord = 1;
    static constexpr GLuint kColor = 2;

    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False, with the compiler's log, when a stage does not compile or link.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource);
    // Forgets the GL name without deleting it (the context that owned it is gone).
    void abandon() { program_ = 0; }

    [[nodiscard]] GLuint id() const { return program_; }
    [[nodiscard]] GLint uniform(const char* name) const;

private:
    GLuint program_ = 0;
};

}  // namespace engine
