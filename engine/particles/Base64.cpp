/*
 * Decodes base64 by shifting each symbol's six bits into an accumulator and emitting three bytes
 * at every fourth symbol; what is left at the end gives one or two more bytes.
 */
#include "engine/particles/Base64.h"

#include <cstdint>

namespace engine {
namespace {

int symbolValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text) {
    std::vector<unsigned char> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int count = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int value = symbolValue(c);
        if (value < 0 || padding) return std::nullopt;  // data after padding is not base64
        // "TWFu" has the values 19, 22, 5 and 46, which make 0x4D616E, the bytes of "Man".
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            out.push_back(static_cast<unsigned char>(bits >> 16));
            out.push_back(static_cast<unsigned char>(bits >> 8));
            out.push_back(static_cast<unsigned char>(bits));
            bits = 0;
            count = 0;
        }
    }
    // One symbol carries six bits, too few for a byte.
    if (count == 1) return std::nullopt;
    // Two symbols hold 12 bits, of which the low 4 are filler: "TQ" gives 1232, and 1232 >> 4 is
    // 77, "M".
    if (count == 2) out.push_back(static_cast<unsigned char>(bits >> 4));
    // Three symbols hold 18 bits: two bytes and 2 bits of filler.
    if (count == 3) {
        out.push_back(static_cast<unsigned char>(bits >> 10));
        out.push_back(static_cast<unsigned char>(bits >> 2));
    }
    return out;
}

}  // namespace engine
