/*
 * Turns a whole piece of text into a double by one of two routes picked at compile time:
 * std::from_chars where the library offers it for floating point, otherwise a check of the form
 * followed by strtod. Either route writes the result only after the conversion has ended exactly
 * at the end of the text.
 */
#include "engine/core/DecimalText.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {
namespace {

#if !defined(__cpp_lib_to_chars)
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only `text` is folded, so `lower` must already be lower case; adding 32 turns 'A' (65) into 'a'
// (97).
bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

// The forms from_chars's general format takes, checked before strtod, which takes more
// (leading spaces, '+', hexadecimal).
bool hasDecimalForm(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    const std::string_view rest = text.substr(at);
    if (equalsIgnoringCase(rest, "inf") || equalsIgnoringCase(rest, "infinity") ||
        equalsIgnoringCase(rest, "nan"))
        return true;
    std::size_t digits = 0;
    while (at < text.size() && isDigit(text[at])) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) ++at, ++digits;
    }
    // Digits on both sides of the point count together: "5." and ".5" pass, "-" and "." do not.
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        std::size_t exponent = 0;
        while (at < text.size() && isDigit(text[at])) ++at, ++exponent;
        if (exponent == 0) return false;
    }
    return at == text.size();
}
#endif

}  // namespace

bool parseDecimal(std::string_view text, double& out) {
#if defined(__cpp_lib_to_chars)
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
#else
    if (!hasDecimalForm(text)) return false;
    // strtod reads up to a null character, which a string_view need not have.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    out = value;
    return true;
#endif
}

}  // namespace engine
