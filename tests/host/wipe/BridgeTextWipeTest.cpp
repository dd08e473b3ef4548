// The token and the secret cross the bridge as text, so the codec must not give memory back
// with a copy of one in it: neither a buffer it outgrew nor the part it had made of text it
// then refused. Every block freed through operator delete while a conversion runs is searched
// for the test's marker, in UTF-8 and in UTF-16.
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/SecureWipe.h"
#include "platform/android/BridgeText.h"

namespace {

constexpr char kMarker[] = "SECRET-MARKER-";
constexpr char16_t kMarker16[] = u"SECRET-MARKER-";

bool watching = false;
int freedWithMarker = 0;

void inspect(const void* block, std::size_t size) {
    if (!watching || !block) return;
    if (memmem(block, size, kMarker, sizeof kMarker - 1) ||
        memmem(block, size, kMarker16, sizeof kMarker16 - sizeof(char16_t)))
        ++freedWithMarker;
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    inspect(block, block ? malloc_usable_size(block) : 0);
    std::free(block);
}

void operator delete(void* block, std::size_t size) noexcept {
    inspect(block, size);
    std::free(block);
}

namespace yomika::android {
namespace {

// Runs one conversion while watching; the result is wiped before it is let go.
template <class Text, class Convert>
int freedWithMarkerDuring(const Text& input, Convert convert) {
    freedWithMarker = 0;
    watching = true;
    auto result = convert(input);
    if (result) engine::secureWipe(result->data(), result->size() * sizeof((*result)[0]));
    watching = false;
    return freedWithMarker;
}

TEST(BridgeTextWipe, NoCopyOfACredentialIsLeftInFreedMemory) {
    std::u16string japanese = kMarker16;
    for (int i = 0; i < 40; ++i)
        japanese += u"秘";
    const std::u16string fromJava[] = {
        japanese,                                  // three UTF-8 bytes for every unit
        std::u16string(kMarker16) + u"abc\xD800",  // refused at its last unit
    };
    for (const std::u16string& text : fromJava) {
        EXPECT_EQ(freedWithMarkerDuring(text, utf16ToUtf8), 0) << text.size() << " units";
    }
    const std::string toJava[] = {
        std::string(kMarker) + "トークン",
        std::string(kMarker) + std::string("abc\0def", 7),  // refused at its NUL
    };
    for (const std::string& text : toJava) {
        EXPECT_EQ(freedWithMarkerDuring(text, utf8ToUtf16), 0) << text.size() << " bytes";
    }
}

}  // namespace
}  // namespace yomika::android
