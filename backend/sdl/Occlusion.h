#pragma once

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
void dropHiddenItems(DrawList& items, const PixelBox& screen);

}  // namespace engine
