#pragma once

#include <string_view>

namespace engine {

// Reads all of `text` as a decimal number in the form std::from_chars takes (an optional '-',
// digits with an optional point, an optional exponent, or inf/nan), whatever the locale; false,
// with `out` untouched, when any of it is not part of the number. The browser build's C++
// library has no floating-point from_chars, so there this checks the form itself and converts
// with strtod (the process keeps LC_NUMERIC at "C").
bool parseDecimal(std::string_view text, double& out);

}  // namespace engine
