/*
 * Checks that particle files turn into emitter settings, from the Base64 and gzip layers of an
 * embedded picture up to a whole loaded config. The helpers at the top work the other way round:
 * they pack the bytes of the scratch picture with zlib and write them as text, and the engine has
 * to undo both steps. Configs are loaded by bare file name, which works because the fixture has
 * pointed the file service at its folders. The last test edits one file between loads to see what
 * is read anew.
 */
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/media/TextureCache.h"
#include "engine/particles/Base64.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/particles/ParticleFixture.h"

namespace {

using engine::decodeBase64;
using engine::loadParticleConfig;

// Takes three bytes at a time as one 24-bit number and cuts it into four 6-bit indexes. In a short
// last group the absent bytes count as zero and '=' fills the unused places: the single byte 0x66
// gives n = 0x660000, indexes 25 and 32, and so "Zg==".
std::string encodeBase64(const std::vector<unsigned char>& bytes) {
    static const char* kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// Packs everything in one call. The checks are EXPECT because the ASSERT macros only compile in
// functions that return void.
std::vector<unsigned char> gzip(const std::vector<unsigned char>& bytes) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound needs the stream set up above. The buffer must hold the whole result, as the
    // single Z_FINISH call returns Z_STREAM_END only when all the output fits.
    std::vector<unsigned char> out(deflateBound(&z, bytes.size()) + 32);
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The stream buffer iterators copy raw bytes and skip no whitespace. A file that can't be opened
// gives an empty vector, which the caller has to check for.
std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// "Zm9vYg" has its padding left out and still decodes, and the case after "foobar" has spaces and
// line breaks that must be skipped.
TEST(Base64, DecodesTheStandardVectors) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"", ""},
                 {"Zg==", "f"},
                 {"Zm8=", "fo"},
                 {"Zm9v", "foo"},
                 {"Zm9vYg", "foob"},
                 {"Zm9vYmE=", "fooba"},
                 {"Zm9vYmFy", "foobar"},
                 {"Zm9v\n YmFy\r\n", "foobar"},
                 {"+/8=", "\xFB\xFF"}};
    for (const auto& c : cases) {
        const auto bytes = decodeBase64(c.in);
        ASSERT_TRUE(bytes) << c.in;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.out) << c.in;
    }
    // Each string breaks a different rule: a character outside the alphabet, a lone character that
    // carries only 6 bits of a byte, data after the padding, and '-' from the URL-safe alphabet.
    for (const char* bad : {"Zm9v!", "Z", "Zg==Zg", "Zm-v"})
        EXPECT_FALSE(decodeBase64(bad)) << bad;
}

using EmbeddedImageTest = ParticleFixture;

TEST_F(EmbeddedImageTest, DecodesPlainAndGzippedPictures) {
    const std::vector<unsigned char> png = readBytes(scratch_ / "spark.png");
    // A PNG signature alone is 8 bytes, so anything longer shows that there is a picture to work
    // with.
    ASSERT_GT(png.size(), 8u);
    for (const auto& bytes : {png, gzip(png)}) {
        auto texture = engine::decodeEmbeddedImage(encodeBase64(bytes), "spark");
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->pixelSize(), (engine::Size{8, 4}));
        ASSERT_NE(texture->pixels(), nullptr);
    }
    // Half of the stream has a good gzip header but no end, so the failure has to come from
    // unpacking.
    std::vector<unsigned char> truncated = gzip(png);
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(engine::decodeEmbeddedImage(encodeBase64(truncated), "cut"));
    EXPECT_FALSE(engine::decodeEmbeddedImage("not base64 at all!", "text"));
    // These bytes encode to the valid text "AQIDBAU=", so this gets past Base64 and must be
    // refused as a picture.
    EXPECT_FALSE(engine::decodeEmbeddedImage(encodeBase64({1, 2, 3, 4, 5}), "noise"));
}

using ParticleConfigTest = ParticleFixture;

// Whole numbers are compared exactly because a float holds them without rounding; 2.2 has no exact
// binary form and needs the tolerant check.
TEST_F(ParticleConfigTest, ReadsEveryKindOfNumber) {
    const auto c = loadParticleConfig("gravity.plist");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->mode, engine::EmitterMode::gravity);
    EXPECT_EQ(c->maxParticles, 10);
    EXPECT_FLOAT_EQ(c->lifespan, 2.2f);
    EXPECT_EQ(c->lifespanVariance, 0);  // <real/>
    EXPECT_EQ(c->angleVariance, 0);     // <real></real>
    EXPECT_EQ(c->duration, -1);         // negative <integer>
    EXPECT_EQ(c->gravity.y, -50);       // negative <integer>
    EXPECT_EQ(c->rotationEnd, -90);
    EXPECT_EQ(c->angle, 90);
    EXPECT_EQ(c->speed, 100);
    EXPECT_EQ(c->sourcePosition, (engine::Vec2{160, 240}));
    EXPECT_EQ(c->startSize, 32);
    EXPECT_EQ(c->finishSize, 8);
    EXPECT_FLOAT_EQ(c->startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c->startColor.b, 0.25f);
    EXPECT_EQ(c->finishColor.a, 0);
    EXPECT_EQ(c->blendSource, 770);
    EXPECT_EQ(c->blendDestination, 1);
    EXPECT_EQ(c->positionType, engine::ParticlePositionType::grouped);
    EXPECT_EQ(c->yCoordFlipped, -1);
    EXPECT_EQ(c->textureFileName, "missing_spark.png");
}

TEST_F(ParticleConfigTest, EmbeddedGzipPictureIsUsedWhenTheNamedOneIsMissing) {
    const auto c = loadParticleConfig("gravity.plist");
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->texture);
    // The size tells the embedded picture apart from the 8 by 4 "spark.png" in the scratch folder.
    EXPECT_EQ(c->texture->pixelSize(), (engine::Size{2, 2}));
    const engine::Image* pixels = c->texture->pixels();
    ASSERT_NE(pixels, nullptr);
    const std::uint32_t* row = pixels->row(0);
    EXPECT_EQ(row[0], 0xFF0000FFu);  // red, opaque (A B G R from the top byte)
    EXPECT_EQ(row[1], 0xFF00FF00u);  // green
}

TEST_F(ParticleConfigTest, NamedPictureComesThroughTheTextureCache) {
    const auto c = loadParticleConfig("radius.plist");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->mode, engine::EmitterMode::radius);
    EXPECT_EQ(c->startRadius, 100);
    EXPECT_EQ(c->endRadius, 0);
    EXPECT_EQ(c->rotatePerSecond, 90);
    // The loader passes -1 through unchanged. Its meaning, keeping the start size, shows only once
    // the system runs.
    EXPECT_EQ(c->finishSize, -1);
    ASSERT_TRUE(c->texture);
    EXPECT_EQ(c->texture, director_.textureCache().load("spark.png"));
}

TEST_F(ParticleConfigTest, IntegerAndRealFilesGiveTheSameEmitter) {
    const auto ints = loadParticleConfig("ints.plist");
    const auto reals = loadParticleConfig("reals.plist");
    ASSERT_TRUE(ints && reals);
    // Pointers let both configs go through one set of checks without being copied; both outlive
    // the loop.
    for (const auto* c : {&*ints, &*reals}) {
        EXPECT_EQ(c->maxParticles, 25);
        EXPECT_EQ(c->lifespan, 3);
        EXPECT_EQ(c->duration, -1);
        EXPECT_EQ(c->angle, -45);
        EXPECT_EQ(c->speed, 120);
        EXPECT_EQ(c->gravity.y, -30);
        EXPECT_EQ(c->positionType, engine::ParticlePositionType::relative);
        EXPECT_EQ(c->blendDestination, 771);
        // Keys the files leave out keep their defaults.
        EXPECT_EQ(c->blendSource, 770);
        EXPECT_EQ(c->startColor.a, 1);
    }
}

TEST_F(ParticleConfigTest, BadFilesGiveNothing) {
    for (const char* file : {"notaplist.plist", "array.plist", "nomax.plist", "absent.plist"}) {
        ::testing::internal::CaptureStderr();
        // These checks must not return early, or the capture of stderr would stay switched on. The
        // log covers both calls, so the file name has to appear at least once between them.
        EXPECT_FALSE(loadParticleConfig(file)) << file;
        EXPECT_FALSE(engine::ParticleSystem::create(file)) << file;
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(file), std::string::npos) << log;
    }
}

}  // namespace

// Files already read are remembered by their bytes: a file rewritten is read anew, and the
// named picture is asked of the texture cache every time, so one gone is not reused.
TEST_F(ParticleConfigTest, AFileReadAgainFollowsItsBytesAndItsPicture) {
    std::ifstream original(std::filesystem::path(YOMIKA_SOURCE_DIR) /
                           "tests/particles/fixtures/radius.plist");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(original)), std::istreambuf_iterator<char>());
    const auto write = [&](const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the bytes are written out
        // before the next load. Opening it again replaces the old content.
        std::ofstream(scratch_ / "changing.plist", std::ios::binary) << bytes;
    };
    write(text);
    const auto first = loadParticleConfig("changing.plist");
    ASSERT_TRUE(first);
    const auto again = loadParticleConfig("changing.plist");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->maxParticles, first->maxParticles);
    EXPECT_EQ(again->texture, director_.textureCache().load("spark.png"));

    // Finds the value without knowing its tag. In "<key>maxParticles</key><integer>2</integer>"
    // the key takes 23 characters, the next "</" is at 33 and the last '>' before it at 31, so the
    // one character at 32 is replaced by 77.
    const std::string key = "<key>maxParticles</key>";
    const std::size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos);
    const std::size_t value = text.find("</", at + key.size() + 1);
    const std::size_t start = text.rfind('>', value) + 1;
    text.replace(start, value - start, "77");
    write(text);
    const auto rewritten = loadParticleConfig("changing.plist");
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(rewritten->maxParticles, 77);

    // The plist keeps the bytes of the load before, so only the picture has changed. The load must
    // still succeed, just without a texture.
    std::filesystem::remove(scratch_ / "spark.png");
    const auto withoutPicture = loadParticleConfig("changing.plist");
    ASSERT_TRUE(withoutPicture);
    EXPECT_EQ(withoutPicture->texture, nullptr);
}
