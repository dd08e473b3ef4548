/*
 * Makes a WebGL context on the page's canvas element and keeps the element's drawing buffer
 * matched to its size on the page. The open step creates the context, makes it current and does
 * the first fit, so the caller gets an object whose pixel sizes are already set. Later fits
 * compare against the sizes kept from the last one and touch the element only on a change.
 */
#include "platform/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace yomika::web {
namespace {

constexpr const char* kCanvas = "#canvas";
// Beyond this the drawing buffer gains nothing a phone's eye sees, and costs fill.
constexpr double kLargestPixelRatio = 2.0;

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::open() {
    // The init call fills in the defaults, so it has to come before the fields set below.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = true;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    attributes.preserveDrawingBuffer = true;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.enableExtensionsByDefault = true;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        YK_LOG_ERROR("the browser gives no WebGL context (%d)", static_cast<int>(context));
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        YK_LOG_ERROR("the WebGL context cannot be made current");
        emscripten_webgl_destroy_context(context);
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. Once context_ is set, the
    // destructor owns the context.
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->context_ = context;
    canvas->fitDrawingBuffer();
    return canvas;
}

WebCanvas::~WebCanvas() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

engine::Size WebCanvas::cssSize() const {
    double width = 0, height = 0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool WebCanvas::fitDrawingBuffer() {
    const engine::Size css = cssSize();
    // A 360 by 640 canvas at ratio 3 is clamped to 2 and gets a 720 by 1280 buffer; a ratio of 0.5
    // counts as 1. The floor of one pixel below covers a canvas with no size on the page.
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kLargestPixelRatio);
    const int width = std::max(1, static_cast<int>(std::lround(css.width * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(css.height * ratio)));
    // Setting a canvas's size clears it even when the numbers are the same, so an unchanged size
    // must stop here. The stored sizes start at 0 and the computed ones are at least 1, so the
    // first call gets past this.
    if (width == pixelWidth_ && height == pixelHeight_) return false;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    pixelWidth_ = width;
    pixelHeight_ = height;
    return true;
}

}  // namespace yomika::web
