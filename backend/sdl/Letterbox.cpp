#include "backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect letterbox(Size view, Size target) {
    if (view.width <= 0 || view.height <= 0 || target.width <= 0 || target.height <= 0)
        return {{0, 0}, target};
    const float scale = std::min(target.width / view.width, target.height / view.height);
    const float w = std::round(view.width * scale), h = std::round(view.height * scale);
    return {{std::floor((target.width - w) / 2), std::floor((target.height - h) / 2)}, {w, h}};
}

}  // namespace engine
