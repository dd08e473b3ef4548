// Pictures whose headers claim sizes far beyond any of the game's are refused by their
// headers, before the decoder allocates a pixel: a tiny file cannot make the game grow by
// gigabytes.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/PictureDecoder.h"
#include "engine/media/PictureHeader.h"
#include "engine/media/PictureIntegrity.h"
#include "engine/nodes/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

using Bytes = std::vector<unsigned char>;

void appendBigEndian(Bytes& out, std::uint32_t value, int count) {
    for (int shift = (count - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

std::uint32_t crc32(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendChunk(Bytes& png, const char* type, const Bytes& data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()), 4);
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    appendBigEndian(png, crc32(&png[typeAt], png.size() - typeAt), 4);
}

// A well-formed PNG of a few dozen bytes whose header claims width × height RGBA pixels;
// its one compressed row is all the image data it has.
Bytes claimingPng(std::uint32_t width, std::uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    appendBigEndian(header, width, 4);
    appendBigEndian(header, height, 4);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, no interlace
    appendChunk(png, "IHDR", header);
    // A zlib stream of one stored byte.
    appendChunk(png, "IDAT",
                {0x78, 0x01, 0x01, 0x01, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x01, 0x00, 0x01});
    appendChunk(png, "IEND", {});
    return png;
}

// A baseline grey JPEG with every table a decoder needs to start, claiming width × height.
Bytes claimingJpeg(std::uint16_t width, std::uint16_t height) {
    Bytes jpeg = {0xFF, 0xD8};
    jpeg.insert(jpeg.end(),
                {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    jpeg.insert(jpeg.end(), {0xFF, 0xDB, 0x00, 0x43, 0x00});
    jpeg.insert(jpeg.end(), 64, 0x01);
    jpeg.insert(jpeg.end(), {0xFF, 0xC0, 0x00, 0x0B, 0x08});
    appendBigEndian(jpeg, height, 2);
    appendBigEndian(jpeg, width, 2);
    jpeg.insert(jpeg.end(), {0x01, 0x01, 0x11, 0x00});
    for (unsigned char tableClass : {0x00, 0x10}) {
        jpeg.insert(jpeg.end(), {0xFF, 0xC4, 0x00, 0x14, tableClass, 0x01});
        jpeg.insert(jpeg.end(), 15, 0x00);
        jpeg.push_back(0x00);
    }
    jpeg.insert(jpeg.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00});
    jpeg.insert(jpeg.end(), {0x00, 0x00, 0xFF, 0xD9});
    return jpeg;
}

void appendLittleEndian(Bytes& out, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A lossless WebP whose header claims width × height (each at most 16384), with a few bytes of
// picture data after it.
Bytes claimingWebp(std::uint32_t width, std::uint32_t height) {
    Bytes data = {0x2F};
    appendLittleEndian(data, (width - 1) | (height - 1) << 14 | 1u << 28, 4);
    data.insert(data.end(), {0x00, 0x00, 0x00, 0x00});
    Bytes webp = {'R', 'I', 'F', 'F'};
    appendLittleEndian(webp, static_cast<std::uint32_t>(12 + data.size()), 4);
    webp.insert(webp.end(), {'W', 'E', 'B', 'P', 'V', 'P', '8', 'L'});
    appendLittleEndian(webp, static_cast<std::uint32_t>(data.size()), 4);
    webp.insert(webp.end(), data.begin(), data.end());
    return webp;
}

// An extended WebP header stating a canvas of width × height (each at most 2^24), nothing after.
Bytes claimingExtendedWebp(std::uint32_t width, std::uint32_t height) {
    Bytes webp = {'R', 'I', 'F', 'F'};
    appendLittleEndian(webp, 4 + 18, 4);
    webp.insert(webp.end(), {'W', 'E', 'B', 'P', 'V', 'P', '8', 'X'});
    appendLittleEndian(webp, 10, 4);
    appendLittleEndian(webp, 0, 4);
    appendLittleEndian(webp, width - 1, 3);
    appendLittleEndian(webp, height - 1, 3);
    return webp;
}

// Runs `work` in a child process whose address space may grow by at most a gigabyte beyond
// what it has, and gives its exit status (-1 when it did not exit normally). A decoder that
// tries to allocate a bomb's pixels fails there instead of exhausting the machine's memory.
int inAGigabyteMore(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        long long sizeKb = 0;
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmSize:")) sizeKb = std::stoll(line.substr(7));
        }
        const rlim_t limit = static_cast<rlim_t>(sizeKb + (1LL << 20)) * 1024;
        const rlimit cap{limit, limit};
        if (sizeKb == 0 || ::setrlimit(RLIMIT_AS, &cap) != 0) ::_exit(100);
        ::_exit(work());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using PictureBombTest = EngineTest;

TEST_F(PictureBombTest, HeadersClaimingHugeSizesAreRefusedBeforeDecoding) {
    struct Bomb {
        const char* file;
        Bytes bytes;
        const char* claim;
    };
    const Bomb bombs[] = {
        {"bomb.png", claimingPng(65535, 65535), "65535x65535"},
        {"wide.png", claimingPng(20000, 20000), "20000x20000"},
        {"huge.png", claimingPng(0x7FFFFFFF, 1), "2147483647x1"},
        {"beyond.png", claimingPng(0xFFFFFFFF, 0xFFFFFFFF), "4294967295x4294967295"},
        {"bomb.jpg", claimingJpeg(65535, 65535), "65535x65535"},
        {"bomb.webp", claimingWebp(16384, 16384), "16384x16384"},
        {"canvas.webp", claimingExtendedWebp(1 << 24, 1 << 24), "16777216x16777216"},
    };
    EXPECT_LT(bombs[0].bytes.size(), 80u);
    for (const Bomb& bomb : bombs) {
        SCOPED_TRACE(bomb.file);
        std::ofstream(folder_ / bomb.file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bomb.bytes.data()),
                   static_cast<std::streamsize>(bomb.bytes.size()));
        ::testing::internal::CaptureStderr();
        const int status = inAGigabyteMore([&] {
            std::string fileError, bytesError;
            if (engine::decodePictureFile(folder_ / bomb.file, fileError)) return 1;
            if (engine::decodePictureBytes(bomb.bytes, bytesError)) return 2;
            if (fileError.find(bomb.claim) == std::string::npos) return 3;
            if (bytesError.find(bomb.claim) == std::string::npos) return 4;
            // The engine's callers get nothing, as for a missing picture.
            if (engine::Sprite::create(bomb.file)) return 5;
            return 0;
        });
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0) << log;
        // One line, naming the file and the size it claims.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find(bomb.file), std::string::npos) << log;
        EXPECT_NE(log.find(bomb.claim), std::string::npos) << log;
    }
}

TEST_F(PictureBombTest, PicturesUpToTheLargestSideDecodeAndOneBeyondIsRefused) {
    makePicture("widest.png", engine::kLargestPictureSide, 2);
    makePicture("toowide.png", engine::kLargestPictureSide + 1, 2);
    makePicture("tootall.png", 2, engine::kLargestPictureSide + 1);
    std::string error;
    // Decoded scaled down to the largest side kept in memory, and drawn at its full size.
    const auto widest = engine::decodePictureFile(folder_ / "widest.png", error);
    ASSERT_TRUE(widest) << error;
    EXPECT_EQ(widest->width(), engine::kLargestDecodedSide);
    EXPECT_EQ(widest->height(), 1);
    const auto sprite = engine::Sprite::create("widest.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize().width, engine::kLargestPictureSide);
    for (const char* name : {"toowide.png", "tootall.png"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(engine::decodePictureFile(folder_ / name, error));
        EXPECT_NE(error.find("4097"), std::string::npos) << error;
        EXPECT_FALSE(engine::Sprite::create(name));
    }
    // The size of a real JPEG is read from its frame header, without decoding.
    SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_EQ(IMG_SaveJPG(grey, (folder_ / "small.jpg").c_str(), 90), 0);
    SDL_FreeSurface(grey);
    const auto header = engine::readPictureHeader(folder_ / "small.jpg", error);
    ASSERT_TRUE(header) << error;
    EXPECT_EQ(header->width, 30);
    EXPECT_EQ(header->height, 20);
    EXPECT_TRUE(engine::Sprite::create("small.jpg"));
}

Bytes readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A picture that is not whole is refused like a missing one, with one line in the log, and
// never hands the decoder a length that runs past the end of the file: with one, the PNG
// decoder read on for ever. Each case runs in a child that a hang would not outlive.
TEST_F(PictureBombTest, PicturesThatAreNotWholeAreRefusedLikeMissingOnes) {
    makePicture("whole.png", 64, 48);
    SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_EQ(IMG_SaveJPG(grey, (folder_ / "whole.jpg").c_str(), 90), 0);
    SDL_FreeSurface(grey);
    const Bytes png = readBytes(folder_ / "whole.png");
    const Bytes jpeg = readBytes(folder_ / "whole.jpg");
    constexpr std::size_t kAfterHeaderChunk = 8 + 25;  // signature, IHDR with its frame
    ASSERT_GT(png.size(), kAfterHeaderChunk + 8);
    ASSERT_GT(jpeg.size(), 100u);

    struct Case {
        const char* file;
        std::function<void(Bytes&)> spoil;
    };
    const Case cases[] = {
        // The chunk after the header claims a length past the end of the file.
        {"lying.png",
         [](Bytes& b) {
             b[kAfterHeaderChunk] = 0x7F;
             b[kAfterHeaderChunk + 1] = 0xFF;
         }},
        {"cut.png", [](Bytes& b) { b.resize(b.size() - 20); }},
        // Whole in its structure, but a chunk fails its check value: refused when decoded.
        {"flipped.png", [](Bytes& b) { b[b.size() - 20] ^= 0x40; }},
        // The segment after the start of image claims a length past the end of the file.
        {"lying.jpg",
         [](Bytes& b) {
             b[4] = 0xFF;
             b[5] = 0xF0;
         }},
        {"cut.jpg", [](Bytes& b) { b.resize(12); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Bytes bytes = std::string_view(c.file).ends_with(".png") ? png : jpeg;
        c.spoil(bytes);
        writeBytes(folder_ / c.file, bytes);
        ::testing::internal::CaptureStderr();
        const int status = inAGigabyteMore([&] {
            ::alarm(30);
            std::string fileError, bytesError;
            if (engine::decodePictureFile(folder_ / c.file, fileError)) return 1;
            if (engine::decodePictureBytes(bytes, bytesError)) return 2;
            if (fileError.find("check value") != std::string::npos) return 0;
            if (engine::Sprite::create(c.file)) return 3;
            return 0;
        });
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0) << "1, 2: decoded; 3: a sprite; -1: it hung\n" << log;
        if (c.file == std::string_view("flipped.png")) continue;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find(c.file), std::string::npos) << log;
    }
    // The pictures they were made from are whole.
    EXPECT_TRUE(engine::Sprite::create("whole.png"));
    EXPECT_TRUE(engine::Sprite::create("whole.jpg"));
}

// Grey 30 × 20 pictures as libwebp writes them: lossy, lossless, and lossy with an alpha plane
// (the extended form).
const Bytes kLossyWebp = {0x52, 0x49, 0x46, 0x46, 0x30, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50,
                          0x56, 0x50, 0x38, 0x20, 0x24, 0x00, 0x00, 0x00, 0xF0, 0x02, 0x00, 0x9D,
                          0x01, 0x2A, 0x1E, 0x00, 0x14, 0x00, 0x3E, 0x6D, 0x36, 0x99, 0x48, 0xA4,
                          0x23, 0x22, 0xA1, 0x28, 0x08, 0x00, 0x80, 0x0D, 0x89, 0x69, 0x00, 0x00,
                          0x4B, 0x26, 0xD0, 0x00, 0x00, 0xE4, 0x40, 0x00};
const Bytes kLosslessWebp = {0x52, 0x49, 0x46, 0x46, 0x1E, 0x00, 0x00, 0x00, 0x57, 0x45,
                             0x42, 0x50, 0x56, 0x50, 0x38, 0x4C, 0x11, 0x00, 0x00, 0x00,
                             0x2F, 0x1D, 0xC0, 0x04, 0x00, 0x07, 0x50, 0xC0, 0x02, 0x16,
                             0xB0, 0xFF, 0x81, 0x88, 0xE8, 0x7F, 0x00, 0x00};
const Bytes kTranslucentWebp = {
    0x52, 0x49, 0x46, 0x46, 0x54, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50, 0x38, 0x58,
    0x0A, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x1D, 0x00, 0x00, 0x13, 0x00, 0x00, 0x41, 0x4C,
    0x50, 0x48, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x07, 0x50, 0xB2, 0x88, 0x08, 0x44, 0x44, 0xFF, 0x03,
    0x56, 0x50, 0x38, 0x20, 0x24, 0x00, 0x00, 0x00, 0xF0, 0x02, 0x00, 0x9D, 0x01, 0x2A, 0x1E, 0x00,
    0x14, 0x00, 0x3E, 0x6D, 0x36, 0x99, 0x48, 0xA4, 0x23, 0x22, 0xA1, 0x28, 0x08, 0x00, 0x80, 0x0D,
    0x89, 0x69, 0x00, 0x00, 0x4B, 0x26, 0xD0, 0x00, 0x00, 0xE4, 0x40, 0x00};

TEST_F(PictureBombTest, WebPicturesOfEveryFormAreMeasuredByTheirHeadersAndDecode) {
    struct Form {
        const char* file;
        const Bytes* bytes;
        unsigned alpha;
    };
    for (const Form& form :
         {Form{"lossy.webp", &kLossyWebp, 255}, Form{"lossless.webp", &kLosslessWebp, 255},
          Form{"translucent.webp", &kTranslucentWebp, 100}}) {
        SCOPED_TRACE(form.file);
        std::string error;
        const auto header = engine::readPictureHeader(*form.bytes, error);
        ASSERT_TRUE(header) << error;
        EXPECT_EQ(header->width, 30);
        EXPECT_EQ(header->height, 20);
        const auto image = engine::decodePictureBytes(*form.bytes, error);
        ASSERT_TRUE(image) << error;
        ASSERT_EQ(image->width(), 30);
        ASSERT_EQ(image->height(), 20);
        const std::uint32_t pixel = image->row(10)[15];
        EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 128, 3);
        EXPECT_NEAR(static_cast<int>(pixel >> 24), static_cast<int>(form.alpha), 3);
        std::ofstream(folder_ / form.file, std::ios::binary)
            .write(reinterpret_cast<const char*>(form.bytes->data()),
                   static_cast<std::streamsize>(form.bytes->size()));
        EXPECT_TRUE(engine::Sprite::create(form.file));
    }
    // Cut short before its frame header, a WebP is refused with a reason.
    const Bytes cut(kLossyWebp.begin(), kLossyWebp.begin() + 22);
    std::string error;
    EXPECT_FALSE(engine::readPictureHeader(cut, error));
    EXPECT_NE(error.find("WebP"), std::string::npos) << error;
    // A chunk that claims to run past the end of the file is refused like a missing picture.
    Bytes lying = kLossyWebp;
    lying[16] = 0xFF;  // the length of the VP8 chunk
    lying[17] = 0xFF;
    writeBytes(folder_ / "lying.webp", lying);
    EXPECT_FALSE(engine::pictureIsWhole(lying, error));
    EXPECT_FALSE(engine::Sprite::create("lying.webp"));
}

}  // namespace
}  // namespace enginetest
