/*
 * Zeroes raw memory or a string's buffer, and grows a string without leaving its old bytes behind.
 */
#include "engine/store/SecureWipe.h"

#include <algorithm>
#include <cstring>

namespace engine {

void secureWipe(void* data, std::size_t size) {
    if (!data || size == 0) return;
#if defined(__GLIBC__)
    ::explicit_bzero(data, size);
#else
    // Writes through a volatile pointer are observable behaviour: none of them is dropped.
    volatile unsigned char* bytes = static_cast<volatile unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = 0;
#endif
}

void secureWipe(std::string& text) {
    // Resizing up to the capacity does not reallocate, so the wipe reaches all of the same buffer.
    text.resize(text.capacity());
    secureWipe(text.data(), text.size());
    text.clear();
}

void appendWiping(std::string& to, std::string_view more) {
    if (to.size() + more.size() > to.capacity()) {
        std::string grown;
        // With capacity 30, size 28 and 10 more bytes, this reserves 60.
        grown.reserve(std::max(to.capacity() * 2, to.size() + more.size()));
        grown.append(to);
        secureWipe(to);
        to.swap(grown);
    }
    to.append(more);
}

}  // namespace engine
