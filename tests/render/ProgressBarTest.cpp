/*
 * Checks which part of its picture a progress bar shows, first as drawn pixels and then as plain
 * numbers. The drawing test needs the GL fixture and sets midpoint, change rate and percentage
 * before reading the frame. The shape tests do without a window, since the shown fraction follows
 * from those three settings alone. Fractions run from 0 to 1 across the picture, with y going up.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/nodes/ProgressBar.h"

namespace rendertest {
namespace {

using engine::ProgressBar;
using engine::RefPtr;

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};

TEST_F(RenderTest, AProgressBarAtHalfShowsTheLeftHalfOfItsPicture) {
    makePicture("bar.png", 40, 10, kRed);
    RefPtr<ProgressBar> bar = ProgressBar::create("bar.png");
    ASSERT_NE(bar, nullptr);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(32, 48);  // covers x 12..52, y 43..53
    bar->setPercentage(50);
    scene_->addChild(bar);
    drawFrame();

    // Half of the 40 pixels is x 12 to 32, so 14 and 30 lie in the shown part while 34 and 50 show
    // the background.
    EXPECT_TRUE(near(pixelAt(14, 48), kRed));
    EXPECT_TRUE(near(pixelAt(30, 44), kRed));
    EXPECT_TRUE(near(pixelAt(34, 48), kBlack));
    EXPECT_TRUE(near(pixelAt(50, 48), kBlack));

    bar->setPercentage(100);
    // A changed percentage reaches the screen only with the next frame, so each change is drawn
    // before its pixel is read.
    drawFrame();
    EXPECT_TRUE(near(pixelAt(50, 48), kRed));
    bar->setPercentage(0);
    drawFrame();
    EXPECT_TRUE(near(pixelAt(14, 48), kBlack));
}

TEST(ProgressBarShape, TheShownPartGrowsFromTheMidpointAtTheChangeRate) {
    struct Case {
        engine::Vec2 midpoint, rate;
        float percent;
        engine::Rect shown;
    };
    // On each axis the expected size is 1 - rate + rate * percent / 100. The part is centred on
    // the midpoint and then pushed back into 0 to 1: midpoint 0.9 at 40 percent would cover 0.7 to
    // 1.1, so it moves to 0.6 to 1.
    const Case cases[] = {
        {{0, 0}, {1, 0}, 50, {{0, 0}, {0.5f, 1}}},            // fills from the left
        {{0, 0}, {1, 0}, 0, {{0, 0}, {0, 1}}},                //
        {{1, 0}, {1, 0}, 25, {{0.75f, 0}, {0.25f, 1}}},       // from the right
        {{0.5f, 0.5f}, {1, 0}, 50, {{0.25f, 0}, {0.5f, 1}}},  // from the middle outwards
        {{0, 0}, {0, 1}, 30, {{0, 0}, {1, 0.3f}}},            // from the bottom up
        {{0, 0}, {1, 1}, 50, {{0, 0}, {0.5f, 0.5f}}},         // both ways
        {{0, 0}, {0, 0}, 10, {{0, 0}, {1, 1}}},               // no rate: always whole
        {{0.9f, 0}, {1, 0}, 40, {{0.6f, 0}, {0.4f, 1}}},      // slides back inside
    };
    for (const Case& c : cases) {
        // The shape needs no pixels: a texture that is never decoded will do.
        RefPtr<ProgressBar> bar = ProgressBar::create(engine::Sprite::createWithTexture(
            engine::Texture::fromFile("bar", "bar.png", {40, 10})));
        ASSERT_NE(bar, nullptr);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        const engine::Rect r = bar->shownFraction();
        SCOPED_TRACE(testing::Message()
                     << "midpoint " << c.midpoint.x << "," << c.midpoint.y << " rate " << c.rate.x
                     << "," << c.rate.y << " at " << c.percent);
        EXPECT_NEAR(r.minX(), c.shown.minX(), 1e-5);
        EXPECT_NEAR(r.minY(), c.shown.minY(), 1e-5);
        EXPECT_NEAR(r.size.width, c.shown.size.width, 1e-5);
        EXPECT_NEAR(r.size.height, c.shown.size.height, 1e-5);
    }
}

TEST(ProgressBarShape, PercentageAndGeometryAreClamped) {
    RefPtr<ProgressBar> bar = ProgressBar::create(
        engine::Sprite::createWithTexture(engine::Texture::fromFile("bar", "bar.png", {40, 10})));
    bar->setPercentage(130);
    EXPECT_EQ(bar->percentage(), 100);
    bar->setPercentage(-5);
    EXPECT_EQ(bar->percentage(), 0);
    // Each coordinate is limited to 0 to 1 by itself: -1 becomes 0 and 2 becomes 1.
    bar->setMidpoint({-1, 2});
    EXPECT_EQ(bar->midpoint(), (engine::Vec2{0, 1}));
    bar->setBarChangeRate({3, -1});
    EXPECT_EQ(bar->barChangeRate(), (engine::Vec2{1, 0}));
    // The size stays that of the whole picture, even though the bar stands at 0 percent.
    EXPECT_EQ(bar->contentSize(), (engine::Size{40, 10}));
    // Without a sprite there is no bar, so callers get null and not an empty bar.
    EXPECT_EQ(ProgressBar::create(RefPtr<engine::Sprite>()), nullptr);
}

}  // namespace
}  // namespace rendertest
