#pragma once

#include <cstddef>
#include <vector>

#include "backend/sdl/DrawList.h"

namespace engine {

// The pixels that may differ between two frames, as a few rectangles to redraw.
//
// Items of the new frame are matched to equal-looking items of the old one, in order. An
// item's box is damaged when it has no match (it appeared, or changed its look: the old one
// then has no match either), or when its match comes before that of an item drawn earlier
// (the order of the two changed). Every pixel outside the damage is then covered by the
// same items in the same order in both frames, so it keeps its colour.
class FrameDamage {
public:
    // At most this many rectangles come out; more are merged where that adds least area.
    static constexpr std::size_t kMaxRects = 6;
    // Damage is gathered on a grid of tiles this many pixels square.
    static constexpr int kTile = 16;

    // The rectangles of `frame` (within `limit`) that must be drawn again for `before` to
    // become `now`; none when the two look alike.
    // They stay valid until the next compare.
    const std::vector<PixelBox>& compare(const DrawList& before, const DrawList& now,
                                         const PixelBox& limit);

private:
    void mark(const PixelBox& box);
    void rectsOfTiles(const PixelBox& limit);

    struct Entry {
        std::uint64_t hash;
        std::size_t index;
    };
    std::vector<Entry> sorted_;
    std::vector<bool> used_;
    std::vector<std::uint8_t> tiles_;
    int columns_ = 0;
    int rows_ = 0;
    PixelBox limit_;
    bool any_ = false;
    // Reused from frame to frame.
    std::vector<PixelBox> rects_;
    std::vector<std::size_t> open_;      // rects that reached the row before
    std::vector<std::size_t> reaching_;  // those that reach this row
    std::vector<PixelBox> bands_;
};

}  // namespace engine
