#pragma once

namespace engine {

// Has the C library map every large block (a decoded picture, a surface being converted) on
// its own and give it back to the system when freed. By default glibc raises that limit to the
// size of the largest block freed so far, and after the first full-screen picture is freed the
// next ones come from the heap, whose freed middle is never returned: the process's resident
// memory keeps the high mark of every scene it has shown. Elsewhere it does nothing.
void returnLargeBlocksWhenFreed();

}  // namespace engine
