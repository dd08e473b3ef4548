#include "backend/sdl/SdlWindow.h"

#include <EGL/egl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// OpenGL ES 2.0 runs on the phones and, through Mesa's ES contexts, under X, Wayland and the
// offscreen pbuffers here. Both version numbers must be given (GLX refuses a missing minor).
void requestContext() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Asks the window's surface to keep its pixels across a swap. Only EGL can promise it (GLX has
// no such request); where it is refused the renderer keeps a canvas of its own instead.
bool preserveBackBuffer() {
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
    if (!eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED)) return false;
    EGLint behaviour = 0;
    return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
           behaviour == EGL_BUFFER_PRESERVED;
}

// Under X, GLX where it loads (Mesa's presents a part of the window alone) and SDL's EGL path
// where it does not; or EGL alone. Offscreen is always EGL.
bool loadGlLibrary(const WindowOptions& options) {
    if (!options.offscreen) {
        const bool glxFirst = options.x11Library == WindowOptions::X11Library::glxFirst;
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, glxFirst ? "0" : "1");
        if (SDL_GL_LoadLibrary(nullptr) == 0) return true;
        YK_LOG_INFO("no %s for the window (%s); trying %s", glxFirst ? "GLX" : "EGL",
                    SDL_GetError(), glxFirst ? "EGL" : "GLX");
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, glxFirst ? "1" : "0");
    }
    return SDL_GL_LoadLibrary(nullptr) == 0;
}

void setIcon(SDL_Window* window, const std::filesystem::path& file) {
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        YK_LOG_WARN("no window icon: %s", IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

bool hasDisplay() {
    return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY");
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options) {
    if (options.offscreen) {
        // Newer SDL no longer falls back to this driver by itself; and with DISPLAY set EGL
        // would look for the X server.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    } else if (!hasDisplay()) {
        YK_LOG_ERROR("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
        return nullptr;
    }
    // Video and the GL library stay loaded for the life of the process: SDL would unload the
    // driver with the last window, and each reload of Mesa leaks a little.
    static const bool videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoStarted) {
        YK_LOG_ERROR("cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    // With DISPLAY naming no reachable server SDL falls back to a driver that shows nothing;
    // a game running there would have no window and no way to close it.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.offscreen && driver &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        YK_LOG_ERROR("no display could be reached (DISPLAY=%s, WAYLAND_DISPLAY=%s)",
                     display ? display : "", wayland ? wayland : "");
        return nullptr;
    }
    static const bool libraryLoaded = loadGlLibrary(options);
    if (!libraryLoaded) {
        YK_LOG_ERROR("cannot load the OpenGL ES library: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->offscreen_ = options.offscreen;
    requestContext();
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!options.offscreen) {
        // On a HiDPI screen the framebuffer has the screen's pixels, more than the points.
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window->window_ = SDL_CreateWindow(
        options.title.c_str(), options.x.value_or(SDL_WINDOWPOS_CENTERED),
        options.y.value_or(SDL_WINDOWPOS_CENTERED), options.width, options.height, flags);
    if (!window->window_) {
        YK_LOG_ERROR("cannot open a %d x %d window: %s", options.width, options.height,
                     SDL_GetError());
        return nullptr;
    }
    if (!options.icon.empty()) setIcon(window->window_, options.icon);
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        YK_LOG_ERROR("cannot make an OpenGL ES 2 context: %s", SDL_GetError());
        return nullptr;
    }
    if (!options.offscreen) {
        SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
        window->keepsFrameAfterSwap_ = preserveBackBuffer();
    }
    return window;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

Size SdlWindow::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

int SdlWindow::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindow::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void SdlWindow::present() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::hide() {
    SDL_HideWindow(window_);
}

// --- The desktop's placement and fullscreen state ---

std::vector<ScreenArea> SdlWindow::usableDisplayAreas() {
    std::vector<ScreenArea> areas;
    // Video stays started for the life of the process, as in open().
    static const bool videoStarted = hasDisplay() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoStarted) return areas;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
            areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return areas;
}

ScreenArea SdlWindow::placement() const {
    ScreenArea area;
    SDL_GetWindowPosition(window_, &area.x, &area.y);
    SDL_GetWindowSize(window_, &area.width, &area.height);
    return area;
}

void SdlWindow::place(const ScreenArea& area) {
    SDL_SetWindowSize(window_, area.width, area.height);
    SDL_SetWindowPosition(window_, area.x, area.y);
}

std::optional<SdlWindow::Frame> SdlWindow::frame() const {
    Frame frame;
    const int failed =
        SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right);
    if (failed) return std::nullopt;
    return frame;
}

bool SdlWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::setFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        YK_LOG_WARN("cannot %s fullscreen: %s", fullscreen ? "go" : "leave", SDL_GetError());
}

}  // namespace engine
