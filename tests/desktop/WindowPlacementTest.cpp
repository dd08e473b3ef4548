// Where the desktop window opens: as large as the game's shape fits the screen's usable area,
// or where the player last left it while that is still on a screen.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/desktop/WindowPlacement.h"

namespace engine {
void PrintTo(const ScreenArea& a, std::ostream* out) {
    *out << a.width << "x" << a.height << "+" << a.x << "+" << a.y;
}
}  // namespace engine

namespace {

using engine::ScreenArea;
using yomika::desktop::fittedWindow;
using yomika::desktop::openingWindow;

struct FitCase {
    std::string name;
    int shapeWidth, shapeHeight;
    ScreenArea usable;
    ScreenArea fitted;
};

class FittedWindowTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittedWindowTest, IsTheLargestOfTheShapeThatFitsCentred) {
    const FitCase& c = GetParam();
    EXPECT_EQ(fittedWindow(c.shapeWidth, c.shapeHeight, c.usable), c.fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FittedWindowTest,
    ::testing::Values(
        // A laptop's screen with a panel along the top: 540x960 opened at y = -96 here once.
        FitCase{"laptop_under_a_panel", 540, 960, {0, 27, 1366, 741}, {475, 27, 416, 741}},
        FitCase{"whole_small_screen", 540, 960, {0, 0, 1366, 768}, {467, 0, 432, 768}},
        // Larger than the shape's own size where the screen allows.
        FitCase{"tall_screen_grows_it", 540, 960, {0, 0, 1920, 1200}, {622, 0, 675, 1200}},
        // A display to the right of another keeps its own origin.
        FitCase{"second_display", 540, 960, {1920, 0, 1080, 1920}, {1920, 0, 1080, 1920}},
        FitCase{"portrait_screen_narrower_than_the_shape",
                540,
                960,
                {0, 0, 480, 1920},
                {0, 533, 480, 853}},
        FitCase{"no_room_still_one_pixel", 540, 960, {0, 0, 0, 0}, {0, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

const std::vector<ScreenArea> kSmallScreen{{0, 0, 1366, 768}};

TEST(OpeningWindowTest, TakesTheLastWindowWhileItIsWhollyOnAScreen) {
    const auto opening =
        openingWindow(540, 960, kSmallScreen, ScreenArea{100, 50, 400, 700}, false);
    EXPECT_EQ(opening.width, 400);
    EXPECT_EQ(opening.height, 700);
    EXPECT_EQ(opening.x, 100);
    EXPECT_EQ(opening.y, 50);
}

TEST(OpeningWindowTest, FitsTheScreenWhenTheLastWindowIsOffItOrTooLarge) {
    // Left on a display that is gone, and as large as a display that has been replaced.
    for (const ScreenArea last : {ScreenArea{1500, 0, 432, 768}, ScreenArea{0, 0, 540, 960}}) {
        SCOPED_TRACE(testing::PrintToString(last));
        const auto opening = openingWindow(540, 960, kSmallScreen, last, false);
        EXPECT_EQ(opening.width, 432);
        EXPECT_EQ(opening.height, 768);
        EXPECT_EQ(opening.x, 467);
        EXPECT_EQ(opening.y, 0);
    }
}

TEST(OpeningWindowTest, ASizeAskedForIsKeptWhereItFitsAndShrunkWhereNot) {
    const std::vector<ScreenArea> large{{0, 0, 2560, 1440}};
    const auto kept = openingWindow(540, 960, large, std::nullopt, true);
    EXPECT_EQ(kept.width, 540);
    EXPECT_EQ(kept.height, 960);
    EXPECT_EQ(kept.x, 1010);
    EXPECT_EQ(kept.y, 240);
    const auto shrunk = openingWindow(540, 960, kSmallScreen, std::nullopt, true);
    EXPECT_EQ(shrunk.width, 432);
    EXPECT_EQ(shrunk.height, 768);
}

TEST(OpeningWindowTest, WithNoScreenKnownSdlPlacesTheShapesOwnSize) {
    const auto opening = openingWindow(540, 960, {}, ScreenArea{0, 0, 300, 500}, false);
    EXPECT_EQ(opening.width, 540);
    EXPECT_EQ(opening.height, 960);
    EXPECT_FALSE(opening.x.has_value());
    EXPECT_FALSE(opening.y.has_value());
}

}  // namespace
