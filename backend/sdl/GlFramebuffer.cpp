/*
 * Owns an offscreen drawing target: a colour texture and a stencil renderbuffer attached to one
 * framebuffer. create releases what was held before, so calling it again resizes the target, and
 * the size is stored only once GL reports the framebuffer complete. The GL functions must be
 * loaded and the context current for create, bind and any destroy that has something to release.
 */
#include "backend/sdl/GlFramebuffer.h"

#include "engine/core/Log.h"

namespace engine {

GlFramebuffer::~GlFramebuffer() {
    destroy();
}

void GlFramebuffer::destroy() {
    if (framebuffer_) gl::api.DeleteFramebuffers(1, &framebuffer_);
    if (colour_) gl::api.DeleteTextures(1, &colour_);
    if (stencil_) gl::api.DeleteRenderbuffers(1, &stencil_);
    // Zeroed names make a repeated destroy harmless, as happens when the destructor follows a
    // failed create.
    framebuffer_ = colour_ = stencil_ = 0;
    width_ = height_ = 0;
}

bool GlFramebuffer::create(int width, int height) {
    destroy();
    if (width <= 0 || height <= 0) {
        YK_LOG_WARN("offscreen target of %d x %d pixels refused", width, height);
        return false;
    }
    gl::api.GenTextures(1, &colour_);
    gl::api.BindTexture(GL_TEXTURE_2D, colour_);
    // The default minifying filter wants mipmaps, which this texture lacks, and plain ES 2.0
    // samples sizes that are not powers of two only with edges clamped.
    gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A null pointer allocates the storage but leaves its contents undefined until they are
    // cleared or drawn.
    gl::api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       nullptr);

    gl::api.GenFramebuffers(1, &framebuffer_);
    gl::api.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::api.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);

    gl::api.GenRenderbuffers(1, &stencil_);
    gl::api.BindRenderbuffer(GL_RENDERBUFFER, stencil_);
    if (gl::hasExtension("GL_OES_packed_depth_stencil")) {
        gl::api.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        // One packed buffer serves both attachments; its stencil half is attached below.
        gl::api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                        stencil_);
    } else {
        gl::api.RenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    }
    gl::api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                    stencil_);

    const GLenum status = gl::api.CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        YK_LOG_ERROR("offscreen target of %d x %d pixels is incomplete (status 0x%x)", width,
                     height, status);
        gl::api.BindFramebuffer(GL_FRAMEBUFFER, 0);
        destroy();
        return false;
    }
    width_ = width;
    height_ = height;
    // On success the new framebuffer stays bound; after a failed check, framebuffer 0 is bound
    // instead.
    return true;
}

void GlFramebuffer::bind() const {
    gl::api.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace engine
