#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One character of a UTF-8 text: its code point and where its bytes are.
struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t offset = 0;
    std::size_t length = 0;
};

// Splits a text into characters. Malformed bytes come out one by one as U+FFFD, so every byte
// belongs to exactly one character and no input makes the walk stop early.
[[nodiscard]] std::vector<Utf8Char> utf8Chars(std::string_view text);

// Length of the well-formed UTF-8 sequence that starts at `text[at]`, or 0 when it is
// malformed (stray continuation bytes, overlong forms, surrogates, beyond U+10FFFF).
[[nodiscard]] std::size_t utf8SequenceLength(std::string_view text, std::size_t at);
[[nodiscard]] bool isValidUtf8(std::string_view text);

// The UTF-8 bytes of a code point.
[[nodiscard]] std::string utf8Encode(char32_t codePoint);
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
