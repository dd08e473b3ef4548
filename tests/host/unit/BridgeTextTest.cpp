#include "platform/android/BridgeText.h"

#include <gtest/gtest.h>

#include <string>

namespace yomika::android {
namespace {

struct Valid {
    std::string utf8;
    std::u16string utf16;
};

TEST(BridgeText, ValidTextCrossesBothWays) {
    const Valid cases[] = {
        {"", u""},
        {"screenshot.jpg", u"screenshot.jpg"},
        {"\x7F", u"\x7F"},
        {"\xC2\x80", u"\u0080"},
        {"/data/ヨミカ/screenshot.jpg", u"/data/ヨミカ/screenshot.jpg"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},      // needs a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},      // the last code point
        {"a\xF0\x90\x80\x80z", u"a\U00010000z"},  // the first pair
    };
    for (const Valid& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(BridgeText, MalformedUtf8IsRefused) {
    const std::string cases[] = {
        std::string("a\0b", 3),      // NUL
        "\xC0\x80",                  // Java's modified UTF-8 NUL
        "\xC1\xBF",                  // overlong two-byte form
        "\xE0\x80\xAF",              // overlong three-byte "/"
        "\xF0\x8F\xBF\xBF",          // overlong four-byte form
        "\xED\xA0\x80",              // an encoded surrogate (CESU-8 / modified UTF-8)
        "\xED\xA0\xBD\xED\xB8\x80",  // a surrogate pair encoded as two characters
        "\xF4\x90\x80\x80",          // beyond U+10FFFF
        "\xF8\x88\x80\x80\x80",      // five-byte form
        "\x80",                      // stray continuation byte
        "\xE3\x83",                  // truncated
        "\xE3\x83z",                 // continuation expected
        "\xFF",
    };
    for (const std::string& c : cases) {
        EXPECT_FALSE(utf8ToUtf16(c).has_value()) << testing::PrintToString(c);
    }
}

TEST(BridgeText, MalformedUtf16IsRefused) {
    const std::u16string cases[] = {
        std::u16string(u"a\0b", 3),
        u"\xD800",        // lone high surrogate at the end
        u"\xD800z",       // high surrogate without its low half
        u"\xDC00",        // lone low surrogate
        u"\xDC00\xD800",  // halves in the wrong order
        u"\xD83D\xD83D",  // two high halves
    };
    for (const std::u16string& c : cases) {
        EXPECT_FALSE(utf16ToUtf8(c).has_value()) << c.size();
    }
}

}  // namespace
}  // namespace yomika::android
