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

// Calls `each` with every code point; false, part of the way through, on NUL or an unpaired
// surrogate.
template <class F>
bool forEachCodePoint(std::u16string_view utf16, F&& each) {
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c == 0 || isLowSurrogate(c)) return false;
        if (isHighSurrogate(c)) {
            if (i + 1 == utf16.size() || !isLowSurrogate(utf16[i + 1])) return false;
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        }
        each(c);
    }
    return true;
}

}  // namespace

std::optional<std::u16string> utf8ToUtf16(std::string_view utf8) {
    // The engine's decoder refuses overlong forms (Java's modified UTF-8 among them),
    // surrogates, values past Unicode and truncated sequences. Everything is refused before a
    // unit is copied, and no text needs more units than bytes: the text may be a credential,
    // and no part of it may stay behind in memory given back.
    if (!engine::isValidUtf8(utf8) || utf8.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::u16string out;
    out.reserve(utf8.size());
    for (const engine::Utf8Char& ch : engine::utf8Chars(utf8)) {
        char32_t c = ch.codePoint;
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
    // Checked and measured first, then copied into a buffer of the right size: the text may
    // be a credential, and neither a part of it nor an outgrown buffer may stay behind in
    // memory given back.
    std::size_t bytes = 0;
    if (!forEachCodePoint(utf16, [&](char32_t c) {
            bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        })) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(bytes);
    forEachCodePoint(utf16, [&](char32_t c) { engine::appendUtf8(out, c); });
    return out;
}

}  // namespace yomika::android
