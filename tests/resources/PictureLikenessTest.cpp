// The resource build stores each picture smaller than it was drawn (WebP for the opaque
// full-screen ones, a palette PNG where one holds); here every stored picture is decoded as the
// game decodes it and measured against its drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/media/PictureDecoder.h"
#include "tests/resources/Likeness.h"
#include "tests/support/BuiltResources.h"

namespace yomika::testing {
namespace {

// How alike every stored picture stays to its drawing.
constexpr double kLeastLikeness = 0.985;

engine::Image decoded(const std::filesystem::path& path) {
    std::string error;
    std::optional<engine::Image> image = engine::decodePictureFile(path, error);
    if (!image) throw std::runtime_error(path.string() + ": " + error);
    return std::move(*image);
}

bool samePixels(const engine::Image& a, const engine::Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.bytes(), a.bytes() + a.pitch() * a.height(), b.bytes());
}

bool opaque(const engine::Image& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.row(y)[x] >> 24) != 0xFF) return false;
    return true;
}

std::string firstBytes(const std::filesystem::path& path, int count) {
    std::string bytes(static_cast<std::size_t>(count), '\0');
    std::ifstream(path, std::ios::binary).read(bytes.data(), count);
    return bytes;
}

bool isWebp(const std::filesystem::path& path) {
    const std::string start = firstBytes(path, 12);
    return start.compare(0, 4, "RIFF") == 0 && start.compare(8, 4, "WEBP") == 0;
}

bool isPng(const std::filesystem::path& path) {
    return firstBytes(path, 8) == "\x89PNG\r\n\x1a\n";
}

struct Picture {
    std::string name;
    engine::Image drawn;
    engine::Image stored;
};

// Full-screen: drawn for the whole window, 640 wide and at least 2:3 tall.
bool fullScreen(const engine::Image& image) {
    return image.width() == 640 && image.height() >= 960;
}

// Every picture and particle texture with its drawing, those that `wanted` picks.
template <typename Pick>
std::vector<Picture> pictures(Pick wanted) {
    std::vector<Picture> out;
    for (const char* kind : {"picture", "texture"})
        for (const auto& e : test::entriesOfKind(kind)) {
            engine::Image drawn = decoded(test::drawnPictureDir() / e.name);
            if (!wanted(drawn)) continue;
            out.push_back({e.name, std::move(drawn), decoded(test::builtResourceDir() / e.name)});
        }
    return out;
}

std::string figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

TEST(PictureLikeness, OpaqueFullScreenPicturesAreStoredAsWebpAndLookAsDrawn) {
    const auto chosen = pictures([](const engine::Image& d) { return fullScreen(d) && opaque(d); });
    // The rooms, the doll's close-ups, the logo, the endings and game over.
    EXPECT_GE(chosen.size(), 40u);
    std::uintmax_t drawnBytes = 0, storedBytes = 0;
    for (const Picture& p : chosen) {
        SCOPED_TRACE(p.name);
        const auto storedPath = test::builtResourceDir() / p.name;
        EXPECT_TRUE(isWebp(storedPath));
        ASSERT_EQ(p.stored.width(), p.drawn.width());
        ASSERT_EQ(p.stored.height(), p.drawn.height());
        const double likeness = pictureLikeness(p.drawn, p.stored);
        EXPECT_GE(likeness, kLeastLikeness) << "stored at " << figure(likeness);
        EXPECT_TRUE(opaque(p.stored));
        drawnBytes += std::filesystem::file_size(test::drawnPictureDir() / p.name);
        storedBytes += std::filesystem::file_size(storedPath);
    }
    // Together they are far smaller than drawn, or the packing did nothing.
    EXPECT_LT(storedBytes * 3, drawnBytes) << storedBytes << " bytes of " << drawnBytes;
}

TEST(PictureLikeness, EveryOtherPictureStaysPngAndLooksAsDrawn) {
    const auto chosen =
        pictures([](const engine::Image& d) { return !(fullScreen(d) && opaque(d)); });
    int changed = 0;
    for (const Picture& p : chosen) {
        SCOPED_TRACE(p.name);
        const auto storedPath = test::builtResourceDir() / p.name;
        // Transparency needs PNG; so do the particles' textures and the little pictures.
        EXPECT_TRUE(isPng(storedPath));
        EXPECT_LE(std::filesystem::file_size(storedPath),
                  std::filesystem::file_size(test::drawnPictureDir() / p.name));
        if (samePixels(p.drawn, p.stored)) continue;
        ++changed;
        ASSERT_EQ(p.stored.width(), p.drawn.width());
        ASSERT_EQ(p.stored.height(), p.drawn.height());
        const double likeness = pictureLikeness(p.drawn, p.stored);
        EXPECT_GE(likeness, kLeastLikeness) << "stored at " << figure(likeness);
    }
    // Most of them take a palette.
    EXPECT_GT(changed * 2, static_cast<int>(chosen.size()));
}

engine::Image boxBlurred(const engine::Image& in) {
    engine::Image out = in;
    for (int y = 1; y + 1 < in.height(); ++y)
        for (int x = 1; x + 1 < in.width(); ++x) {
            std::uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                unsigned sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        sum += (in.row(y + dy)[x + dx] >> shift) & 0xFF;
                pixel |= ((sum + 4) / 9) << shift;
            }
            out.row(y)[x] = pixel;
        }
    return out;
}

template <typename Change>
engine::Image changed(const engine::Image& in, Change change) {
    engine::Image out = in;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.row(y)[x] = change(out.row(y)[x]);
    return out;
}

// What the measure must see: the grain of a room smoothed away, a translucent picture made
// opaque, its colours darkened; and what it must let pass: one grey level lighter.
TEST(PictureLikeness, TheMeasureSeesWhatPackingMustNotLose) {
    const engine::Image room = decoded(test::drawnPictureDir() / "background1.png");
    const engine::Image letter = decoded(test::drawnPictureDir() / "letter2.png");
    ASSERT_FALSE(opaque(letter));
    EXPECT_DOUBLE_EQ(pictureLikeness(room, room), 1.0);
    EXPECT_DOUBLE_EQ(pictureLikeness(letter, letter), 1.0);

    EXPECT_LT(pictureLikeness(room, boxBlurred(room)), kLeastLikeness);
    EXPECT_LT(
        pictureLikeness(letter, changed(letter, [](std::uint32_t p) { return p | 0xFF000000u; })),
        kLeastLikeness);
    EXPECT_LT(pictureLikeness(letter, changed(letter,
                                              [](std::uint32_t p) {
                                                  return (p & 0xFF000000u) |
                                                         ((p & 0x00FEFEFEu) >> 1);
                                              })),
              kLeastLikeness);
    const auto lighter = [](std::uint32_t p) {
        std::uint32_t out = p & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8)
            out |= std::min<std::uint32_t>(((p >> shift) & 0xFF) + 1, 255) << shift;
        return out;
    };
    EXPECT_GT(pictureLikeness(room, changed(room, lighter)), 0.99);
}

}  // namespace
}  // namespace yomika::testing
