#pragma once

#include <functional>

#include "engine/math/Geometry.h"

namespace engine {

// One touch at a time. Locations are window points, origin bottom left.
struct Touch {
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

// A node's single-touch handler. `began` returns true to claim the touch; a claimed touch's
// moves and end go to the claimer. With `swallows`, a claim hides the touch from handlers
// served after this one. Lower priority is served first; at equal priority the handler
// registered later is served first. Modal screens use kModalPriority.
struct TouchListener {
    static constexpr int kModalPriority = -128;

    int priority = 0;
    bool swallows = true;
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
};

}  // namespace engine
