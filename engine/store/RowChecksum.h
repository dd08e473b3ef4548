#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The check value saved with each row of the settings table: a 64-bit FNV-1a hash of the
// store's id, the key, the type name, the kind of the stored value ('i' integer, 't' text,
// 'b' blob, 'r' real) and its bytes (an integer as its 8 little-endian bytes). The id ties a
// row to the store that wrote it, so rows laid over the file from another store's journal do
// not pass.
std::int64_t rowChecksum(std::uint32_t storeId, std::string_view key, std::string_view type,
                         char kind, std::string_view valueBytes);

// The 8 little-endian bytes `rowChecksum` takes for an integer.
std::string_view integerBytes(std::int64_t value, char (&buffer)[8]);

}  // namespace engine
