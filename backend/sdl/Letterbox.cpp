/*
 * Fits a view into a target of another shape, and maps target points back through that same box.
 */
#include "backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect letterbox(Size view, Size target) {
    if (view.width <= 0 || view.height <= 0 || target.width <= 0 || target.height <= 0)
        return {{0, 0}, target};
    // The tighter axis decides: 480 by 320 in 1000 by 600 takes 1.875, giving 900 by 600 at x 50.
    const float scale = std::min(target.width / view.width, target.height / view.height);
    const float w = std::round(view.width * scale), h = std::round(view.height * scale);
    return {{std::floor((target.width - w) / 2), std::floor((target.height - h) / 2)}, {w, h}};
}

Vec2 letterboxedPoint(Size view, Size target, Vec2 fromTopLeft) {
    const Rect box = letterbox(view, target);
    if (box.size.width <= 0 || box.size.height <= 0) return {};
    // Points over the bars map outside the view; nothing is clamped.
    return {(fromTopLeft.x - box.minX()) * view.width / box.size.width,
            (target.height - fromTopLeft.y - box.minY()) * view.height / box.size.height};
}

}  // namespace engine
