// The sizes of one font file share one opened face: each size still measures and renders as
// its own, however the uses alternate.
#include <string>

#include "engine/media/Font.h"
#include "tests/text/TextFixture.h"

namespace {

class FontSizesTest : public TextFixture {};

TEST_F(FontSizesTest, SizesOfOneFileKeepTheirOwnMetricsWhenUsedInTurn) {
    const std::string text = "人形はまだ満足していないようだ。";
    // Alone in the cache, each size gives the figures it gives by itself.
    engine::Font* largeAlone = engine::fontCache().font("fonts/ipamp.ttf", 40);
    ASSERT_NE(largeAlone, nullptr);
    const int largeWidth = largeAlone->measure(text).value_or(0);
    const int largeLine = largeAlone->lineHeight();
    const int largePicture = largeAlone->renderLine(text, 0, {}).height();
    engine::fontCache().clear();

    engine::Font* small = engine::fontCache().font("fonts/ipamp.ttf", 20);
    engine::Font* large = engine::fontCache().font("fonts/ipamp.ttf", 40);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(small, large);
    const int smallWidth = small->measure(text).value_or(0);
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        EXPECT_EQ(large->measure(text), largeWidth);
        EXPECT_EQ(small->measure(text), smallWidth);
        EXPECT_EQ(large->lineHeight(), largeLine);
        EXPECT_LT(small->lineHeight(), largeLine);
        EXPECT_EQ(large->renderLine(text, 1, {0, 0, 0}).height(), largePicture + 2);
        EXPECT_LT(small->renderLine(text, 0, {}).height(), largePicture);
    }
    EXPECT_GT(largeWidth, smallWidth * 3 / 2);
    EXPECT_EQ(engine::fontCache().size(), 2u);
}

}  // namespace
