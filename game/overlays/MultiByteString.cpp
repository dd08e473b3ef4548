/*
 * Counts characters by stepping from lead byte to lead byte, and substitutes substrings directly
 * in the caller's own string.
 */
#include "game/overlays/MultiByteString.h"

#include <cstring>

namespace yomika {

std::int32_t getMultiByteStringLength(const char* text) {
    if (!text) return 0;
    const std::size_t length = std::strlen(text);
    std::int32_t count = 0;
    for (std::size_t at = 0; at < length;) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const bool threeBytes = (lead >= 0xE0 && lead <= 0xFC) || (lead >= 0x81 && lead <= 0x9F);
        // For "aあ", four bytes, the steps are 1 and 3 and the count is 2; a three-byte character
        // cut short still counts once.
        at += threeBytes ? 3 : 1;
        ++count;
    }
    return count;
}

std::string replace(std::string& str, const std::string& from, const std::string& to) {
    if (from.empty()) return str;
    for (std::size_t at = str.find(from); at != std::string::npos;
         at = str.find(from, at + to.size())) {
        str.replace(at, from.size(), to);
    }
    return str;
}

}  // namespace yomika
