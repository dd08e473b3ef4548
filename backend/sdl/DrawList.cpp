/*
 * Prepares the quads of a frame for comparison with another frame. measureItems turns each quad's
 * view coordinates into two pixel boxes, one rounded outward for what it may touch and one inward
 * for what it surely covers, then stores a hash of its look. The hash is only a quick filter:
 * different items can share one, so sameLook makes the exact comparison.
 */
#include "backend/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint64_t kHashStart = 14695981039346656037ull;  // FNV-1a

// Takes a whole 64-bit word per step where FNV-1a takes a byte, so results differ from the
// standard hash; they need only agree with each other.
std::uint64_t mixWord(std::uint64_t h, std::uint64_t word) {
    return (h ^ word) * 1099511628211ull;
}

std::uint64_t mixBytes(std::uint64_t h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
        std::uint64_t word;
        // memcpy reads the word without requiring the data to be aligned for it.
        std::memcpy(&word, bytes + i, sizeof word);
        h = mixWord(h, word);
    }
    for (; i < size; ++i)
        h = mixWord(h, bytes[i]);
    return h;
}

std::uint64_t floatBits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Covers the stencil and corners that sameLook compares, and leaves out clip, the boxes and
// opaqueArea: a quad whose clip number alone changed still hashes the same.
std::uint64_t hashOf(const DrawItem& item) {
    std::uint64_t h = kHashStart;
    const DrawState& s = item.state;
    for (std::uint64_t field :
         {std::uint64_t{s.program}, std::uint64_t{s.texture}, std::uint64_t{s.blendSource},
          std::uint64_t{s.blendDestination}, std::uint64_t{s.blend}, s.textureSerial}) {
        h = mixWord(h, field);
    }
    const StencilMode& m = item.stencil;
    for (std::uint64_t field :
         {std::uint64_t{m.shape}, std::uint64_t{m.bit}, std::uint64_t{m.value},
          floatBits(m.threshold), static_cast<std::uint64_t>(m.reference), std::uint64_t{m.mask}}) {
        h = mixWord(h, field);
    }
    static_assert(sizeof(QuadVertex) == 20, "vertices are compared as bytes: no padding");
    return mixBytes(h, item.corners, sizeof item.corners);
}

}  // namespace

bool DrawItem::sameLook(const DrawItem& other) const {
    return state == other.state && stencil == other.stencil &&
           std::memcmp(corners, other.corners, sizeof corners) == 0;
}

PixelBox viewportBox(const Rect& viewport) {
    return {static_cast<int>(std::floor(viewport.minX())),
            static_cast<int>(std::floor(viewport.minY())),
            static_cast<int>(std::ceil(viewport.maxX())),
            static_cast<int>(std::ceil(viewport.maxY()))};
}

void measureItems(DrawList& items, Size view, const Rect& viewport) {
    const PixelBox limit = viewportBox(viewport);
    // Pixels per point: a view 320 points wide shown 960 pixels wide gives 3, so x = 10 lands 30
    // pixels right of the viewport's left edge.
    const float sx = viewport.size.width / view.width;
    const float sy = viewport.size.height / view.height;
    for (DrawItem& item : items) {
        float x0 = item.corners[0].x, x1 = x0, y0 = item.corners[0].y, y1 = y0;
        for (const QuadVertex& v : item.corners) {
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
        // A pixel is touched when its centre is inside; a pixel more each side leaves room for
        // rounding in the rasteriser.
        // Far-off or broken positions are held to a range an int takes.
        const auto held = [](float p) { return std::isnan(p) ? 0.0f : std::clamp(p, -1e7f, 1e7f); };
        // For p = 30.2, lo gives 29 and hi gives 32.
        const auto lo = [&](float p) { return static_cast<int>(std::floor(held(p))) - 1; };
        const auto hi = [&](float p) { return static_cast<int>(std::ceil(held(p))) + 1; };
        PixelBox box = PixelBox{lo(viewport.minX() + x0 * sx), lo(viewport.minY() + y0 * sy),
                                hi(viewport.minX() + x1 * sx), hi(viewport.minY() + y1 * sy)}
                           .clippedTo(limit);
        // Clipping can leave inverted edges, so an empty result is stored as the one all-zero box.
        if (box.empty()) box = {};
        item.box = box;
        item.opaqueBox = {};
        const Rect& o = item.opaqueArea;
        if (o.size.width > 0 && o.size.height > 0) {
            // Pixels whose centres are inside, less one more each side for rounding.
            const auto in0 = [&](float p) { return static_cast<int>(std::ceil(held(p))) + 1; };
            const auto in1 = [&](float p) { return static_cast<int>(std::floor(held(p))) - 1; };
            const PixelBox inner =
                PixelBox{in0(viewport.minX() + o.minX() * sx), in0(viewport.minY() + o.minY() * sy),
                         in1(viewport.minX() + o.maxX() * sx), in1(viewport.minY() + o.maxY() * sy)}
                    .clippedTo(limit);
            // An area only two pixels wide has nothing left once shrunk, and opaqueBox then stays
            // empty.
            if (!inner.empty()) item.opaqueBox = inner;
        }
        item.hash = hashOf(item);
    }
}

}  // namespace engine
