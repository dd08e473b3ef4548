#pragma once

#include <span>
#include <string_view>

#include "engine/math/Geometry.h"
#include "engine/nodes/Node.h"

namespace yomika::narration {

// The story's narration lines, shared by the opening and the endings: each line is a label
// anchored at its bottom-left corner at (x·W, baseHeight·H − step·s), s the narration font size,
// that waits its delay and then types its text one character every 0.1 s. The label holds its
// line's text, so the tree tells which line is up; it shows nothing before the reveal begins.
inline constexpr int lineZ = 4;

struct Style {
    const char* font;
    float baseHeight;
    engine::Color3B color{255, 255, 255};
};

struct Line {
    int tag;
    float x;
    int step;
    float delay;  // seconds before the reveal starts
    std::string_view text;
};

// The narration font size for this window (20 at the design width of 480).
[[nodiscard]] float fontSize();

// Adds one line to the layer at z-order 4; a font that cannot be opened leaves it out.
void addLine(engine::Node& layer, const Style& style, const Line& line);
void addLines(engine::Node& layer, const Style& style, std::span<const Line> lines);

// Removes every child whose tag lies in [firstTag, lastTag].
void removeLines(engine::Node& layer, int firstTag, int lastTag);

}  // namespace yomika::narration
