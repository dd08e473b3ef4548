#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Standard base64 (RFC 4648, "+/" alphabet). Whitespace anywhere is skipped, padding is
// optional; any other character outside the alphabet, or a stray single trailing symbol,
// makes the text invalid.
[[nodiscard]] std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text);

}  // namespace engine
