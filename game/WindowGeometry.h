#pragma once

#include "engine/math/Geometry.h"

namespace yomika {

// The game places everything in fractions of the window (origin bottom left) and sizes text
// against a 480-wide reference; these read the running director's window each time (a window
// of 640 × 960 when there is no director).
[[nodiscard]] engine::Size windowSize();
[[nodiscard]] engine::Vec2 windowPoint(float fractionX, float fractionY);
[[nodiscard]] float fontSizeFor(float size);

}  // namespace yomika
