/*
 * Converts between UTF-8 bytes and code points. decodeOne holds the rules for what is well formed,
 * and utf8Chars, utf8SequenceLength and isValidUtf8 all walk or probe a text through it, so they
 * agree on every byte. They differ in the reaction to a 0 length: utf8Chars substitutes a
 * character and goes on, isValidUtf8 stops.
 */
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes the character at `at`; returns its length, or 0 if the bytes there are malformed.
std::size_t decodeOne(std::string_view text, std::size_t at, char32_t& codePoint) {
    // Reads text[at] unchecked, so callers must pass an offset below text.size().
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length;
    char32_t value;
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        // minimum is the smallest value that needs this many bytes. C0 AF decodes to 0x2F, below
        // 0x80, and is refused as overlong.
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed, and this test keeps the loop below
    // inside the view.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte)) return 0;
        // Each continuation byte adds six bits: E3 81 82 goes from 0x3 to 0xC1 to 0x3042.
        value = (value << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}

}  // namespace

std::vector<Utf8Char> utf8Chars(std::string_view text) {
    std::vector<Utf8Char> chars;
    // A character takes at least one byte, so the byte count is an upper bound.
    chars.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t codePoint = kReplacement;
        std::size_t length = decodeOne(text, at, codePoint);
        if (length == 0) {
            codePoint = kReplacement;
            // Stepping a single byte lets a valid character right after the bad byte still be
            // found.
            length = 1;
        }
        chars.push_back({codePoint, at, length});
        at += length;
    }
    return chars;
}

std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
    char32_t codePoint;
    return decodeOne(text, at, codePoint);
}

bool isValidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string utf8Encode(char32_t codePoint) {
    std::string out;
    appendUtf8(out, codePoint);
    return out;
}

// The length thresholds match the minimums in decodeOne. U+3042 takes the three-byte branch and
// gives E3 81 82.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace engine
