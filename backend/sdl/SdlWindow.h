#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"

struct SDL_Window;

namespace engine {

// A rectangle of the desktop in screen pixels, origin top left, as SDL gives window positions
// and display bounds.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const ScreenArea&) const = default;
};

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
    // Where the window's top left goes on the desktop; none: centred on the first display.
    std::optional<int> x;
    std::optional<int> y;
    // A PNG for the window's icon (what a dock or a task bar shows); none when empty.
    std::filesystem::path icon;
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

    // The desktop's placement and fullscreen state, for the desktop game's window rules.
    // Each display's area left to windows (without panels and docks), starting SDL's video if
    // needed; empty without a display.
    [[nodiscard]] static std::vector<ScreenArea> usableDisplayAreas();
    // The window's place and size in points, without its frame.
    [[nodiscard]] ScreenArea placement() const;
    // Resizes the window (its inside) and moves it: under X the window manager takes the
    // position as its frame's corner.
    void place(const ScreenArea& area);
    // How far the window manager's frame reaches beyond each side of the window, once the
    // window is shown; none where it does not say (or draws none).
    struct Frame {
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
    };
    [[nodiscard]] std::optional<Frame> frame() const;
    [[nodiscard]] bool isFullscreen() const;
    // Desktop fullscreen (the display's own mode, no mode switch) or back to the window.
    void setFullscreen(bool fullscreen);

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool keepsFrameAfterSwap_ = false;
};

}  // namespace engine
