#include "backend/sdl/Occlusion.h"

#include <vector>

namespace engine {
namespace {

// The pixels a cover surely writes, or an empty box when the item is no cover.
PixelBox coveredPixels(const DrawItem& item, const PixelBox& screen) {
    if (item.stencil.shape) return {};
    if ((item.stencil.reference & static_cast<std::int32_t>(item.stencil.mask)) != 0) return {};
    if (item.opaqueBox.area() * 4 < screen.area()) return {};
    return item.opaqueBox;
}

}  // namespace

void dropHiddenItems(DrawList& items, const PixelBox& screen) {
    std::vector<bool> hidden(items.size(), false);
    std::vector<PixelBox> holes;
    std::vector<int> clipClosedAt;  // by clip number: the item index of its last shape
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int clip = items[i].clip;
        if (clip < 0) continue;
        if (static_cast<std::size_t>(clip) >= clipClosedAt.size())
            clipClosedAt.resize(static_cast<std::size_t>(clip) + 1, -1);
        clipClosedAt[static_cast<std::size_t>(clip)] = static_cast<int>(i);
    }

    constexpr int kMaxCovers = 8;
    int covers = 0;
    for (std::size_t k = items.size(); k-- > 0 && covers < kMaxCovers;) {
        if (hidden[k]) continue;
        const PixelBox covered = coveredPixels(items[k], screen);
        if (covered.empty()) continue;
        ++covers;
        // The holes: shapes before the cover, of clipping nodes still open at it, on the
        // bits it tests.
        holes.clear();
        for (std::size_t j = 0; j < k; ++j) {
            const DrawItem& shape = items[j];
            if (!shape.stencil.shape || (shape.stencil.bit & items[k].stencil.mask) == 0) continue;
            if (clipClosedAt[static_cast<std::size_t>(shape.clip)] > static_cast<int>(k))
                holes.push_back(shape.box);
        }
        for (std::size_t j = 0; j < k; ++j) {
            const DrawItem& item = items[j];
            if (hidden[j] || !item.box.inside(covered)) continue;
            if (item.stencil.shape &&
                clipClosedAt[static_cast<std::size_t>(item.clip)] > static_cast<int>(k))
                continue;
            bool inHole = false;
            for (const PixelBox& hole : holes)
                inHole = inHole || item.box.intersects(hole);
            if (!inHole) hidden[j] = true;
        }
    }
    if (covers == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!hidden[i]) items[kept++] = items[i];
    }
    items.resize(kept);
}

}  // namespace engine
