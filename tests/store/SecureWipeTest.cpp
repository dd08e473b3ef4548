#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/store/SecureWipe.h"

namespace {

using engine::appendWiping;
using engine::secureWipe;

bool allZero(const char* bytes, std::size_t size) {
    return std::all_of(bytes, bytes + size, [](char c) { return c == 0; });
}

TEST(SecureWipe, ABufferIsZeroed) {
    char buffer[64];
    std::fill(std::begin(buffer), std::end(buffer), 's');
    secureWipe(buffer, sizeof buffer);
    EXPECT_TRUE(allZero(buffer, sizeof buffer));
    secureWipe(nullptr, 0);  // nothing to do, and no fault
}

// The whole buffer goes, the part past a shorter later value included.
TEST(SecureWipe, AStringIsZeroedToItsCapacityAndLeftEmpty) {
    for (const std::size_t length : {std::size_t{5}, std::size_t{200}}) {
        SCOPED_TRACE(length);
        std::string text(length, 't');
        text.assign("abc");
        const char* bytes = text.data();
        const std::size_t capacity = text.capacity();
        secureWipe(text);
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(text.data(), bytes);  // wiped in place, not moved
        EXPECT_TRUE(allZero(bytes, capacity));
    }
}

// The text is whole while it is used; on exit the buffer it ended in is zeroed where it lies.
TEST(SecureWipe, AppendingAndWipingOnExitKeepTheText) {
    std::string text;
    const char* bytes = nullptr;
    std::size_t capacity = 0;
    {
        const engine::WipeOnExit wipe(text);
        for (int i = 0; i < 100; ++i)
            appendWiping(text, "token-");
        EXPECT_EQ(text.size(), 600u);
        EXPECT_EQ(text.substr(594), "token-");
        bytes = text.data();
        capacity = text.capacity();
    }
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.data(), bytes);
    EXPECT_TRUE(allZero(bytes, capacity));
}

}  // namespace
