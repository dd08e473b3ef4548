#pragma once

#include <vector>

#include "backend/sdl/DrawList.h"

namespace engine {

// Leaves out of a frame the items that a later opaque picture hides entirely, so that they
// cost neither drawing nor a change check.
//
// A cover is a content item whose opaque box (texels of full alpha at full opacity, upright)
// is at least a quarter of `screen`, drawn with no stencil test or only inverted clipping
// levels: then it writes every pixel of that box except the holes, the shapes of the
// clipping levels it is drawn at. An earlier item lying inside
// the rectangle and off every hole is hidden. A stencil shape is hidden with its clipping
// node's content once that node is finished before the cover: set and cleared, it leaves no
// trace in the stencil the cover sees.
class Occlusion {
public:
    void dropHiddenItems(DrawList& items, const PixelBox& screen);

private:
    // Reused from frame to frame.
    std::vector<bool> hidden_;
    std::vector<PixelBox> holes_;
    std::vector<int> clipClosedAt_;  // by clip number: the item index of its last shape
};

}  // namespace engine
