#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Length of the well-formed UTF-8 sequence that starts at `text[at]`, or 0 when it is
// malformed (stray continuation bytes, overlong forms, surrogates, beyond U+10FFFF).
[[nodiscard]] std::size_t utf8SequenceLength(std::string_view text, std::size_t at);
[[nodiscard]] bool isValidUtf8(std::string_view text);
void appendUtf8(std::string& out, std::uint32_t codePoint);

}  // namespace engine
