#include "backend/sdl/GlxSubBuffer.h"

// Before Xlib, whose macros (None, Bool) would clash.
#include "backend/sdl/Gl.h"

#include <EGL/egl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace engine {

// SDL built without X (for the browser, say) has no X window to show a part of.
#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// GLX's own header is not included: it brings desktop GL's, which clash with those of ES.
using CopySubBuffer = void (*)(Display*, XID drawable, int x, int y, int width, int height);
using GetCurrentContext = void* (*)();
using QueryExtensions = const char* (*)(Display*, int screen);
using GetGeometry = int (*)(Display*, XID drawable, XID* root, int* x, int* y, unsigned* width,
                            unsigned* height, unsigned* border, unsigned* depth);

}  // namespace

std::unique_ptr<GlxSubBuffer> GlxSubBuffer::find(SDL_Window* window) {
    // Under EGL, GLX names may resolve to stubs: the context must be GLX's before any is asked.
    if (!window || eglGetCurrentContext() != EGL_NO_CONTEXT) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    const auto current =
        reinterpret_cast<GetCurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    const auto query =
        reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!current || !query || !current()) return nullptr;
    Display* display = info.info.x11.display;
    if (!gl::listsName(query(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer"))
        return nullptr;
    void* copy = SDL_GL_GetProcAddress("glXCopySubBufferMESA");
    if (!copy) return nullptr;
    // SDL loads Xlib itself; the same library is asked for its geometry call.
    void* xlib = SDL_LoadObject("libX11.so.6");
    void* geometry = xlib ? SDL_LoadFunction(xlib, "XGetGeometry") : nullptr;
    return std::unique_ptr<GlxSubBuffer>(
        new GlxSubBuffer(display, info.info.x11.window, copy, xlib, geometry));
}

GlxSubBuffer::~GlxSubBuffer() {
    if (xlib_) SDL_UnloadObject(xlib_);
}

GlxSubBuffer::Size GlxSubBuffer::windowSize() const {
    if (!geometry_) return {};
    XID root;
    int x, y;
    unsigned width, height, border, depth;
    if (!reinterpret_cast<GetGeometry>(geometry_)(static_cast<Display*>(display_), drawable_,
                                                   &root, &x, &y, &width, &height, &border,
                                                   &depth))
        return {};
    return {width, height};
}

void GlxSubBuffer::show(const PixelBox& box) const {
    if (box.empty()) return;
    reinterpret_cast<CopySubBuffer>(copy_)(static_cast<Display*>(display_), drawable_, box.x0,
                                           box.y0, box.x1 - box.x0, box.y1 - box.y0);
}

#else
std::unique_ptr<GlxSubBuffer> GlxSubBuffer::find(SDL_Window*) {
    return nullptr;
}

// Never called (nothing is found), but the fields stay named so that the class is the same.
GlxSubBuffer::~GlxSubBuffer() = default;

void GlxSubBuffer::show(const PixelBox&) const {
    (void)display_;
    (void)drawable_;
    (void)copy_;
}

GlxSubBuffer::Size GlxSubBuffer::windowSize() const {
    (void)xlib_;
    (void)geometry_;
    return {};
}
#endif

}  // namespace engine
