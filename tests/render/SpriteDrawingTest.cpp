/*
 * Checks how the renderer draws by putting small generated pictures into a 64 x 96 window, reading
 * single pixels back and comparing the renderer's own counters. A test writes its PNGs first,
 * since a sprite cannot be made from a missing file, then hangs nodes under the shared scene,
 * draws a frame and samples points chosen inside or just outside the expected edges. Pixels and
 * counters describe the last frame drawn, so a change to a node shows in them only after another
 * draw. The later tests cover redraw skipping, texture replacement and the renderer's limits.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "RenderFixture.h"
#include "backend/sdl/Gl.h"
#include "backend/sdl/PictureFile.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"

namespace rendertest {
namespace {

using engine::RefPtr;
using engine::Sprite;

// Also what the window shows where nothing is drawn.
constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

class SpriteDrawingTest : public RenderTest {
protected:
    // Positions are those of the sprite's centre unless a test moves the anchor. A picture that
    // cannot be loaded fails the test and gives null, with nothing added to the scene.
    RefPtr<Sprite> addSprite(const std::string& name, float x, float y, int z = 0) {
        RefPtr<Sprite> sprite = Sprite::create(name);
        // EXPECT, because ASSERT returns without a value and so does not compile in a function
        // that returns one.
        EXPECT_NE(sprite, nullptr);
        if (!sprite) return nullptr;
        sprite->setPosition(x, y);
        scene_->addChild(sprite, z);
        return sprite;
    }
};

TEST_F(SpriteDrawingTest, DrawsAPictureWhereItIsWithItsColourOpacityAndTint) {
    makePicture("red.png", 16, 16, kRed);
    makePicture("white.png", 16, 16, kWhite);
    RefPtr<Sprite> plain = addSprite("red.png", 16, 16);
    RefPtr<Sprite> faded = addSprite("red.png", 48, 16);
    faded->setOpacity(128);
    RefPtr<Sprite> tinted = addSprite("white.png", 16, 64);
    tinted->setColor({0, 255, 0});
    drawFrame();

    EXPECT_TRUE(near(pixelAt(16, 16), kRed));
    // Opacity 128 of 255 over black: 255 * 128 / 255 = 128.
    EXPECT_TRUE(near(pixelAt(48, 16), {128, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(16, 64), {0, 255, 0, 255}));
    // Outside every picture the window stays black.
    EXPECT_TRUE(near(pixelAt(32, 40), kBlack));
    // The nearest picture spans 8 to 24 on both axes, so this point is 3 outside its corner.
    EXPECT_TRUE(near(pixelAt(5, 5), kBlack));
    // The picture covers 16 x 16 points around its centre, edges included.
    EXPECT_TRUE(near(pixelAt(9, 9), kRed));
    EXPECT_TRUE(near(pixelAt(6, 16), kBlack));
}

// A picture larger than the engine keeps in memory is decoded scaled down, and drawn at its
// full size all the same: here 3000 x 1000 points, shown at a fiftieth, each half where it
// belongs and nothing beyond its edges.
TEST_F(SpriteDrawingTest, APictureScaledDownAtDecodeIsDrawnAtItsFullSize) {
    makeSplitPicture("wide.png", 3000, 1000, kRed, kBlue);
    RefPtr<Sprite> wide = addSprite("wide.png", 32, 48);
    ASSERT_TRUE(wide);
    // The node reports the size of the picture in the file, whatever size it was decoded to;
    // layout and scale depend on this.
    EXPECT_EQ(wide->contentSize().width, 3000);
    wide->setScale(0.02f);  // 60 x 20 points
    drawFrame();
    // 60 x 20 points around (32, 48) span x 2 to 62 and y 38 to 58, with the colours meeting at x
    // = 32. The black points at y 62 and 34 lie 4 beyond the edges.
    EXPECT_TRUE(near(pixelAt(10, 48), kRed));
    EXPECT_TRUE(near(pixelAt(54, 48), kBlue));
    EXPECT_TRUE(near(pixelAt(32, 62), kBlack));
    EXPECT_TRUE(near(pixelAt(32, 34), kBlack));
    // Just inside the top edge but on the seam between the halves, where either colour is right.
    EXPECT_TRUE(near(pixelAt(32, 55), kRed) || near(pixelAt(32, 55), kBlue));
}

TEST_F(SpriteDrawingTest, HiddenNodesAndTheirChildrenAreNotDrawn) {
    makePicture("red.png", 16, 16, kRed);
    RefPtr<Sprite> hidden = addSprite("red.png", 16, 16);
    hidden->setVisible(false);
    RefPtr<Sprite> parent = addSprite("red.png", 48, 16);
    parent->setVisible(false);
    RefPtr<Sprite> child = Sprite::create("red.png");
    // The parent's space starts at its bottom-left corner, (40, 8), hence 40 + 8 and 8 + 40.
    child->setPosition(8, 40);  // in the parent's space: window (48, 48)
    parent->addChild(child);
    drawFrame();

    EXPECT_TRUE(near(pixelAt(16, 16), kBlack));
    EXPECT_TRUE(near(pixelAt(48, 16), kBlack));
    EXPECT_TRUE(near(pixelAt(48, 48), kBlack));

    // The child's own flag was never touched, so showing the parent has to bring both back.
    parent->setVisible(true);
    drawFrame();
    EXPECT_TRUE(near(pixelAt(48, 16), kRed));
    EXPECT_TRUE(near(pixelAt(48, 48), kRed));
}

TEST_F(SpriteDrawingTest, ChildrenDrawOverTheirParentInZOrder) {
    makePicture("red.png", 32, 32, kRed);
    makePicture("blue.png", 32, 32, kBlue);
    addSprite("blue.png", 32, 48, 5);
    addSprite("red.png", 32, 48, 2);  // lower z: beneath although added later
    RefPtr<Sprite> parent = addSprite("red.png", 32, 16, 0);
    RefPtr<Sprite> child = Sprite::create("blue.png");
    // The middle of the 32 x 32 parent, so the child covers it exactly and the pixel there tells
    // which was drawn last.
    child->setPosition(16, 16);
    parent->addChild(child, -1);  // still over its parent: each node before its children
    drawFrame();

    EXPECT_TRUE(near(pixelAt(32, 48), kBlue));
    EXPECT_TRUE(near(pixelAt(32, 16), kBlue));
}

TEST_F(SpriteDrawingTest, FlipsRotationScaleAndAnchorMoveThePicture) {
    makeSplitPicture("split.png", 20, 10, kRed, kBlue);
    RefPtr<Sprite> normal = addSprite("split.png", 16, 80);
    RefPtr<Sprite> flipped = addSprite("split.png", 48, 80);
    flipped->setFlipX(true);
    RefPtr<Sprite> turned = addSprite("split.png", 16, 40);
    turned->setRotation(90);  // clockwise: the left half goes to the top
    RefPtr<Sprite> scaled = addSprite("split.png", 48, 40);
    scaled->setScale(2);
    RefPtr<Sprite> anchored = addSprite("split.png", 40, 5);
    anchored->setAnchorPoint({0, 0});
    drawFrame();

    // Unturned, the picture spans x 6 to 26 with its seam at 16; 11 and 21 are the middles of the
    // halves. The flipped one has the same points shifted by 32 and the colours exchanged.
    EXPECT_TRUE(near(pixelAt(11, 80), kRed));
    EXPECT_TRUE(near(pixelAt(21, 80), kBlue));
    EXPECT_TRUE(near(pixelAt(43, 80), kBlue));
    EXPECT_TRUE(near(pixelAt(53, 80), kRed));

    EXPECT_TRUE(near(pixelAt(16, 45), kRed));
    EXPECT_TRUE(near(pixelAt(16, 35), kBlue));
    // Turned, the picture is 10 wide and spans x 11 to 21. Without the turn it would start at 6
    // and this point would be red.
    EXPECT_TRUE(near(pixelAt(10, 40), kBlack));

    EXPECT_TRUE(near(pixelAt(30, 40), kRed));  // 40 points wide around x = 48
    // The scaled picture runs from 28 to 68, past the right edge of the window, so the last
    // column, 63, is sampled.
    EXPECT_TRUE(near(pixelAt(64 - 1, 40), kBlue));
    EXPECT_TRUE(near(pixelAt(46, 48), kRed));  // 20 points high

    EXPECT_TRUE(near(pixelAt(41, 6), kRed));  // bottom-left corner at its position
    EXPECT_TRUE(near(pixelAt(58, 14), kBlue));
    // With the anchor still at the centre the picture would span x 30 to 50, and this point would
    // be red.
    EXPECT_TRUE(near(pixelAt(39, 6), kBlack));
}

TEST_F(SpriteDrawingTest, OpacityCascadesOnlyFromNodesThatCascade) {
    makePicture("white.png", 16, 16, kWhite);
    RefPtr<engine::Node> plain = engine::Node::create();
    // Zero, so that any opacity leaking down to the child would make it vanish entirely.
    plain->setOpacity(0);
    scene_->addChild(plain);
    RefPtr<Sprite> a = Sprite::create("white.png");
    a->setPosition(16, 16);
    plain->addChild(a);

    RefPtr<engine::Node> cascading = engine::Node::create();
    cascading->setOpacity(128);
    cascading->setCascadesOpacity(true);
    scene_->addChild(cascading);
    RefPtr<Sprite> b = Sprite::create("white.png");
    b->setPosition(48, 16);
    cascading->addChild(b);
    // A child that does not cascade itself still gets its parent's, but passes on only its own.
    RefPtr<engine::Node> middle = engine::Node::create();
    cascading->addChild(middle);
    RefPtr<Sprite> c = Sprite::create("white.png");
    c->setPosition(48, 64);
    middle->addChild(c);
    drawFrame();

    EXPECT_TRUE(near(pixelAt(16, 16), kWhite));
    EXPECT_TRUE(near(pixelAt(48, 16), {128, 128, 128, 255}));
    // The middle node has full opacity of its own and does not cascade, so the 128 from above
    // stops there.
    EXPECT_TRUE(near(pixelAt(48, 64), kWhite));
}

TEST_F(SpriteDrawingTest, ColourLayersFillTheirAreaAndAdditiveSpritesAdd) {
    RefPtr<engine::ColorLayer> layer = engine::ColorLayer::create({0, 0, 200}, 255);
    scene_->addChild(layer);
    makePicture("red.png", 16, 16, {200, 0, 0, 255});
    RefPtr<Sprite> glow = addSprite("red.png", 16, 16, 1);
    glow->setAdditive(true);
    RefPtr<Sprite> normal = addSprite("red.png", 48, 16, 1);
    normal->setOpacity(128);
    drawFrame();

    EXPECT_TRUE(near(pixelAt(32, 60), {0, 0, 200, 255}));
    // Added to the layer: red 200 + 0, blue 0 + 200. An ordinary blend at full opacity would have
    // left no blue.
    EXPECT_TRUE(near(pixelAt(16, 16), {200, 0, 200, 255}));
    // Half of each: 200 * 128 / 255 is about 100 red, and about as much of the layer's blue
    // remains.
    EXPECT_TRUE(near(pixelAt(48, 16), {100, 0, 100, 255}));
}

TEST_F(SpriteDrawingTest, SpritesSharingATextureGoOutInOneDrawCall) {
    makePicture("a.png", 4, 4, kRed);
    makePicture("b.png", 4, 4, kBlue);
    for (int i = 0; i < 10; ++i)
        addSprite("a.png", 4.0f + i * 5, 10);
    drawFrame();
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 1u);
    EXPECT_EQ(renderer_->quadsLastFrame(), 10u);

    // Alternating textures break the batch every time.
    for (int i = 0; i < 10; ++i)
        addSprite(i % 2 ? "a.png" : "b.png", 4.0f + i * 5, 40);
    drawFrame();
    // The first row is still one call, and the ten alternating sprites take one each. The second
    // row starts with b.png; starting with a.png, its first sprite would join the first row's
    // batch and the total would be 10.
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 11u);
    // One upload for each picture, however many sprites show it and however many frames are drawn.
    EXPECT_EQ(renderer_->textureUploads(), 2u);
}

TEST_F(SpriteDrawingTest, TheFadeVeilDarkensTheWholeFrame) {
    scene_->addChild(engine::ColorLayer::create({255, 255, 255}, 255));
    drawFrame();
    EXPECT_TRUE(near(pixelAt(10, 10), kWhite));

    // Given to the renderer directly, so that the test can set the veil strength: 0.5 over white
    // leaves about 128.
    renderer_->renderFrame({scene_.get(), 0.5f});
    SDL_Surface* veiled = engine::readFramebuffer(kWidth, kHeight);
    ASSERT_NE(veiled, nullptr);
    // The first pixel stands for the whole frame, which is one even colour.
    const auto* p = static_cast<const std::uint8_t*>(veiled->pixels);
    EXPECT_TRUE(near({p[0], p[1], p[2], p[3]}, {128, 128, 128, 255}));
    SDL_FreeSurface(veiled);
}

TEST_F(SpriteDrawingTest, AMissingOrUndecodablePictureDrawsNothingAndDoesNotStopTheFrame) {
    std::ofstream(folder_ / "broken.png") << "not a picture";
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    // A texture whose pixels are gone by the time it is drawn.
    makePicture("gone.png", 8, 8, kRed);
    RefPtr<Sprite> sprite = addSprite("gone.png", 10, 10);
    // The order matters: overwritten before the sprite is made, the file would give null as above;
    // overwritten after a draw, the texture would already be uploaded.
    std::ofstream(folder_ / "gone.png", std::ios::trunc) << "now broken";
    drawFrame();
    EXPECT_TRUE(near(pixelAt(10, 10), kBlack));
}

TEST_F(SpriteDrawingTest, TexturesComeBackAfterTheContextIsRebuilt) {
    makePicture("red.png", 16, 16, kRed);
    addSprite("red.png", 16, 16);
    drawFrame();
    ASSERT_EQ(renderer_->textureUploads(), 1u);
    ASSERT_TRUE(renderer_->contextRestored());
    drawFrame();
    // The count runs on across the rebuild, so 2 means that the picture was uploaded once more.
    EXPECT_EQ(renderer_->textureUploads(), 2u);
    EXPECT_TRUE(near(pixelAt(16, 16), kRed));
}

}  // namespace
}  // namespace rendertest

namespace rendertest {
namespace {

// A solid texture made in memory, as labels make theirs.
engine::RefPtr<engine::Texture> solidTexture(Pixel colour) {
    return engine::Texture::fromImage("", filledImage(16, 16, colour));
}

TEST_F(SpriteDrawingTest, AStillFrameIsNotDrawnAgainButAnyChangeIs) {
    makePicture("red.png", 16, 16, kRed);
    RefPtr<Sprite> sprite = addSprite("red.png", 16, 16);
    RefPtr<engine::ColorLayer> layer = engine::ColorLayer::create({0, 0, 255}, 255);
    // Cut down from the whole window, as the layer is added after the sprite and would otherwise
    // cover the pixel checked below.
    layer->setContentSize({8, 8});
    scene_->addChild(layer);
    drawFrame();
    EXPECT_TRUE(renderer_->lastFrameRedrawn());
    drawFrame();
    EXPECT_FALSE(renderer_->lastFrameRedrawn());
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 2u);  // what the frame takes, drawn or not
    EXPECT_TRUE(near(pixelAt(16, 16), kRed));

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Applied in turn to the same scene with nothing undone, so each must differ from the state
    // the earlier ones left: "show" is a change only because "hide" comes before it.
    const Change changes[] = {
        {"move", [&] { sprite->setPosition(18, 16); }},
        {"opacity", [&] { sprite->setOpacity(200); }},
        {"colour",
         [&] {
             layer->setColor({0, 255, 0});
         }},
        {"hide", [&] { sprite->setVisible(false); }},
        {"show", [&] { sprite->setVisible(true); }},
        {"flip", [&] { sprite->setFlipX(true); }},
        {"new child",
         [&] {
             scene_->addChild(engine::ColorLayer::create({9, 9, 9}, 10));
         }},
        {"framebuffer lost", [&] { renderer_->invalidate(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // The first draw must notice the change; the second must find the frame still again, which
        // shows that the changed frame became the new one to compare with.
        change.apply();
        drawFrame();
        EXPECT_TRUE(renderer_->lastFrameRedrawn());
        drawFrame();
        EXPECT_FALSE(renderer_->lastFrameRedrawn());
    }
    // A veil the director did not ask for is a different frame too.
    renderer_->renderFrame({scene_.get(), 0.5f});
    EXPECT_TRUE(renderer_->lastFrameRedrawn());
}

TEST_F(SpriteDrawingTest, ANewTextureInTheSamePlaceIsDrawn) {
    RefPtr<Sprite> sprite = Sprite::createWithTexture(solidTexture(kRed));
    sprite->setPosition(16, 16);
    scene_->addChild(sprite);
    drawFrame();
    EXPECT_TRUE(near(pixelAt(16, 16), kRed));
    // The red texture dies with its GL name before the blue one is uploaded (drivers that
    // reuse names would give the blue one the same).
    sprite->setTexture(nullptr);
    sprite->setTexture(solidTexture(kBlue));
    drawFrame();
    // Position and size are unchanged and the GL name may be too, so a comparison by these alone
    // would take this for a still frame.
    EXPECT_TRUE(renderer_->lastFrameRedrawn());
    EXPECT_TRUE(near(pixelAt(16, 16), kBlue));
}

}  // namespace
}  // namespace rendertest

namespace rendertest {
namespace {

TEST_F(RenderTest, APictureLargerThanTheDriverDrawsIsSkipped) {
    GLint largest = 0;
    engine::gl::api.GetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // One pixel wider than the driver's limit, which is asked for at run time as it varies, and
    // only 2 high to keep the image small.
    RefPtr<Sprite> sprite = Sprite::createWithTexture(
        engine::Texture::fromImage("huge", filledImage(largest + 1, 2, {255, 255, 255, 255})));
    sprite->setPosition(32, 48);
    scene_->addChild(sprite);
    drawFrame();
    // Drawn, the picture would cover y 47 to 49 across the whole window and turn this pixel white.
    EXPECT_TRUE(near(pixelAt(32, 48), kBlack));
    EXPECT_EQ(renderer_->textureUploads(), 0u);
}

// Zero and negative sides are both refused, in either dimension. The window size passed along is
// valid, so the view alone is the cause.
TEST_F(RenderTest, ARendererForAnEmptyViewIsRefused) {
    EXPECT_EQ(engine::GlRenderer::create({0, 96}, kWidth, kHeight), nullptr);
    EXPECT_EQ(engine::GlRenderer::create({64, -1}, kWidth, kHeight), nullptr);
}

}  // namespace
}  // namespace rendertest
