#pragma once

#include "engine/app/AppGate.h"
#include "engine/math/Geometry.h"

namespace engine {
class Application;
class Director;
class GlRenderer;
}  // namespace engine

namespace yomika::web {

class WebCanvas;

// The game's frames and the browser's events, in a web page. Frames come from the browser's
// animation frames (requestAnimationFrame, through emscripten's html5 calls): nothing runs
// while the tab is hidden, and nothing waits or spins between frames. A page on the wall clock steps each animation frame
// by the time since the last one; a scripted page (the harness) runs frames only when its
// script asks, so the loop leaves it alone.
//
// Everything goes to the application through an engine::AppGate, which holds the rules (one
// finger, nothing in the background, the longest step), shared with the page's script runner;
// this loop only translates the browser's events. Input on the canvas: the first finger of a
// touch is the finger, and other fingers are ignored until it lifts; the left mouse button is
// the finger too; Escape is the Back key. Touches keep the browser's own gestures and menus
// away (their default actions are prevented). Lifecycle: the tab going hidden is the trip to
// the background (the game saves, its music stops), visible again is the return; the page
// being left (pagehide) goes to the background too, so everything is saved.
//
// A still screen rests: after a second of frames that drew nothing, the frames come from a
// timer ten times a second instead of every animation frame (each step then covers its
// tenth of a second), until a frame draws again, or a touch, click or key arrives, which asks
// for the next animation frame at once. Waking a page sixty times a second costs a browser
// several times the game's own still frame.
class WebLoop {
public:
    WebLoop(WebCanvas& canvas, engine::GlRenderer* renderer, engine::Director& director,
            engine::Application& application, bool framesOnRequest);
    ~WebLoop();
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;

    // Starts the frames and listens to the page; returns at once.
    void start();
    [[nodiscard]] engine::AppGate& gate() { return gate_; }

    // One frame (from an animation frame or the resting timer), then the next one asked for.
    void tick();
    void pageHidden();
    void pageVisible();
    void pageLeft();

    void fingerDown(long id, double x, double y);
    void fingerMoved(long id, double x, double y);
    void fingerUp(long id, double x, double y);
    void fingerCancelled(long id);
    void mouse(int phase, int button, double x, double y);
    void backKey();

private:
    [[nodiscard]] engine::Vec2 toGame(double x, double y) const;
    void frame();
    // Asks for the next frame, unless one is asked for already or the game has ended.
    void schedule();
    void rest();
    void wake();

    WebCanvas& canvas_;
    engine::GlRenderer* renderer_;
    engine::Director& director_;
    engine::AppGate gate_;
    bool framesOnRequest_;
    // The touch identifier of the finger, or -1 while no finger is down.
    long finger_ = -1;
    bool mouseDown_ = false;
    int stillFrames_ = 0;
    bool resting_ = false;
    enum class Next { none, animationFrame, timer };
    Next next_ = Next::none;
    long timer_ = 0;
};

}  // namespace yomika::web
