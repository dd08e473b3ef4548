#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Width of a piece of text in whatever unit the caller lays out in.
using TextMeasure = std::function<float(std::string_view)>;

// Splits a text into lines: at every "\n", and, when maxWidth is positive, wherever the next
// character would pass maxWidth. Japanese has no spaces, so any character boundary may break;
// closing punctuation (、。」）！？ー …) is kept off the start of a line and opening brackets
// off the end of one by moving the last character down (or, when a line would be left with
// nothing, by letting the punctuation hang past the width). Every character of the text except
// the "\n" breaks ends up in exactly one line, in order; a trailing "\n" gives an empty line.
[[nodiscard]] std::vector<std::string> breakLines(std::string_view text, float maxWidth,
                                                  const TextMeasure& measure);

// Characters that may not start a line, and those that may not end one.
[[nodiscard]] bool mayNotStartLine(char32_t codePoint);
[[nodiscard]] bool mayNotEndLine(char32_t codePoint);

}  // namespace engine
