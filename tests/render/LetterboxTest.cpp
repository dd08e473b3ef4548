#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "backend/sdl/Letterbox.h"
#include "engine/scene/Layer.h"

namespace rendertest {
namespace {

using engine::RefPtr;

TEST(Letterbox, TheViewKeepsItsProportionsCentredInTheTarget) {
    struct Case {
        engine::Size view, target;
        engine::Rect box;
    };
    const Case cases[] = {
        {{540, 960}, {540, 960}, {{0, 0}, {540, 960}}},       // the same
        {{540, 960}, {1080, 1920}, {{0, 0}, {1080, 1920}}},   // twice as big
        {{540, 960}, {1920, 1080}, {{656, 0}, {608, 1080}}},  // a wide screen: bars left, right
        {{540, 960}, {540, 1200}, {{0, 120}, {540, 960}}},    // a taller window: top, bottom
        {{540, 960}, {0, 0}, {{0, 0}, {0, 0}}},               // nothing to fit into
    };
    for (const Case& c : cases) {
        const engine::Rect box = engine::letterbox(c.view, c.target);
        EXPECT_EQ(box, c.box) << c.target.width << " x " << c.target.height << " gives "
                              << box.minX() << "," << box.minY() << " " << box.size.width << " x "
                              << box.size.height;
    }
}

TEST(Letterbox, PointsFromTheTopLeftOfTheTargetLandInTheView) {
    struct Case {
        engine::Size target;
        engine::Vec2 fromTopLeft, inView;
    };
    const engine::Size view{540, 960};
    const Case cases[] = {
        {{540, 960}, {0, 0}, {0, 960}},             // the same size: only y turns over
        {{540, 960}, {540, 960}, {540, 0}},         // its far corner
        {{1080, 1920}, {540, 480}, {270, 720}},     // twice as big
        {{1920, 1080}, {656, 1080}, {0, 0}},        // the bottom left of the view between bars
        {{1920, 1080}, {960, 540}, {270, 480}},     // its middle
        {{1920, 1080}, {0, 540}, {-582.63f, 480}},  // on a bar: outside the view
        {{0, 0}, {10, 10}, {0, 0}},                 // no place for the view
    };
    for (const Case& c : cases) {
        const engine::Vec2 p = engine::letterboxedPoint(view, c.target, c.fromTopLeft);
        EXPECT_NEAR(p.x, c.inView.x, 0.1f) << c.target.width << " x " << c.target.height;
        EXPECT_NEAR(p.y, c.inView.y, 0.1f) << c.target.width << " x " << c.target.height;
    }
}

TEST_F(RenderTest, AViewNarrowerThanTheFramebufferIsDrawnBetweenBlackBars) {
    // A view of 32 x 96 points in the 64 x 96 pixel window: columns 16 to 47.
    renderer_ = engine::GlRenderer::create({32, 96}, kWidth, kHeight);
    ASSERT_NE(renderer_, nullptr);
    director_->setRenderer(renderer_.get());
    RefPtr<engine::ColorLayer> layer = engine::ColorLayer::create({255, 255, 255}, 255);
    layer->setContentSize({32, 96});
    scene_->addChild(layer);
    drawFrame();
    EXPECT_TRUE(near(pixelAt(10, 50), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(16, 50), {255, 255, 255, 255}));
    EXPECT_TRUE(near(pixelAt(47, 50), {255, 255, 255, 255}));
    EXPECT_TRUE(near(pixelAt(50, 50), {0, 0, 0, 255}));

    // Saved pictures are the view itself, without bars.
    const auto file = folder_ / "view.png";
    ASSERT_TRUE(renderer_->saveNodeImage(*scene_, file));
    SDL_Surface* saved = IMG_Load(file.c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 32);
    EXPECT_EQ(saved->h, 96);
    SDL_FreeSurface(saved);
}

}  // namespace
}  // namespace rendertest
