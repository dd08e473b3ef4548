// A prefetched picture is taken up by the renderer in bands over the frames before it is shown,
// and the texture that results draws exactly as one uploaded whole on its first frame: whether
// all its bands went ahead, only some did before it was needed, or it was let go half-way.
#include <chrono>
#include <thread>
#include <vector>

#include "RenderFixture.h"
#include "engine/media/PictureDecoder.h"
#include "engine/media/TextureCache.h"
#include "engine/nodes/Sprite.h"

namespace rendertest {
namespace {

using engine::RefPtr;

class UploadAheadTest : public RenderTest {
protected:
    // Wide and low, large enough for the cache to let it go with its sprite, and no wider than
    // pictures are decoded: a band is 64 of its 192 rows, and the window shows every row of it
    // at half height. Every pixel differs from its neighbours in colour and alpha, so a band
    // sent to the wrong rows, or left out, shows.
    static constexpr int kPictureWidth = engine::kLargestDecodedSide;
    static constexpr int kPictureHeight = 192;
    static constexpr int kBands = 3;

    void SetUp() override {
        RenderTest::SetUp();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < kPictureHeight; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < kPictureWidth; ++x) {
                const int v = x * 37 + y * 11;
                row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(v), static_cast<Uint8>(y * 5),
                                     static_cast<Uint8>(x * 3), static_cast<Uint8>(128 + v % 128));
            }
        }
        ASSERT_EQ(IMG_SavePNG(s, (folder_ / "wide.png").c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    void show(RefPtr<engine::Texture> texture) {
        sprite_ = engine::Sprite::createWithTexture(std::move(texture));
        ASSERT_NE(sprite_, nullptr);
        sprite_->setAnchorPoint({0, 0});
        sprite_->setPosition(0, 0);
        sprite_->setScaleY(static_cast<float>(kHeight) / kPictureHeight);
        scene_->addChild(sprite_);
    }
    void hide() {
        if (sprite_) sprite_->removeFromParent();
        sprite_ = nullptr;
    }

    std::vector<Pixel> framePixels() {
        std::vector<Pixel> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back(pixelAt(x, y));
        }
        return pixels;
    }

    static ::testing::AssertionResult same(const std::vector<Pixel>& a,
                                           const std::vector<Pixel>& b) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ";
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a)
                return ::testing::AssertionFailure() << "pixel " << i << " differs";
        }
        return ::testing::AssertionSuccess();
    }

    // Waits for the decoding thread, as a scene's frames would while the picture is coming.
    static void waitForPixels(engine::Texture& texture) {
        for (int i = 0; i < 2000 && !texture.pixelsAtHand(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(texture.pixelsAtHand());
    }

    // The frame of the picture uploaded whole on its first frame.
    std::vector<Pixel> drawnPlainly() {
        show(director_->textureCache().load("wide.png"));
        drawFrame();
        std::vector<Pixel> pixels = framePixels();
        hide();
        drawFrame();
        return pixels;
    }

    RefPtr<engine::Sprite> sprite_;
};

TEST_F(UploadAheadTest, APictureTakenUpInBandsDrawsAsOneUploadedWhole) {
    const std::vector<Pixel> plain = drawnPlainly();
    engine::TextureCache& cache = director_->textureCache();
    ASSERT_EQ(cache.size(), 0u) << "the large picture went with its sprite";

    engine::PicturePrefetch coming = cache.prefetch("wide.png");
    RefPtr<engine::Texture> texture = cache.load("wide.png");
    ASSERT_NE(texture, nullptr);
    waitForPixels(*texture);
    const auto uploads = renderer_->textureUploads();
    int frames = 0;
    while (!texture->handle() && frames < 10) {
        drawFrame();
        ++frames;
    }
    EXPECT_EQ(frames, kBands);
    EXPECT_EQ(renderer_->textureUploads(), uploads + 1);
    EXPECT_TRUE(cache.upcoming().empty());

    show(texture);
    drawFrame();
    EXPECT_EQ(renderer_->textureUploads(), uploads + 1) << "shown without another upload";
    EXPECT_TRUE(same(framePixels(), plain));
}

TEST_F(UploadAheadTest, APictureNeededBeforeItsLastBandIsFinishedOnItsFirstFrame) {
    const std::vector<Pixel> plain = drawnPlainly();
    engine::TextureCache& cache = director_->textureCache();
    const auto uploads = renderer_->textureUploads();

    engine::PicturePrefetch coming = cache.prefetch("wide.png");
    RefPtr<engine::Texture> texture = cache.load("wide.png");
    waitForPixels(*texture);
    renderer_->prepareAhead(cache.upcoming());  // one band of three
    EXPECT_EQ(texture->handle(), nullptr);
    EXPECT_EQ(renderer_->textureUploads(), uploads);

    show(texture);
    drawFrame();
    EXPECT_NE(texture->handle(), nullptr);
    EXPECT_EQ(renderer_->textureUploads(), uploads + 1);
    EXPECT_TRUE(same(framePixels(), plain));
}

TEST_F(UploadAheadTest, APictureLetGoHalfWayIsForgottenAndTheNextOneStartsAfresh) {
    const std::vector<Pixel> plain = drawnPlainly();
    engine::TextureCache& cache = director_->textureCache();
    {
        engine::PicturePrefetch coming = cache.prefetch("wide.png");
        RefPtr<engine::Texture> texture = cache.load("wide.png");
        waitForPixels(*texture);
        renderer_->prepareAhead(cache.upcoming());
    }
    // The scene that asked has gone: nothing is left of the picture, and no frame touches it.
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_TRUE(cache.upcoming().empty());
    drawFrame();
    drawFrame();

    engine::PicturePrefetch again = cache.prefetch("wide.png");
    RefPtr<engine::Texture> texture = cache.load("wide.png");
    waitForPixels(*texture);
    for (int i = 0; i < kBands; ++i)
        drawFrame();
    EXPECT_NE(texture->handle(), nullptr);
    show(texture);
    drawFrame();
    EXPECT_TRUE(same(framePixels(), plain));
}

}  // namespace
}  // namespace rendertest
