/*
 * Picks a way of showing frames once, at construction, then applies it after each frame. The same
 * choice tells the renderer, through drawing(), where to keep its picture, so the two must be used
 * together.
 */
#include "platform/desktop/WindowPresenter.h"

#include "backend/sdl/GlxSubBuffer.h"
#include "backend/sdl/SdlWindow.h"

namespace yomika::desktop {

WindowPresenter::WindowPresenter(engine::SdlWindow& window)
    : window_(window), subBuffer_(engine::GlxSubBuffer::find(window.sdlWindow())) {
    // Copying rectangles is preferred, then a kept swap, then the canvas. subBuffer_ is non-null
    // exactly when the method is rectangles, which lets present() use it unchecked past its early
    // return.
    method_ = subBuffer_                     ? Method::rectangles
              : window.keepsFrameAfterSwap() ? Method::swapKept
                                             : Method::swapCanvas;
}

WindowPresenter::~WindowPresenter() = default;

const char* WindowPresenter::name() const {
    switch (method_) {
        case Method::rectangles:
            return "changed rectangles (GLX_MESA_copy_sub_buffer)";
        case Method::swapKept:
            return "whole swap of a kept frame (EGL preserved swap)";
        case Method::swapCanvas:
            return "whole swap of the renderer's canvas";
    }
    return "?";
}

engine::GlRenderer::Presentation WindowPresenter::drawing() const {
    return method_ == Method::swapCanvas ? engine::GlRenderer::Presentation::canvas
                                         : engine::GlRenderer::Presentation::kept;
}

void WindowPresenter::present(engine::GlRenderer& renderer) {
    // A still frame was not drawn again; the window still shows it.
    if (!renderer.lastFrameRedrawn()) return;
    if (method_ != Method::rectangles) {
        window_.present();
        return;
    }
    // A resize the program has not heard of yet (the window manager's own) counts as one.
    const engine::GlxSubBuffer::Size now = subBuffer_->windowSize();
    if (now != swappedSize_) resized();
    // After a resize the counter goes 2, 1, 0: two redrawn frames are swapped whole, and the third
    // is the first to be copied by rectangles.
    if (swapsLeft_ > 0) {
        --swapsLeft_;
        window_.present();
        swappedSize_ = now;
        // Asked for after the second swap too, so the first copied frame does not rely on what
        // that swap left behind.
        renderer.invalidate();
        return;
    }
    for (const engine::PixelBox& box : renderer.lastFrameChanges())
        subBuffer_->show(box);
}

void WindowPresenter::resized() {
    if (method_ == Method::rectangles) swapsLeft_ = kSwapsAfterResize;
}

}  // namespace yomika::desktop
