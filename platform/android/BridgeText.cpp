#include "platform/android/BridgeText.h"

#include <cstddef>

#include "engine/text/Utf8.h"

namespace yomika::android {
namespace {

bool isHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

std::optional<std::u16string> utf8ToUtf16(std::string_view utf8) {
    // The engine's decoder refuses overlong forms (Java's modified UTF-8 among them),
    // surrogates, values past Unicode and truncated sequences.
    if (!engine::isValidUtf8(utf8)) return std::nullopt;
    std::u16string out;
    out.reserve(utf8.size());
    for (const engine::Utf8Char& ch : engine::utf8Chars(utf8)) {
        char32_t c = ch.codePoint;
        if (c == 0) return std::nullopt;
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return out;
}

std::optional<std::string> utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c == 0 || isLowSurrogate(c)) return std::nullopt;
        if (isHighSurrogate(c)) {
            if (i + 1 == utf16.size() || !isLowSurrogate(utf16[i + 1])) return std::nullopt;
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        }
        engine::appendUtf8(out, c);
    }
    return out;
}

}  // namespace yomika::android
