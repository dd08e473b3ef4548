#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

namespace rendertest {
namespace {

using engine::ClippingNode;
using engine::RefPtr;

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

// A full-window white picture clipped by a 24 x 24 gauge-like stencil at (32, 48) whose outer
// 4 pixels are transparent, as the curse pictures are clipped by the care gauge.
class ClippingTest : public RenderTest {
protected:
    RefPtr<ClippingNode> addClippedLayer(bool inverted, float threshold) {
        makePicture("gauge.png", 24, 24, {10, 200, 10, 255}, 4);
        RefPtr<engine::Sprite> stencil = engine::Sprite::create("gauge.png");
        stencil->setPosition(32, 48);
        RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
        clip->setInverted(inverted);
        clip->setAlphaThreshold(threshold);
        clip->addChild(engine::ColorLayer::create({255, 255, 255}, 255));
        scene_->addChild(clip);
        return clip;
    }
};

TEST_F(ClippingTest, AnInvertedStencilLeavesAHoleWhereItsPictureIsOpaque) {
    addClippedLayer(true, 0.01f);
    drawFrame();
    EXPECT_TRUE(near(pixelAt(32, 48), kBlack));  // the hole: the stencil is never drawn itself
    EXPECT_TRUE(near(pixelAt(25, 41), kBlack));  // just inside the opaque part
    EXPECT_TRUE(near(pixelAt(22, 38), kWhite));  // its transparent border is not part of it
    EXPECT_TRUE(near(pixelAt(5, 5), kWhite));
    EXPECT_TRUE(near(pixelAt(60, 90), kWhite));
}

TEST_F(ClippingTest, ANormalStencilShowsOnlyWhereItIs) {
    addClippedLayer(false, 0.01f);
    drawFrame();
    EXPECT_TRUE(near(pixelAt(32, 48), kWhite));
    EXPECT_TRUE(near(pixelAt(22, 38), kBlack));
    EXPECT_TRUE(near(pixelAt(5, 5), kBlack));
}

TEST_F(ClippingTest, WithoutAnAlphaThresholdTheWholeStencilRectangleCounts) {
    addClippedLayer(true, 1);
    drawFrame();
    EXPECT_TRUE(near(pixelAt(32, 48), kBlack));
    EXPECT_TRUE(near(pixelAt(22, 38), kBlack));
    EXPECT_TRUE(near(pixelAt(18, 34), kWhite));
}

TEST_F(ClippingTest, NestedClippingNodesCombineAndThoseAfterThemAreUnclipped) {
    RefPtr<ClippingNode> outer = addClippedLayer(true, 0.01f);
    // Inside: only a 10 x 10 window around (10, 10) is shown.
    makePicture("small.png", 10, 10, kWhite);
    RefPtr<engine::Sprite> stencil = engine::Sprite::create("small.png");
    stencil->setPosition(10, 10);
    RefPtr<ClippingNode> inner = ClippingNode::create(stencil);
    RefPtr<engine::ColorLayer> red = engine::ColorLayer::create({255, 0, 0}, 255);
    inner->addChild(red);
    outer->addChild(inner, 1);
    // A sibling drawn after the clipping node is not clipped at all.
    RefPtr<engine::ColorLayer> strip = engine::ColorLayer::create({0, 0, 255}, 255);
    strip->setContentSize({64, 4});
    scene_->addChild(strip, 1);
    drawFrame();

    EXPECT_TRUE(near(pixelAt(10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(30, 20), kWhite));
    EXPECT_TRUE(near(pixelAt(32, 48), kBlack));
    EXPECT_TRUE(near(pixelAt(32, 2), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixelAt(10, 2), {0, 0, 255, 255}));
}

TEST_F(ClippingTest, OneClippingNodesStencilDoesNotReachTheNext) {
    makePicture("square.png", 16, 16, kWhite);
    auto clipAt = [&](float x, bool inverted, engine::Color3B colour) {
        RefPtr<engine::Sprite> stencil = engine::Sprite::create("square.png");
        stencil->setPosition(x, 48);
        RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
        clip->setInverted(inverted);
        clip->setAlphaThreshold(0.01f);
        clip->addChild(engine::ColorLayer::create(colour, 255));
        scene_->addChild(clip);
    };
    clipAt(16, true, {255, 0, 0});   // red everywhere but the left square
    clipAt(48, false, {0, 0, 255});  // blue only in the right square
    drawFrame();
    EXPECT_TRUE(near(pixelAt(16, 48), kBlack));
    EXPECT_TRUE(near(pixelAt(48, 48), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixelAt(32, 80), {255, 0, 0, 255}));
}

TEST_F(ClippingTest, AClippingNodeWithoutStencilShowsOnlyWhenInverted) {
    RefPtr<ClippingNode> clip = ClippingNode::create();
    clip->addChild(engine::ColorLayer::create({255, 255, 255}, 255));
    scene_->addChild(clip);
    drawFrame();
    EXPECT_TRUE(near(pixelAt(32, 48), kBlack));
    clip->setInverted(true);
    drawFrame();
    EXPECT_TRUE(near(pixelAt(32, 48), kWhite));
}

}  // namespace
}  // namespace rendertest
