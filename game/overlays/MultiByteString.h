#pragma once

#include <cstdint>
#include <string>

namespace yomika {

// Characters of a zero-terminated UTF-8 text by its lead bytes: a byte in 0xE0–0xFC or
// 0x81–0x9F starts a three-byte character, any other byte is one character. That is exact for
// ASCII and for every three-byte character (kana, kanji, full-width forms); a two- or four-byte
// character counts as more than one. The walk never reads past the terminating zero. A null
// text has no characters.
[[nodiscard]] std::int32_t getMultiByteStringLength(const char* text);

// Replaces every occurrence of `from` in `str` by `to`, searching on after each inserted text
// (so `to` may contain `from`), and returns a copy of the changed `str`. An empty `from` occurs
// nowhere: it would match at every position forever.
std::string replace(std::string& str, const std::string& from, const std::string& to);

}  // namespace yomika
