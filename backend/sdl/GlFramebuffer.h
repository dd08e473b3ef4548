#pragma once

#include "backend/sdl/Gl.h"

namespace engine {

// An offscreen drawing target: an RGBA colour texture with a stencil buffer (a packed
// depth-stencil buffer where the driver has one, as clipping nodes need the stencil).
class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // False, with a log line, when the driver cannot make such a target.
    bool create(int width, int height);
    void bind() const;

private:
    void destroy();

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint stencil_ = 0;
};

}  // namespace engine
