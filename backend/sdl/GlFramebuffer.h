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
    [[nodiscard]] bool exists() const { return framebuffer_ != 0; }
    [[nodiscard]] GLuint name() const { return framebuffer_; }
    [[nodiscard]] GLuint colourTexture() const { return colour_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // Forgets the GL objects without deleting them (their context is gone).
    void abandon() {
        framebuffer_ = colour_ = stencil_ = 0;
        width_ = height_ = 0;
    }

private:
    void destroy();

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint stencil_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
