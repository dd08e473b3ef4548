/*
 * Saves a scene, a subtree and the last drawn frame to picture files, then decodes the files again
 * and compares single pixels. The fixture puts a red square near the top left and a blue strip
 * along the bottom, so a few probe points reveal a wrong size, colour or vertical direction. Probe
 * points count y from the bottom, like pixelAt, and readBack turns them into rows counted from the
 * top.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <fstream>

#include "RenderFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

namespace rendertest {
namespace {

using engine::RefPtr;

// Reads a saved picture back: its size and the colour at window point (x, y).
struct Saved {
    // A file that cannot be decoded keeps these values: width 0, and a colour of -1 that no
    // decoded byte can have.
    int w = 0, h = 0;
    Pixel at{-1, -1, -1, -1};
};

Saved readBack(const std::filesystem::path& file, int x, int y) {
    Saved result;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return result;
    // On a little-endian machine this format lays the bytes out as R, G, B, A, the order the
    // indices below rely on. It also gives JPEGs, which have no alpha, four bytes per pixel.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    result.w = s->w;
    result.h = s->h;
    // Row 0 is the top of the surface: y = 80 in a picture 96 high is row 15. The pitch is used
    // because a row may be padded.
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) +
                    static_cast<std::size_t>(s->h - 1 - y) * s->pitch + x * 4;
    result.at = {p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(s);
    return result;
}

class SavePictureTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        makePicture("red.png", 16, 16, {255, 0, 0, 255});
        RefPtr<engine::Sprite> sprite = engine::Sprite::create("red.png");
        sprite->setPosition(16, 80);  // the top-left corner, to catch upside-down saving
        scene_->addChild(sprite);
        // The strip covers y 0 to 8, so (40, 3) is blue and (40, 50) is empty background.
        RefPtr<engine::ColorLayer> strip = engine::ColorLayer::create({0, 0, 255}, 255);
        strip->setContentSize({64, 8});
        scene_->addChild(strip);
    }
};

TEST_F(SavePictureTest, SavesTheSceneAsPngOrJpegByExtensionAtTheWindowSize) {
    // The last name has an upper-case extension and lies in folders the test does not create, so
    // saving has to make them.
    for (const char* name : {"shot.png", "screenshot.jpg", "sub/dir/shot.JPEG"}) {
        SCOPED_TRACE(name);
        const auto file = folder_ / name;
        ASSERT_TRUE(renderer_->saveNodeImage(*scene_, file));
        const Saved top = readBack(file, 16, 80);
        EXPECT_EQ(top.w, kWidth);
        EXPECT_EQ(top.h, kHeight);
        // JPEG is lossy, hence a tolerance of 24 instead of the usual 6.
        EXPECT_TRUE(near(top.at, {255, 0, 0, 255}, 24));
        EXPECT_TRUE(near(readBack(file, 40, 3).at, {0, 0, 255, 255}, 24));
        EXPECT_TRUE(near(readBack(file, 40, 50).at, {0, 0, 0, 255}, 24));
    }
    // JPEG and PNG are what they say they are.
    std::ifstream jpeg(folder_ / "screenshot.jpg", std::ios::binary);
    // IMG_Load goes by content, so readBack would accept a PNG named .jpg; only the leading bytes
    // tell them apart.
    EXPECT_EQ(jpeg.get(), 0xFF);
    EXPECT_EQ(jpeg.get(), 0xD8);
    std::ifstream png(folder_ / "shot.png", std::ios::binary);
    EXPECT_EQ(png.get(), 0x89);
    EXPECT_EQ(png.get(), 'P');
}

TEST_F(SavePictureTest, SavingReplacesAnEarlierFileAndLeavesTheFrameAlone) {
    const auto file = folder_ / "screenshot.jpg";
    std::ofstream(file) << "an old screenshot";
    drawFrame();
    // Saving draws the scene too, but must not count towards the last frame's figures.
    const std::size_t calls = renderer_->drawCallsLastFrame();
    ASSERT_TRUE(renderer_->saveNodeImage(*scene_, file));
    EXPECT_EQ(readBack(file, 0, 0).w, kWidth);
    EXPECT_EQ(renderer_->drawCallsLastFrame(), calls);
    // The screen's framebuffer is still the one drawn to afterwards.
    drawFrame();
    EXPECT_TRUE(near(pixelAt(16, 80), {255, 0, 0, 255}));
}

TEST_F(SavePictureTest, SavesTheLastFrameWithItsVeil) {
    const auto file = folder_ / "frame.png";
    EXPECT_FALSE(renderer_->saveLastFrame(file));  // nothing drawn yet
    renderer_->renderFrame({scene_.get(), 0.5f});
    ASSERT_TRUE(renderer_->saveLastFrame(file));
    // Half a veil over red leaves 255 × 0.5, about 128.
    EXPECT_TRUE(near(readBack(file, 16, 80).at, {128, 0, 0, 255}));
}

TEST_F(SavePictureTest, SavingIntoAPlaceThatCannotBeWrittenFails) {
    // A plain file stands where a folder is needed, so the path fails whatever the user's
    // permissions are.
    std::ofstream(folder_ / "file") << "x";
    EXPECT_FALSE(renderer_->saveNodeImage(*scene_, folder_ / "file" / "shot.png"));
    // With a frame drawn, the refusal below can only come from the path.
    drawFrame();
    EXPECT_FALSE(renderer_->saveLastFrame(folder_ / "file" / "shot.jpg"));
}

TEST_F(SavePictureTest, ANodeInsideTheTreeIsSavedWhereItIsOnScreen) {
    RefPtr<engine::Node> holder = engine::Node::create();
    holder->setPosition(10, 0);
    scene_->addChild(holder);
    makePicture("green.png", 8, 8, {0, 255, 0, 255});
    RefPtr<engine::Sprite> sprite = engine::Sprite::create("green.png");
    sprite->setPosition(30, 50);
    holder->addChild(sprite);
    const auto file = folder_ / "node.png";
    ASSERT_TRUE(renderer_->saveNodeImage(*holder, file));
    // The holder's offset counts: 10 + 30 = 40. Without it the green square would span x 26 to 34
    // and miss this point.
    EXPECT_TRUE(near(readBack(file, 40, 50).at, {0, 255, 0, 255}));
    EXPECT_TRUE(near(readBack(file, 16, 80).at, {0, 0, 0, 255}));  // not the rest of the scene
}

}  // namespace
}  // namespace rendertest
