/*
 * Filters a driver's touches, key presses, lifecycle changes and frames before they reach the
 * director or the application. The flags background_ and fingerDown_ decide what passes; stepAt
 * turns clock readings into lengths and hands them to step, which also drives the save retries.
 */
#include "engine/app/AppGate.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

AppGate::AppGate(Director& director, Application& application)
    : director_(director), application_(application) {}

void AppGate::touchDown(Vec2 at) {
    if (background_ || fingerDown_) return;
    fingerDown_ = true;
    director_.touchDispatcher().touchBegan(at);
}

void AppGate::touchMove(Vec2 at) {
    if (background_ || !fingerDown_) return;
    director_.touchDispatcher().touchMoved(at);
}

void AppGate::touchUp(Vec2 at) {
    if (background_ || !fingerDown_) return;
    fingerDown_ = false;
    director_.touchDispatcher().touchEnded(at);
}

void AppGate::touchCancel() {
    // Needs no test of background_: enterBackground cancels the touch before setting it, and
    // touchDown accepts none afterwards.
    if (!fingerDown_) return;
    fingerDown_ = false;
    director_.touchDispatcher().touchCancelled();
}

void AppGate::backKey() {
    if (!background_) director_.backKeyPressed();
}

void AppGate::enterBackground() {
    if (background_) return;
    touchCancel();
    background_ = true;
    application_.applicationDidEnterBackground();
    saves_.now();
}

void AppGate::enterForeground() {
    if (!background_) return;
    background_ = false;
    restartClock_ = true;
    application_.applicationWillEnterForeground();
}

bool AppGate::step(double seconds) {
    if (background_) return false;
    const double frame = std::clamp(seconds, 0.0, kLongestStep);
    director_.step(frame);
    saves_.frame(frame);
    return true;
}

bool AppGate::stepAt(double now) {
    if (background_) return false;
    const double seconds = restartClock_ ? 0 : now - lastFrame_;
    restartClock_ = false;
    // Takes the full reading, not the clamped step, so time cut from a stall is dropped: after a
    // gap of 2 s this frame steps 0.1, and the next covers only its own time.
    lastFrame_ = now;
    return step(seconds);
}

}  // namespace engine
