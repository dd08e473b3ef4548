/*
 * Turns what reaches a running scene into plain values that a test can compare. The probe hangs
 * its handlers on a scene of its own, and each one appends to the shared record of touches, Back
 * presses, frame steps and lifecycle changes. The lifecycle marks take a longer way: the
 * broadcasting application posts an event by name, and the probe's subscription to that name notes
 * it. Engine services must exist before a probe is built.
 */
#include <cstdio>

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/scene/Director.h"
#include "tests/drivers/Driver.h"

namespace drivertest {
namespace {

// The names the game's application broadcasts.
constexpr const char* kBackgroundEvent = "backGrounding";
// Events are matched by this exact text, so the spelling has to stay as it is.
constexpr const char* kForegroundEvent = "forGraounding";

// With the 64 by 96 window a touch at (16, 48) gives " 0.25 0.50"; the leading space parts it from
// the word before.
std::string fractions(const engine::Touch& touch) {
    const engine::Size window = engine::Director::current()->windowSize();
    char text[32];
    std::snprintf(text, sizeof text, " %.2f %.2f", touch.location.x / window.width,
                  touch.location.y / window.height);
    return text;
}

}  // namespace

Probe::Probe() : scene_(engine::Scene::create()) {
    engine::TouchListener listener;
    listener.began = [this](const engine::Touch& t) {
        seen.touches.push_back("began" + fractions(t));
        // Claims the touch, so that its later moves and its end come to this listener too.
        return true;
    };
    listener.moved = [this](const engine::Touch& t) {
        seen.touches.push_back("moved" + fractions(t));
    };
    listener.ended = [this](const engine::Touch& t) {
        seen.touches.push_back("ended" + fractions(t));
    };
    listener.cancelled = [this](const engine::Touch&) { seen.touches.push_back("cancelled"); };
    scene_->setTouchListener(listener);
    scene_->setBackKeyHandler([this] { ++seen.backs; });
    scene_->scheduleUpdate([this](float dt) { seen.steps.push_back(dt); });
    engine::events().subscribe(this, kBackgroundEvent,
                               [this] { seen.lifecycle.push_back("background"); });
    engine::events().subscribe(this, kForegroundEvent,
                               [this] { seen.lifecycle.push_back("foreground"); });
}

Probe::~Probe() {
    // The event centre may already be gone when the probe is destroyed, and then there is nothing
    // to unsubscribe from.
    if (engine::services().events) engine::events().unsubscribeAll(this);
}

void BroadcastingApplication::applicationDidEnterBackground() {
    engine::events().post(kBackgroundEvent);
}

void BroadcastingApplication::applicationWillEnterForeground() {
    engine::events().post(kForegroundEvent);
}

}  // namespace drivertest
