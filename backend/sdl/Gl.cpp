/*
 * Fills the shared table of OpenGL ES functions from the driver behind the current context, then
 * picks an optional framebuffer copy function. load() must succeed before hasExtension() or other
 * GL calls, since those go through the table. The optional copy is chosen by what the context says
 * of itself, and stays null where it offers none.
 */
#include "backend/sdl/Gl.h"

#include <EGL/egl.h>
#include <SDL2/SDL.h>

#include <string_view>

#include "engine/core/Log.h"

namespace engine::gl {

Api api;
BlitFramebufferFunction blitFramebuffer = nullptr;

namespace {

// Through SDL when it made the context; through EGL when someone else did (a phone's own
// GL view).
void* entryPoint(const char* name) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (void* function = SDL_GL_GetProcAddress(name)) return function;
    }
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

}  // namespace

bool load() {
    // Filled apart from the shared table, so a missing function leaves the previous table and blit
    // pointer as they were.
    Api loaded;
#define YK_GL_LOAD(type, name)                                                     \
    loaded.name = reinterpret_cast<type>(entryPoint("gl" #name));                  \
    if (!loaded.name) {                                                            \
        YK_LOG_ERROR("OpenGL ES function gl%s is missing from the driver", #name); \
        return false;                                                              \
    }
    YK_GL_FUNCTIONS(YK_GL_LOAD)
#undef YK_GL_LOAD
    api = loaded;
    blitFramebuffer = nullptr;
    // Any name resolves on some drivers; only what the context reports is taken.
    const auto* version = reinterpret_cast<const char*>(api.GetString(GL_VERSION));
    const std::string_view es = "OpenGL ES ";
    const std::string_view v = version ? version : "";
    const char* blit = nullptr;
    // "OpenGL ES 3.2" has '3' right after the prefix and takes the core function; "OpenGL ES 2.0"
    // goes on to the extensions.
    if (v.substr(0, es.size()) == es && v.size() > es.size() && v[es.size()] >= '3' &&
        v[es.size()] <= '9') {
        blit = "glBlitFramebuffer";
    } else if (hasExtension("GL_NV_framebuffer_blit")) {
        blit = "glBlitFramebufferNV";
    } else if (hasExtension("GL_ANGLE_framebuffer_blit")) {
        blit = "glBlitFramebufferANGLE";
    }
    if (blit) blitFramebuffer = reinterpret_cast<BlitFramebufferFunction>(entryPoint(blit));
    return true;
}

bool hasExtension(const char* name) {
    return listsName(reinterpret_cast<const char*>(api.GetString(GL_EXTENSIONS)), name);
}

bool listsName(const char* list, const char* name) {
    if (!list) return false;
    const std::string_view all(list), wanted(name);
    for (std::size_t at = all.find(wanted); at != std::string_view::npos;
         at = all.find(wanted, at + 1)) {
        // Both ends must fall on a space or the list's edge: "GL_EXT_a" is not found inside
        // "GL_EXT_a_b", and the search goes on behind it.
        const bool startOk = at == 0 || all[at - 1] == ' ';
        const std::size_t end = at + wanted.size();
        if (startOk && (end == all.size() || all[end] == ' ')) return true;
    }
    return false;
}

}  // namespace engine::gl
