#pragma once

#include <string_view>

#include "engine/math/Geometry.h"
#include "engine/nodes/Node.h"

namespace yomika::novel {

// The novel frame shared by the message and level-up overlays: a transparent backdrop, the
// dialogue box and its blinking arrow, and the lines of text typed into it.
inline constexpr int backdropTag = 2;
inline constexpr int frameTag = 3;
inline constexpr int arrowTag = 4;
inline constexpr int lineZ = 4;
// One line holds 19 three-byte characters.
inline constexpr std::size_t lineBytes = 57;

// Adds the backdrop, the frame and the arrow (blinking) to the layer; a missing picture is
// left out.
void addNovelFrame(engine::Node& layer);

// Types a text into the frame on new labels at z-order 4, each holding the text of its line
// (what it shows is the reveal so far). A text of one line starts at once;
// a longer one continues on a second and a third line, each starting a second after the one
// above it (the moment the line above has finished typing). What does not fit in three lines
// is not shown.
void typeLine(engine::Node& layer, std::string_view text);

// Whether a window point lies on the frame's bounding box (edges included).
[[nodiscard]] bool frameContains(const engine::Node& layer, engine::Vec2 windowPoint);

}  // namespace yomika::novel
