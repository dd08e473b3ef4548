/*
 * Finds which pixels to redraw by pairing the items of two frames and putting the boxes of
 * unpaired or reordered ones onto a coarse tile grid. compare does the pairing through a
 * hash-sorted index of the old list, mark sets the tiles, and rectsOfTiles turns them into a few
 * rectangles. Both lists must already have been through measureItems, since their boxes and hashes
 * are read as they stand.
 */
#include "backend/sdl/FrameDamage.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace engine {

void FrameDamage::mark(const PixelBox& box) {
    if (box.empty()) return;
    const int c0 = (box.x0 - limit_.x0) / kTile;
    // x1 is exclusive, so the last touched pixel is x1 - 1: with limit_.x0 at 0, a box from 10 to
    // 33 marks columns 0 to 2, and one from 0 to 16 marks column 0 alone.
    const int c1 = (box.x1 - 1 - limit_.x0) / kTile;
    const int r0 = (box.y0 - limit_.y0) / kTile;
    const int r1 = (box.y1 - 1 - limit_.y0) / kTile;
    for (int r = std::max(r0, 0); r <= std::min(r1, rows_ - 1); ++r) {
        std::uint8_t* row = tiles_.data() + static_cast<std::size_t>(r) * columns_;
        for (int c = std::max(c0, 0); c <= std::min(c1, columns_ - 1); ++c)
            row[c] = 1;
    }
    any_ = true;
}

const std::vector<PixelBox>& FrameDamage::compare(const DrawList& before, const DrawList& now,
                                                  const PixelBox& limit) {
    limit_ = limit;
    any_ = false;
    rects_.clear();
    if (limit.empty()) return rects_;
    // Rounded up so that a partial tile at the edge counts: 100 pixels take 7 columns.
    columns_ = (limit.x1 - limit.x0 + kTile - 1) / kTile;
    rows_ = (limit.y1 - limit.y0 + kTile - 1) / kTile;
    tiles_.assign(static_cast<std::size_t>(columns_) * rows_, 0);

    sorted_.clear();
    sorted_.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        sorted_.push_back({before[i].hash, i});
    // Ties go by index, so identical quads are paired first with first and their repetition does
    // not look like a change of order.
    std::sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) {
        return a.hash != b.hash ? a.hash < b.hash : a.index < b.index;
    });
    used_.assign(before.size(), false);

    std::size_t latestMatch = 0;
    bool matchedAny = false;
    for (const DrawItem& item : now) {
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), item.hash,
                                   [](const Entry& e, std::uint64_t h) { return e.hash < h; });
        std::size_t match = std::numeric_limits<std::size_t>::max();
        for (; it != sorted_.end() && it->hash == item.hash; ++it) {
            // Hashes may collide, and an old item can stand for only one new item.
            if (!used_[it->index] && before[it->index].sameLook(item)) {
                match = it->index;
                break;
            }
        }
        if (match == std::numeric_limits<std::size_t>::max()) {
            mark(item.box);
            continue;
        }
        used_[match] = true;
        // latestMatch is the furthest old position reached and does not move back. Going from A B
        // C to C A B, C matches 2, then A at 0 and B at 1 both fall behind it and are marked.
        if (matchedAny && match < latestMatch) {
            mark(item.box);
        } else {
            latestMatch = match;
            matchedAny = true;
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        // What vanished or moved away must be repainted where it used to be.
        if (!used_[i]) mark(before[i].box);
    }
    if (any_) rectsOfTiles(limit);
    return rects_;
}

namespace {
constexpr std::size_t kMaxScattered = 48;
}  // namespace

void FrameDamage::rectsOfTiles(const PixelBox& limit) {
    // Runs of damaged tiles in each row; a run under one of the same columns in the row below
    // grows that rectangle.
    open_.clear();
    for (int r = 0; r < rows_; ++r) {
        reaching_.clear();
        const std::uint8_t* row = tiles_.data() + static_cast<std::size_t>(r) * columns_;
        for (int c = 0; c < columns_;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < columns_ && row[c])
                ++c;
            const PixelBox run{limit.x0 + start * kTile, limit.y0 + r * kTile,
                               std::min(limit.x0 + c * kTile, limit.x1),
                               std::min(limit.y0 + (r + 1) * kTile, limit.y1)};
            bool grown = false;
            // open_ holds only rectangles that end at the row above, so extending y1 leaves no
            // gap. The columns must agree exactly, or the rectangle would take in undamaged tiles.
            for (std::size_t k : open_) {
                if (rects_[k].x0 == run.x0 && rects_[k].x1 == run.x1) {
                    rects_[k].y1 = run.y1;
                    reaching_.push_back(k);
                    grown = true;
                    break;
                }
            }
            if (!grown) {
                reaching_.push_back(rects_.size());
                rects_.push_back(run);
            }
        }
        std::swap(open_, reaching_);
    }
    // Scattered damage (many small particles) is first gathered into bands of rows, so the
    // pairwise merging below stays cheap.
    if (rects_.size() > kMaxScattered) {
        std::sort(rects_.begin(), rects_.end(),
                  [](const PixelBox& a, const PixelBox& b) { return a.y0 < b.y0; });
        bands_.clear();
        for (const PixelBox& rect : rects_) {
            if (!bands_.empty() && rect.y0 < bands_.back().y1) {
                bands_.back() = bands_.back().united(rect);
            } else {
                bands_.push_back(rect);
            }
        }
        std::swap(rects_, bands_);
    }
    // Pairs whose union costs no more than drawing both stay merged; beyond the limit, the
    // pair whose union adds least is merged.
    for (;;) {
        std::size_t bestA = 0, bestB = 0;
        long long bestExtra = std::numeric_limits<long long>::max();
        for (std::size_t a = 0; a < rects_.size(); ++a) {
            for (std::size_t b = a + 1; b < rects_.size(); ++b) {
                // Two 16 × 16 tiles side by side give 512 - 256 - 256 = 0 and so merge;
                // overlapping pairs can go below zero.
                const long long extra =
                    rects_[a].united(rects_[b]).area() - rects_[a].area() - rects_[b].area();
                if (extra < bestExtra) {
                    bestExtra = extra;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        if (rects_.size() < 2 || (bestExtra > 0 && rects_.size() <= kMaxRects)) break;
        rects_[bestA] = rects_[bestA].united(rects_[bestB]);
        // bestB is the higher index of the two, so erasing it leaves bestA in place.
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
}

}  // namespace engine
