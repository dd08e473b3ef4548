#include "engine/app/LargeBlocks.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    // Pictures of 256 x 256 pixels and more are mapped on their own; glyphs, nodes and the
    // like stay on the heap. Setting the limit also stops glibc from moving it.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace engine
