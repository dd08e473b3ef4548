// Pictures decoded ahead on their own thread are the very pixels a plain load gives, fail as a
// plain load fails, and may be dropped at any moment: by the scene that asked, with the cache,
// with the texture that took them.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/media/PictureDecodeThread.h"
#include "engine/media/PictureDecoder.h"
#include "engine/media/PicturePrefetch.h"
#include "engine/media/TextureCache.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

class PicturePrefetchTest : public EngineTest {
protected:
    enum class Kind { rgb, rgba, palette, colourKey, jpeg };

    // A picture with a different colour in every pixel, and, for the kinds with alpha, every
    // alpha: a conversion that swaps, drops or invents a channel shows.
    void makePatterned(const std::string& name, Kind kind, int w, int h) {
        const bool indexed = kind == Kind::palette || kind == Kind::colourKey;
        SDL_Surface* s =
            indexed ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8)
                    : SDL_CreateRGBSurfaceWithFormat(
                          0, w, h, 32,
                          kind == Kind::rgba ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
        ASSERT_NE(s, nullptr);
        if (indexed) {
            SDL_Color colours[256];
            for (int i = 0; i < 256; ++i)
                colours[i] = {static_cast<Uint8>(i), static_cast<Uint8>(255 - i),
                              static_cast<Uint8>(i * 7), 255};
            SDL_SetPaletteColors(s->format->palette, colours, 0, 256);
            if (kind == Kind::colourKey) SDL_SetColorKey(s, SDL_TRUE, 3);
        }
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < w; ++x) {
                const int v = x * 31 + y * 17;
                if (indexed) {
                    row[x] = static_cast<Uint8>(v);
                } else {
                    const Uint32 pixel =
                        SDL_MapRGBA(s->format, static_cast<Uint8>(v), static_cast<Uint8>(x * 3),
                                    static_cast<Uint8>(y * 5), static_cast<Uint8>(v * 13));
                    SDL_memcpy(row + x * s->format->BytesPerPixel, &pixel,
                               s->format->BytesPerPixel);
                }
            }
        }
        const std::string file = (folder_ / name).string();
        ASSERT_EQ(
            kind == Kind::jpeg ? IMG_SaveJPG(s, file.c_str(), 90) : IMG_SavePNG(s, file.c_str()), 0)
            << IMG_GetError();
        SDL_FreeSurface(s);
    }

    // The picture as SDL itself converts the whole surface.
    std::vector<std::uint8_t> convertedBySdl(const std::string& name) {
        SDL_Surface* decoded = IMG_Load((folder_ / name).c_str());
        EXPECT_NE(decoded, nullptr) << IMG_GetError();
        if (!decoded) return {};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(decoded);
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            bytes.insert(bytes.end(), row, row + rgba->w * 4);
        }
        SDL_FreeSurface(rgba);
        return bytes;
    }

    static std::vector<std::uint8_t> bytesOf(const engine::Image& image) {
        return {image.bytes(),
                image.bytes() + static_cast<std::size_t>(image.pitch()) * image.height()};
    }

    void writeFile(const std::string& name, const std::string& content) {
        std::ofstream(folder_ / name, std::ios::binary) << content;
    }

    struct Case {
        const char* name;
        Kind kind;
    };
    static constexpr Case kCases[] = {
        {"rgb.png", Kind::rgb},         {"rgba.png", Kind::rgba},  {"palette.png", Kind::palette},
        {"keyed.png", Kind::colourKey}, {"photo.jpg", Kind::jpeg},
    };
};

TEST_F(PicturePrefetchTest, DecodedPixelsAreSdlsConversionOfEveryKindOfPicture) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        makePatterned(c.name, c.kind, 37, 23);  // odd sizes: rows with padding in the surface
        std::string error;
        const auto image = engine::decodePictureFile(folder_ / c.name, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width(), 37);
        EXPECT_EQ(image->height(), 23);
        EXPECT_EQ(bytesOf(*image), convertedBySdl(c.name));
    }
}

TEST_F(PicturePrefetchTest, APrefetchedPictureLoadsAsAPlainOne) {
    engine::TextureCache& cache = director_->textureCache();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        makePatterned(c.name, c.kind, 600, 450);  // large: let go with its last holder
        std::string error;
        const auto plain = engine::decodePictureFile(folder_ / c.name, error);
        ASSERT_TRUE(plain) << error;

        engine::PicturePrefetch prefetch = cache.prefetch(c.name);
        EXPECT_TRUE(prefetch.active());
        engine::RefPtr<engine::Texture> texture = cache.load(c.name);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->pixelSize().width, 600);
        const engine::Image* pixels = texture->pixels();
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(bytesOf(*pixels), bytesOf(*plain));

        // Shown already: the prefetch keeps the texture itself, pixels and all, until it is
        // shown again.
        {
            engine::PicturePrefetch keeping = cache.prefetch(c.name);
            EXPECT_TRUE(keeping.active());
            const engine::WeakRef<engine::Texture> seen(texture);
            texture.reset();
            EXPECT_FALSE(seen.expired());
            texture = cache.load(c.name);
            EXPECT_EQ(texture.get(), seen.get());
        }
        // Once let go, a new prefetch decodes it again.
        texture.reset();
        engine::PicturePrefetch again = cache.prefetch(c.name);
        EXPECT_TRUE(again.active());
        texture = cache.load(c.name);
        pixels = texture->pixels();
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(bytesOf(*pixels), bytesOf(*plain));
        // A lost context decodes the file anew, as without a prefetch.
        texture->dropPixels();
        pixels = texture->pixels();
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(bytesOf(*pixels), bytesOf(*plain));
    }
}

// The load really uses what was decoded ahead: once the decoding thread has read the file, the
// file is replaced by another picture of the same size, and the texture still shows the first.
TEST_F(PicturePrefetchTest, ALoadTakesThePixelsDecodedAheadInsteadOfReadingTheFileAgain) {
    makePatterned("first.png", Kind::rgb, 600, 450);
    makePatterned("second.png", Kind::rgba, 600, 450);
    std::string error;
    const auto first = engine::decodePictureFile(folder_ / "first.png", error);
    const auto second = engine::decodePictureFile(folder_ / "second.png", error);
    ASSERT_TRUE(first && second) << error;
    ASSERT_NE(bytesOf(*first), bytesOf(*second));

    // The decoding thread is the only reader of first.png from here on; its closing the file
    // says it has read it.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, (folder_ / "first.png").c_str(), IN_CLOSE_NOWRITE), 0);
    engine::PicturePrefetch prefetch = director_->textureCache().prefetch("first.png");
    ASSERT_TRUE(prefetch.active());
    pollfd ready{watch, POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 20000), 1) << "the decoding thread never read the file";
    close(watch);

    std::filesystem::rename(folder_ / "second.png", folder_ / "first.png");
    engine::RefPtr<engine::Texture> texture = director_->textureCache().load("first.png");
    ASSERT_TRUE(texture);
    const engine::Image* pixels = texture->pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(bytesOf(*pixels), bytesOf(*first));
}

TEST_F(PicturePrefetchTest, APendingPictureTakenBeforeItsTurnOrTwiceDecodesAsAPlainOne) {
    makePatterned("rgb.png", Kind::rgb, 64, 64);
    std::string error;
    const auto plain = engine::decodePictureFile(folder_ / "rgb.png", error);
    ASSERT_TRUE(plain);
    // No thread ever gets to it: whoever wants it decodes it.
    engine::PendingPicture pending(folder_ / "rgb.png");
    for (int take = 0; take < 2; ++take) {
        const auto image = pending.take(error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(bytesOf(*image), bytesOf(*plain));
    }
    pending.decodeIfWaiting();  // too late: taken
}

TEST_F(PicturePrefetchTest, APrefetchFailsAsAPlainLoadFails) {
    writeFile("garbage.png", "this is no picture at all");
    makePatterned("whole.png", Kind::rgb, 64, 64);
    std::ifstream in(folder_ / "whole.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    writeFile("cut.png", bytes.substr(0, bytes.size() / 2));  // a good header, half the data
    std::string flipped = bytes;
    flipped[flipped.size() / 2] ^= 0x20;  // whole, but its image data fails its check value
    writeFile("flipped.png", flipped);

    struct Failure {
        const char* name;
        bool found;     // the file is there to decode
        bool textured;  // its header is good and it is whole: a texture, whose pixels cannot
                        // be decoded
    };
    const Failure failures[] = {{"missing.png", false, false},
                                {"garbage.png", true, false},
                                {"cut.png", true, false},
                                {"flipped.png", true, true}};
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        std::string plainError;
        EXPECT_FALSE(engine::decodePictureFile(folder_ / f.name, plainError));
        if (f.found) {
            engine::PictureDecodeThread thread;
            auto shared = std::make_shared<engine::PendingPicture>(folder_ / f.name);
            thread.decode(shared);
            std::string aheadError;
            EXPECT_FALSE(shared->take(aheadError));
            EXPECT_EQ(aheadError, plainError);
        }

        engine::TextureCache& cache = director_->textureCache();
        engine::PicturePrefetch prefetch = cache.prefetch(f.name);
        EXPECT_EQ(prefetch.active(), f.found);
        engine::RefPtr<engine::Texture> texture = cache.load(f.name);
        EXPECT_EQ(static_cast<bool>(texture), f.textured);
        if (texture) {
            EXPECT_EQ(texture->pixels(), nullptr);
        }
        // A name that failed once is not tried again, ahead or not.
        if (!f.textured) {
            EXPECT_FALSE(cache.prefetch(f.name).active());
        }
    }
}

TEST_F(PicturePrefetchTest, DroppingPrefetchesInFlightIsClean) {
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        names.push_back("large" + std::to_string(i) + ".png");
        makePatterned(names.back(), i % 2 ? Kind::rgba : Kind::rgb, 640, 700);
    }
    {
        // The scene that asked is gone at once, or after a load that never drew.
        engine::TextureCache& cache = director_->textureCache();
        for (const std::string& name : names)
            (void)cache.prefetch(name);
        engine::PicturePrefetch kept = cache.prefetch(names[0]);
        engine::RefPtr<engine::Texture> undrawn = cache.load(names[1]);
        (void)cache.prefetch(names[1]);
        undrawn.reset();
    }
    // The cache goes with prefetches queued and under way; a texture that took one before
    // outlives it and still gets its pixels.
    std::vector<engine::PicturePrefetch> held;
    for (const std::string& name : names)
        held.push_back(director_->textureCache().prefetch(name));
    engine::RefPtr<engine::Texture> survivor = director_->textureCache().load(names.back());
    scene_.reset();
    director_.reset();
    ASSERT_TRUE(survivor);
    const engine::Image* pixels = survivor->pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width(), 640);
    held.clear();
}

}  // namespace
}  // namespace enginetest
