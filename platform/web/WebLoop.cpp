/*
 * Drives the game's frames from browser callbacks and turns touch, mouse, key and visibility
 * events into calls on the gate. Each tick runs one frame and then asks for the next, so at most
 * one request is pending, tracked by next_. A count of frames that drew nothing switches the
 * source from animation frames to a slow timer, and input or a drawn frame switches it back. Touch
 * and mouse share one pointer: whichever presses first holds it until it is released or the page
 * is hidden.
 */
#include "platform/web/WebLoop.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cstring>

#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/Letterbox.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "platform/web/WebCanvas.h"

namespace yomika::web {
namespace {

constexpr const char* kCanvas = "#canvas";
// A second of frames that drew nothing is a still screen; it then steps every 100 ms.
constexpr int kFramesBeforeRest = 60;
constexpr int kRestingFrameMs = 100;
enum MousePhase { kMouseDown, kMouseMove, kMouseUp };

// The loop that page_left reports to, since that call comes from the page's script without a
// pointer of its own.
WebLoop* running = nullptr;

// The pointers are byte addresses, while HEAPF64 is indexed in 8-byte doubles, hence the shift by
// 3: address 1024 is element 128.
EM_JS(void, canvasOrigin, (double* left, double* top), {
    const box = document.getElementById('canvas').getBoundingClientRect();
    HEAPF64[left >> 3] = box.left;
    HEAPF64[top >> 3] = box.top;
});

// A request fires once, so returning false loses nothing: tick() makes the next request itself.
EM_BOOL onAnimationFrame(double, void* loop) {
    static_cast<WebLoop*>(loop)->tick();
    return EM_FALSE;
}

void onTimer(void* loop) {
    static_cast<WebLoop*>(loop)->tick();
}

// Each touch that changed; the loop keeps to the finger.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto* loop = static_cast<WebLoop*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event also lists fingers that did not change; without this check, one finger's press
        // would be reported again for those already down.
        if (!touch.isChanged) continue;
        const double x = touch.targetX, y = touch.targetY;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                loop->fingerDown(touch.identifier, x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                loop->fingerMoved(touch.identifier, x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                loop->fingerUp(touch.identifier, x, y);
                break;
            default:
                // Only touchcancel gets here, the one other type registered with this handler.
                loop->fingerCancelled(touch.identifier);
                break;
        }
    }
    // Prevented: no scrolling, zooming, long-press menu or mouse events made from touches.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto* loop = static_cast<WebLoop*>(data);
    const int phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? kMouseDown
                      : type == EMSCRIPTEN_EVENT_MOUSEUP ? kMouseUp
                                                         : kMouseMove;
    // Moves and releases are heard on the whole page: their place is taken from the canvas.
    double left = 0, top = 0;
    canvasOrigin(&left, &top);
    // clientX counts from the viewport's edge. With the canvas 100 pixels in, a clientX of 250 is
    // 150 on the canvas; a drag outside can give negative values.
    loop->mouse(phase, event->button, event->clientX - left, event->clientY - top);
    // Only the press, heard on the canvas, is consumed. Moves and releases are heard on the whole
    // document and stay available to the rest of the page.
    return phase == kMouseDown ? EM_TRUE : EM_FALSE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void* data) {
    // A held key repeats its keydown, so repeats are dropped and one press gives one Back.
    if (event->repeat || std::strcmp(event->key, "Escape") != 0) return EM_FALSE;
    static_cast<WebLoop*>(data)->backKey();
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    auto* loop = static_cast<WebLoop*>(data);
    if (event->hidden)
        loop->pageHidden();
    else
        loop->pageVisible();
    return EM_FALSE;
}

}  // namespace

// pagehide has no emscripten callback of its own: the page's script calls this.
extern "C" EMSCRIPTEN_KEEPALIVE void yomika_web_page_left() {
    // Null before start() and after the loop is destroyed, when there is nothing to tell.
    if (running) running->pageLeft();
}

WebLoop::WebLoop(WebCanvas& canvas, engine::GlRenderer* renderer, engine::Director& director,
                 engine::Application& application, bool framesOnRequest)
    : canvas_(canvas),
      renderer_(renderer),
      director_(director),
      gate_(director, application),
      framesOnRequest_(framesOnRequest) {}

WebLoop::~WebLoop() {
    if (running == this) running = nullptr;
}

void WebLoop::start() {
    running = this;
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    // Moves and the release are heard on the whole page, so a drag that leaves the canvas
    // still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    // A page opened in a background tab gets no visibility event for the state it is already in,
    // so that state is asked for once here.
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
        visibility.hidden)
        pageHidden();
    // A scripted page runs its frames from the script; the loop only keeps the canvas's
    // size, as a resting one does.
    resting_ = framesOnRequest_;
    schedule();
}

void WebLoop::tick() {
    // Cleared before the frame runs. The request has already fired, so a wake() inside frame()
    // must not try to cancel it, and schedule() below would refuse to make a new one.
    next_ = Next::none;
    timer_ = 0;
    frame();
    schedule();
}

void WebLoop::schedule() {
    if (next_ != Next::none) return;
    // No further request is made after the end, so the chain of frames stops here.
    if (director_.hasEnded()) {
        YK_LOG_INFO("the game has ended");
        return;
    }
    if (resting_) {
        next_ = Next::timer;
        timer_ = emscripten_set_timeout(onTimer, kRestingFrameMs, this);
    } else {
        next_ = Next::animationFrame;
        emscripten_request_animation_frame(onAnimationFrame, this);
    }
}

void WebLoop::frame() {
    if (director_.hasEnded()) return;
    // The fit stands first in the condition so that the canvas is resized even without a renderer.
    if (canvas_.fitDrawingBuffer() && renderer_) {
        renderer_->setFramebufferSize(canvas_.pixelWidth(), canvas_.pixelHeight());
    }
    // A scripted page stops after the size check and never steps the game from here.
    if (framesOnRequest_) return;
    // The browser's clock is in milliseconds and the gate is given seconds. When no step was
    // taken, the frame counts neither as drawn nor as still.
    if (!gate_.stepAt(emscripten_get_now() / 1000.0)) return;
    const bool drew = renderer_ && renderer_->lastFrameRedrawn();
    if (drew)
        wake();
    else if (++stillFrames_ >= kFramesBeforeRest)
        rest();
}

// Only sets the flag; the schedule() at the end of the same tick reads it and picks the timer.
void WebLoop::rest() {
    resting_ = true;
}

// Safe to call at any time: it restarts the count, so a full 60 still frames must pass before the
// next rest, and does no more if the loop is awake or scripted.
void WebLoop::wake() {
    stillFrames_ = 0;
    if (!resting_ || framesOnRequest_) return;
    resting_ = false;
    // Between frames the timer is waiting: the next frame is the next animation frame instead.
    if (next_ == Next::timer) {
        // The waiting timer must be cancelled before another request is made, or two chains of
        // frames would run side by side. This also spares an input the rest of the 100 ms wait.
        emscripten_clear_timeout(timer_);
        next_ = Next::none;
        schedule();
    }
}

void WebLoop::pageHidden() {
    // The pointer is forgotten, so a release that arrives later matches nothing, and the next
    // press is accepted even if the old one's release was never delivered.
    finger_ = -1;
    mouseDown_ = false;
    gate_.enterBackground();
}

void WebLoop::pageVisible() {
    wake();
    gate_.enterForeground();
}

void WebLoop::pageLeft() {
    pageHidden();
}

// Event positions are in CSS pixels, so the CSS size is used and not the drawing buffer's. It is
// read at each call, so a resized page is mapped by its present size.
engine::Vec2 WebLoop::toGame(double x, double y) const {
    return engine::letterboxedPoint(director_.windowSize(), canvas_.cssSize(),
                                    {static_cast<float>(x), static_cast<float>(y)});
}

void WebLoop::fingerDown(long id, double x, double y) {
    wake();
    // A second finger turned away here stays ignored even after the first lifts, since only a new
    // touchstart can claim the pointer. With 0 down, then 1, then 0 up, moves of 1 still match
    // nothing.
    if (finger_ >= 0 || mouseDown_) return;
    finger_ = id;
    gate_.touchDown(toGame(x, y));
}

void WebLoop::fingerMoved(long id, double x, double y) {
    if (id == finger_) gate_.touchMove(toGame(x, y));
}

void WebLoop::fingerUp(long id, double x, double y) {
    if (id != finger_) return;
    finger_ = -1;
    gate_.touchUp(toGame(x, y));
}

void WebLoop::fingerCancelled(long id) {
    if (id != finger_) return;
    finger_ = -1;
    gate_.touchCancel();
}

void WebLoop::mouse(int phase, int button, double x, double y) {
    // Button 0 is the left one.
    if (phase == kMouseDown) {
        wake();
        // Any button wakes the loop above, but only the left one presses, and not while a finger
        // or an earlier press holds the pointer.
        if (button != 0 || finger_ >= 0 || mouseDown_) return;
        mouseDown_ = true;
        gate_.touchDown(toGame(x, y));
    } else if (phase == kMouseMove) {
        // Moves arrive from the whole page with or without a button held; only those of a drag are
        // passed on.
        if (mouseDown_) gate_.touchMove(toGame(x, y));
    } else if (button == 0 && mouseDown_) {
        mouseDown_ = false;
        gate_.touchUp(toGame(x, y));
    }
}

void WebLoop::backKey() {
    wake();
    gate_.backKey();
}

}  // namespace yomika::web
