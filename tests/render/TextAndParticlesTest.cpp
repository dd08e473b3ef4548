#include <gtest/gtest.h>

#include <fstream>

#include "backend/sdl/Gl.h"

#include "RenderFixture.h"
#include "engine/media/FontCache.h"
#include "engine/media/TextureCache.h"
#include "engine/nodes/BitmapLabel.h"
#include "engine/nodes/Label.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/support/BuiltResources.h"

namespace rendertest {
namespace {

using engine::RefPtr;

bool lit(Pixel p) {
    return p.r > 100 && p.g > 100 && p.b > 100;
}

class TextAndParticlesTest : public RenderTest {
protected:
    void TearDown() override {
        engine::fontCache().clear();
        RenderTest::TearDown();
    }

    // The lit pixels of a node's bounding box (in window points), split at its middle.
    void countHalves(const engine::Rect& box, int& upper, int& lower) {
        const int x0 = static_cast<int>(box.minX()), x1 = static_cast<int>(box.maxX());
        const int y0 = static_cast<int>(box.minY()), y1 = static_cast<int>(box.maxY());
        const int mid = static_cast<int>(box.midY());
        lower = countPixels(x0, y0, x1, mid, lit);
        upper = countPixels(x0, mid, x1, y1, lit);
    }
};

TEST_F(TextAndParticlesTest, AWrappedJapaneseLabelOccupiesTwoLines) {
    yomika::test::linkFonts(folder_);

    // Six characters of 12 pixels in a width of 40: three to a line.
    RefPtr<engine::Label> label =
        engine::Label::create("ヨミカの怨念", "fonts/ipamp.ttf", 12, {40, 0});
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->lines().size(), 2u);
    label->setPosition(32, 48);
    scene_->addChild(label);
    drawFrame();

    const engine::Rect box = label->boundingBox();
    EXPECT_EQ(box.size.width, 40);
    int upper = 0, lower = 0;
    countHalves(box, upper, lower);
    EXPECT_GT(upper, 20);
    EXPECT_GT(lower, 20);
    // Nothing outside the label.
    EXPECT_EQ(countPixels(0, 0, kWidth, static_cast<int>(box.minY()) - 1, lit), 0);
    EXPECT_EQ(countPixels(0, static_cast<int>(box.maxY()) + 1, kWidth, kHeight, lit), 0);

    // On one line the same text is half as high, and drawn only there.
    label->setDimensions({0, 0});
    ASSERT_EQ(label->lines().size(), 1u);
    drawFrame();
    const engine::Rect line = label->boundingBox();
    EXPECT_LT(line.size.height, box.size.height * 0.75f);
    EXPECT_GT(countPixels(0, 0, kWidth, kHeight, lit), 20);
    EXPECT_EQ(countPixels(0, 0, kWidth, static_cast<int>(line.minY()) - 1, lit), 0);
    EXPECT_EQ(countPixels(0, static_cast<int>(line.maxY()) + 1, kWidth, kHeight, lit), 0);

    // Tinted text takes the node's colour.
    label->setColor({255, 0, 0});
    drawFrame();
    EXPECT_EQ(countPixels(0, 0, kWidth, kHeight, lit), 0);
    EXPECT_GT(countPixels(0, 0, kWidth, kHeight, [](Pixel p) { return p.r > 100; }), 20);
}

TEST_F(TextAndParticlesTest, AFrameCutFromALabelTextureShowsOnlyThatPart) {
    yomika::test::linkFonts(folder_);
    RefPtr<engine::Label> label = engine::Label::create("ああああ", "fonts/ipamp.ttf", 12);
    ASSERT_NE(label, nullptr);
    const engine::Size full = label->contentSize();
    // The typing reveal: a sprite showing the texture's left half, as the second of three
    // frames of a two-character text would.
    RefPtr<engine::Sprite> reveal = engine::Sprite::createWithTexture(label->texture());
    const engine::Size half{full.width / 2, full.height};
    reveal->setTextureRect({{0, 0}, half}, half);
    reveal->setAnchorPoint({0, 0});
    reveal->setPosition(4, 40);
    scene_->addChild(reveal);
    drawFrame();

    const int y0 = 40, y1 = 40 + static_cast<int>(full.height);
    EXPECT_GT(countPixels(4, y0, 4 + static_cast<int>(half.width), y1, lit), 10);
    EXPECT_EQ(countPixels(4 + static_cast<int>(half.width) + 1, 0, kWidth, kHeight, lit), 0);

    // An empty first frame draws nothing at all.
    reveal->setTextureRect({{0, 0}, {0, full.height}}, {0, full.height});
    drawFrame();
    EXPECT_EQ(countPixels(0, 0, kWidth, kHeight, lit), 0);
}

TEST_F(TextAndParticlesTest, ABitmapLabelDrawsOneGlyphPerCharacter) {
    // A page of two glyphs: "A" a white 8 x 10 block, "B" a hollow one (transparent).
    makeSplitPicture("fonts/page.png", 16, 10, {255, 255, 255, 255}, {0, 0, 0, 0});
    std::ofstream(folder_ / "fonts/test.fnt")
        << "info face=\"test\" size=10\n"
           "common lineHeight=12 base=10 scaleW=16 scaleH=10 pages=1\n"
           "page id=0 file=\"page.png\"\n"
           "chars count=2\n"
           "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10 page=0\n"
           "char id=66 x=8 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10 page=0\n";
    RefPtr<engine::BitmapLabel> label = engine::BitmapLabel::create("ABA", "fonts/test.fnt");
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->glyphSprites().size(), 3u);
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 40);
    scene_->addChild(label);
    drawFrame();

    EXPECT_TRUE(lit(pixelAt(14, 45)));   // A
    EXPECT_FALSE(lit(pixelAt(24, 45)));  // B is empty
    EXPECT_TRUE(lit(pixelAt(34, 45)));   // A again
    EXPECT_FALSE(lit(pixelAt(44, 45)));
    // Glyph sprites of one page share their texture: one draw call for the label.
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 1u);
}

TEST_F(TextAndParticlesTest, AParticleSystemDrawsItsParticlesWithItsBlendFunction) {
    makePicture("spark.png", 8, 8, {255, 255, 255, 255});
    engine::ParticleConfig config;
    config.maxParticles = 40;
    config.lifespan = 10;
    config.duration = -1;
    config.startSize = config.finishSize = 6;
    config.sourcePositionVariance = {10, 10};
    config.startColor = config.finishColor = {1, 0.5f, 0, 1};
    config.blendSource = GL_SRC_ALPHA;
    config.blendDestination = GL_ONE;  // glows add up
    config.textureFileName = "spark.png";
    config.texture = director_->textureCache().load("spark.png");
    ASSERT_NE(config.texture, nullptr);
    RefPtr<engine::ParticleSystem> system =
        engine::ParticleSystem::createWithConfig(config, "test.plist");
    ASSERT_NE(system, nullptr);
    system->setPosition(32, 48);
    scene_->addChild(system);
    for (int i = 0; i < 60; ++i)
        director_->step(1.0f / 60.0f);
    drawFrame();
    ASSERT_GT(system->particleCount(), 0u);

    const int orange = countPixels(0, 0, kWidth, kHeight, [](Pixel p) { return p.r > 200; });
    EXPECT_GT(orange, 30);
    // All of it near the emitter: variance 10 plus half a particle.
    EXPECT_EQ(countPixels(0, 0, 18, kHeight, [](Pixel p) { return p.r > 0; }), 0);
    EXPECT_EQ(countPixels(0, 66, kWidth, kHeight, [](Pixel p) { return p.r > 0; }), 0);
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 1u);

    // Hidden, it draws nothing although it keeps running.
    system->setVisible(false);
    drawFrame();
    EXPECT_EQ(countPixels(0, 0, kWidth, kHeight, [](Pixel p) { return p.r > 0; }), 0);
}

}  // namespace
}  // namespace rendertest
