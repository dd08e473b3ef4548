#pragma once

#include "engine/math/Geometry.h"

namespace engine {

// The game places everything in fractions of the window (origin bottom left) and sizes text
// against a 480-wide reference; these read the running director's window each time.
[[nodiscard]] Size windowSize();
[[nodiscard]] Vec2 windowPoint(float fractionX, float fractionY);
[[nodiscard]] float fontSizeFor(float size);

}  // namespace engine
