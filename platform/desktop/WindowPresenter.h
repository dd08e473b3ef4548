#pragma once

#include <memory>

#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/GlxSubBuffer.h"

namespace engine {
class SdlWindow;
}  // namespace engine

namespace yomika::desktop {

// How the window shows what the renderer drew, chosen once from what its context can do:
// - rectangles: the window shows a part of its back buffer alone and never swaps (GLX's copy
//   of a sub-buffer), so the back buffer keeps every frame: changes are drawn in place and
//   only the rectangles they changed are sent to the display;
// - swapKept: its surface keeps the frame after a swap (EGL's preserved swap): changes are
//   drawn in place and the whole frame is swapped;
// - swapCanvas: elsewhere, frames are drawn into the renderer's canvas, copied whole to the
//   back buffer and swapped.
class WindowPresenter {
public:
    enum class Method { rectangles, swapKept, swapCanvas };

    explicit WindowPresenter(engine::SdlWindow& window);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    [[nodiscard]] Method method() const { return method_; }
    [[nodiscard]] const char* name() const;
    // Where the renderer keeps its picture for this window.
    [[nodiscard]] engine::GlRenderer::Presentation drawing() const;

    // After a frame: shows what `renderer` changed, nothing when it drew nothing.
    void present(engine::GlRenderer& renderer);
    // The window changed size. Mesa's software GLX gives the back buffer the window's new
    // size only at the first drawing after a swap, and a copy of a rectangle that buffer does
    // not hold is refused by the X server (BadValue, which ends the program): so the next
    // frames shown are swapped whole, each drawn whole (after a swap the back buffer is not
    // promised to hold the frame), before copies of rectangles resume. The X window's size is
    // also asked before each copy, since the window manager may resize it (fitting its frame,
    // going fullscreen) before the program hears of it.
    void resized();

private:
    engine::SdlWindow& window_;
    static constexpr int kSwapsAfterResize = 2;

    std::unique_ptr<engine::GlxSubBuffer> subBuffer_;
    Method method_;
    int swapsLeft_ = 0;
    // The window's size at the last swap, which gave the back buffer its size; none yet, so
    // the first frame is swapped.
    engine::GlxSubBuffer::Size swappedSize_;
};

}  // namespace yomika::desktop
