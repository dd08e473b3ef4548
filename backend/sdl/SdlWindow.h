#pragma once

#include <memory>
#include <string>

#include "engine/math/Geometry.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    // No window on any screen: SDL's offscreen video driver with an EGL pbuffer, for drawing
    // with no display attached (the harness, rendering tests, benchmarks).
    bool offscreen = false;
    // Wait for the display's refresh in present() (windows only).
    bool vsync = true;
    // Which library draws a window under X. GLX is tried first: Mesa's can show a rectangle
    // of the back buffer alone (see GlxSubBuffer); EGL where GLX does not load, or when asked.
    // It is chosen once per process, by the first window.
    enum class X11Library { glxFirst, egl };
    X11Library x11Library = X11Library::glxFirst;
    std::string title = "ヨミカ";
};

// Whether a display server is reachable (DISPLAY or WAYLAND_DISPLAY is set).
[[nodiscard]] bool hasDisplay();

// An SDL window with an OpenGL ES 2 context (8-bit stencil and alpha), current on the calling
// thread for as long as the window lives. Destroy everything that holds GL objects (the
// renderer) before the window. SDL's video and the GL driver stay loaded until the process
// ends (reloading Mesa leaks); do not SDL_Quit video yourself.
class SdlWindow {
public:
    // Null, with one log line, when no window or no GL context can be made.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    [[nodiscard]] SDL_Window* sdlWindow() const { return window_; }
    [[nodiscard]] bool isOffscreen() const { return offscreen_; }
    // True when the window's back buffer is promised to hold the last frame after a swap
    // (EGL's preserved swap), so a frame can be drawn over the last one in place.
    [[nodiscard]] bool keepsFrameAfterSwap() const { return keepsFrameAfterSwap_; }
    // The window's size in points, as mouse positions are given.
    [[nodiscard]] Size size() const;
    // The framebuffer's size in pixels.
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;

    // Shows the frame drawn into the back buffer.
    void present();
    void hide();

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool keepsFrameAfterSwap_ = false;
};

}  // namespace engine
