#pragma once

#include "engine/math/Geometry.h"
#include "engine/store/SaveRetry.h"

namespace engine {

class Application;
class Director;

// The one way a driver (the desktop loop, the Android entry, the script harness) hands the
// running application its input, its lifecycle and its frames. Drivers only translate what
// they receive; the rules live here, the same for all of them:
//
// - One finger. A touch that begins while another is down is ignored, and so are moves, ends
//   and cancels with no touch down.
// - In the background touches and the Back key are dropped and no frame runs. Going there
//   first cancels the touch in progress (whoever claimed it hears touchCancelled), then tells
//   the application. Going to the background or the foreground again, when already there,
//   reaches the application no second time.
// - A frame steps by at most kLongestStep, so that a stall (a dialog, a debugger, a slow disk,
//   a busy host) does not become one giant step. A frame timed by the driver's own clock
//   covers no time when it is the first since the gate was made, since the return from the
//   background or since restartFrameClock(): the time away is not game time.
// - Saves the disk refused are retried about once a second of frames and on going to the
//   background (after the application has stored what it stores there).
class AppGate {
public:
    static constexpr double kLongestStep = 0.1;

    AppGate(Director& director, Application& application);
    AppGate(const AppGate&) = delete;
    AppGate& operator=(const AppGate&) = delete;

    // Points in the director's window points, origin bottom left.
    void touchDown(Vec2 at);
    void touchMove(Vec2 at);
    void touchUp(Vec2 at);
    void touchCancel();
    void backKey();

    void enterBackground();
    void enterForeground();

    // One frame of `seconds` (negative counts as none). False, and nothing run, in the
    // background.
    bool step(double seconds);
    // One frame timed by the driver's clock: `now` in seconds on any steady clock.
    bool stepAt(double now);
    // The next timed frame covers no time (the driver was held up by something of its own,
    // such as a new drawing context).
    void restartFrameClock() { restartClock_ = true; }

    [[nodiscard]] bool inBackground() const { return background_; }
    [[nodiscard]] bool fingerDown() const { return fingerDown_; }

private:
    Director& director_;
    Application& application_;
    bool background_ = false;
    bool fingerDown_ = false;
    bool restartClock_ = true;
    double lastFrame_ = 0;
    SaveRetry saves_;
};

}  // namespace engine
