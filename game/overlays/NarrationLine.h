#pragma once

#include <string_view>

#include "engine/nodes/Node.h"

namespace yomika::narration {

// How a story layer sets its lines: the font, the text size before window scaling, and the
// base height (a window fraction) from which the lines step down.
struct Style {
    const char* font;
    float size;
    float baseHeight;
};

// One line: its left edge (a window fraction), how many line sizes it sits below the base,
// the wait before it starts typing, and its tag.
struct Line {
    std::string_view text;
    float x;
    float step;
    float delay;
    int tag;
};

inline constexpr int lineZ = 4;

// Adds an empty label for the line, anchored at its bottom-left corner at
// (x·W, baseHeight·H − step·s), which after the line's delay types the text out through the
// narration reveal (one character every 0.1 s). A missing font leaves the line out.
void addLine(engine::Node& layer, const Style& style, const Line& line);

}  // namespace yomika::narration
