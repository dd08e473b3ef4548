#include "engine/store/RowChecksum.h"

namespace engine {
namespace {

constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

void mix(std::uint64_t& hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kPrime;
    }
}

// Each part goes in with its length first, so that no two lists of parts hash alike by
// shifting bytes from one part to the next.
void mixPart(std::uint64_t& hash, std::string_view bytes) {
    char length[8];
    mix(hash, integerBytes(static_cast<std::int64_t>(bytes.size()), length));
    mix(hash, bytes);
}

}  // namespace

std::string_view integerBytes(std::int64_t value, char (&buffer)[8]) {
    const auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        buffer[i] = static_cast<char>((bits >> (8 * i)) & 0xff);
    return {buffer, 8};
}

std::int64_t rowChecksum(std::uint32_t storeId, std::string_view key, std::string_view type,
                         char kind, std::string_view valueBytes) {
    std::uint64_t hash = kOffsetBasis;
    char id[8];
    mix(hash, integerBytes(storeId, id));
    mixPart(hash, key);
    mixPart(hash, type);
    mix(hash, std::string_view(&kind, 1));
    mixPart(hash, valueBytes);
    return static_cast<std::int64_t>(hash);
}

}  // namespace engine
