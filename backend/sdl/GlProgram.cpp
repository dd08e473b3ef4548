/*
 * Compiles a vertex and a fragment shader, links them into one GL program and looks up its
 * uniforms. When a stage or the link fails, the log is printed, the GL objects made on the way are
 * deleted and the program held before stays in place. A GL context must be current for building
 * and for destroying a built program.
 */
#include "backend/sdl/GlProgram.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

GLuint compile(const char* name, GLenum stage, const char* source) {
    const GLuint shader = gl::api.CreateShader(stage);
    gl::api.ShaderSource(shader, 1, &source, nullptr);
    gl::api.CompileShader(shader);
    GLint ok = 0;
    gl::api.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log(1024, '\0');
        gl::api.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        YK_LOG_ERROR("shader %s (%s) does not compile: %s", name,
                     stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.c_str());
        gl::api.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) gl::api.DeleteProgram(program_);
}

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    // A failed vertex stage skips the fragment stage, so a zero here stands for either failure.
    const GLuint fragment = vertex ? compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!fragment) {
        if (vertex) gl::api.DeleteShader(vertex);
        return false;
    }
    const GLuint program = gl::api.CreateProgram();
    gl::api.AttachShader(program, vertex);
    gl::api.AttachShader(program, fragment);
    // Attribute locations are fixed by the link, so binding them after LinkProgram would have no
    // effect on this program.
    gl::api.BindAttribLocation(program, kPosition, "a_position");
    gl::api.BindAttribLocation(program, kTexCoord, "a_texCoord");
    gl::api.BindAttribLocation(program, kColor, "a_color");
    gl::api.LinkProgram(program);
    // GL keeps attached shaders alive until the program goes, so their names can be given up here
    // on both outcomes.
    gl::api.DeleteShader(vertex);
    gl::api.DeleteShader(fragment);
    GLint ok = 0;
    gl::api.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log(1024, '\0');
        gl::api.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        YK_LOG_ERROR("shader %s does not link: %s", name, log.c_str());
        gl::api.DeleteProgram(program);
        return false;
    }
    if (program_) gl::api.DeleteProgram(program_);
    program_ = program;
    return true;
}

GLint GlProgram::uniform(const char* name) const {
    return program_ ? gl::api.GetUniformLocation(program_, name) : -1;
}

}  // namespace engine
