#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "backend/sdl/QuadBatch.h"
#include "engine/math/Geometry.h"

namespace engine {

// A rectangle of framebuffer pixels, [x0, x1) × [y0, y1), origin bottom left as GL has it.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    [[nodiscard]] bool empty() const { return x1 <= x0 || y1 <= y0; }
    [[nodiscard]] long long area() const {
        return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0);
    }
    [[nodiscard]] bool intersects(const PixelBox& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    [[nodiscard]] bool inside(const PixelBox& o) const {
        return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1;
    }
    // The part within `o` (empty, not necessarily all zeros, when they do not meet).
    [[nodiscard]] PixelBox clippedTo(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    [[nodiscard]] PixelBox united(const PixelBox& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool operator==(const PixelBox&) const = default;
};

// How a quad meets the stencil. A shape sets `bit` to `value` where it is drawn, colour
// writes off, counting only pixels above `threshold` when that is below 1. Content is drawn
// where the stencil equals `reference` under `mask`; no mask, no test.
struct StencilMode {
    bool shape = false;
    std::uint32_t bit = 0;
    std::uint32_t value = 0;
    float threshold = 1;
    std::int32_t reference = 0;
    std::uint32_t mask = 0;

    bool operator==(const StencilMode&) const = default;
};

// One quad of a frame as it will be drawn: what to draw it with, where, and the pixels it
// may touch. A frame is the ordered list of them; two frames whose items covering a pixel
// are equal and in the same order give that pixel the same colour.
struct DrawItem {
    DrawState state;
    StencilMode stencil;
    QuadVertex corners[4];
    // The clipping node drawing (numbered within the frame) for shapes, -1 for content.
    int clip = -1;
    // Where the quad surely writes its own colour over whatever is beneath (texels of full
    // alpha at full opacity, blended over or not), in view points; none when empty.
    Rect opaqueArea;
    PixelBox box;
    PixelBox opaqueBox;  // those pixels, rounded inward
    std::uint64_t hash = 0;

    // Same state, stencil and corners (the box and the clip's number follow from those).
    [[nodiscard]] bool sameLook(const DrawItem& other) const;
};

using DrawList = std::vector<DrawItem>;

// Fills each item's boxes and hash: the view (in points) is shown at `viewport` (in pixels);
// boxes are rounded outward by a pixel and kept within the viewport, where GL clips.
void measureItems(DrawList& items, Size view, const Rect& viewport);

// The pixel box of the viewport itself, rounded outward.
PixelBox viewportBox(const Rect& viewport);

}  // namespace engine
