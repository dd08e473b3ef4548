#pragma once

#include <memory>

#include "engine/math/Geometry.h"

namespace yomika::web {

// The page's canvas (#canvas) with a WebGL 1 context (the GLES 2 API the renderer speaks),
// current for as long as this lives. Its drawing buffer is preserved between frames, so a
// frame that redraws only what changed leaves the rest of the last frame on screen, and a
// still screen draws nothing. The page sizes the canvas on screen; its drawing buffer follows
// that size at the screen's pixel ratio.
class WebCanvas {
public:
    // Null, with one log line, when the browser gives no WebGL context.
    static std::unique_ptr<WebCanvas> open();
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // The canvas's size on the page in CSS pixels, as touches and the mouse are given.
    [[nodiscard]] engine::Size cssSize() const;
    // Sets the drawing buffer to the size on the page times the pixel ratio; true when it
    // changed.
    bool fitDrawingBuffer();
    [[nodiscard]] int pixelWidth() const { return pixelWidth_; }
    [[nodiscard]] int pixelHeight() const { return pixelHeight_; }

private:
    WebCanvas() = default;

    int context_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
};

}  // namespace yomika::web
