#pragma once

#include "engine/math/Geometry.h"

namespace engine {

// Where the game's view sits in a window (or framebuffer) of another shape: as large as fits
// with the view's own proportions, centred, the rest left black. In the target's units,
// origin bottom left; whole units, as a GL viewport needs.
[[nodiscard]] Rect letterbox(Size view, Size target);

// A point of the target given from its top left (a mouse or a finger), in the view's points
// with their origin at the bottom left; the origin when the view has no place in the target.
[[nodiscard]] Vec2 letterboxedPoint(Size view, Size target, Vec2 fromTopLeft);

}  // namespace engine
