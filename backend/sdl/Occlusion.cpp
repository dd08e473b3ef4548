/*
 * Shortens a frame's list by the items that a later opaque one covers. One pass notes the last
 * item of each clip, the next walks from the end of the list backwards, taking covers and marking
 * what lies beneath, and the last closes the gaps in place, keeping the drawing order. The member
 * vectors carry no meaning between calls.
 */
#include "backend/sdl/Occlusion.h"

#include <algorithm>

namespace engine {
namespace {

// The pixels a cover surely writes, or an empty box when the item is no cover.
PixelBox coveredPixels(const DrawItem& item, const PixelBox& screen) {
    if (item.stencil.shape) return {};
    // Such an item shows only inside a clipping shape, so its whole box is not surely written.
    if ((item.stencil.reference & static_cast<std::int32_t>(item.stencil.mask)) != 0) return {};
    if (item.opaqueBox.area() * 4 < screen.area()) return {};
    return item.opaqueBox;
}

}  // namespace

void Occlusion::dropHiddenItems(DrawList& items, const PixelBox& screen) {
    hidden_.assign(items.size(), false);
    clipClosedAt_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int clip = items[i].clip;
        if (clip < 0) continue;
        if (static_cast<std::size_t>(clip) >= clipClosedAt_.size())
            clipClosedAt_.resize(static_cast<std::size_t>(clip) + 1, -1);
        // Later items overwrite earlier ones: with shapes at 3 and 7 this ends as 7, so the clip
        // is open for a cover at 5 and closed for one at 9.
        clipClosedAt_[static_cast<std::size_t>(clip)] = static_cast<int>(i);
    }

    constexpr int kMaxCovers = 8;
    int covers = 0;
    for (std::size_t k = items.size(); k-- > 0 && covers < kMaxCovers;) {
        // A hidden item will not be drawn, so it may not hide others.
        if (hidden_[k]) continue;
        const PixelBox covered = coveredPixels(items[k], screen);
        if (covered.empty()) continue;
        ++covers;
        // The holes: shapes before the cover, of clipping nodes still open at it, on the
        // bits it tests.
        holes_.clear();
        for (std::size_t j = 0; j < k; ++j) {
            const DrawItem& shape = items[j];
            if (!shape.stencil.shape || (shape.stencil.bit & items[k].stencil.mask) == 0) continue;
            if (clipClosedAt_[static_cast<std::size_t>(shape.clip)] > static_cast<int>(k))
                holes_.push_back(shape.box);
        }
        for (std::size_t j = 0; j < k; ++j) {
            const DrawItem& item = items[j];
            if (hidden_[j] || !item.box.inside(covered)) continue;
            // The clip is still open at the cover, so its stencil bits may still be tested.
            if (item.stencil.shape &&
                clipClosedAt_[static_cast<std::size_t>(item.clip)] > static_cast<int>(k))
                continue;
            const bool inHole =
                std::any_of(holes_.begin(), holes_.end(),
                            [&](const PixelBox& hole) { return item.box.intersects(hole); });
            if (!inHole) hidden_[j] = true;
        }
    }
    if (covers == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!hidden_[i]) items[kept++] = items[i];
    }
    items.resize(kept);
}

}  // namespace engine
