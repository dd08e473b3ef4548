#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/resources/RgbaPicture.h"
#include "tests/support/BuiltResources.h"

namespace yomika::testing {
namespace {

TEST(Pictures, DecodeAtTheirIntendedSize) {
    for (auto kind : {"picture", "texture"}) {
        for (auto& e : test::entriesOfKind(kind)) {
            auto s = loadRgba(e.name);
            ASSERT_TRUE(s) << e.name << ": " << IMG_GetError();
            EXPECT_EQ(s->w, e.width) << e.name;
            EXPECT_EQ(s->h, e.height) << e.name;
            // Nothing is a blank sheet, except the hit zones that must be.
            bool hitZone = e.name.rfind("cursemisson", 0) == 0;
            if (!hitZone) {
                EXPECT_GT(coverage(s.get(), 8), 0.0) << e.name << " shows nothing";
            }
        }
    }
}

TEST(Pictures, HitZonesAreFullyTransparentAndDoNotOverlap) {
    for (auto name : {"cursemisson2decision.png", "cursemisson6decision.png"}) {
        auto s = loadRgba(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(coverage(s.get(), 0), 0.0) << name;
    }
    // Left and right zones are centred 192 apart; the calendar's corners 96 and 154 apart.
    auto two = loadRgba("cursemisson2decision.png");
    auto six = loadRgba("cursemisson6decision.png");
    ASSERT_TRUE(two && six);
    EXPECT_LT(two->w, 192);
    EXPECT_LT(six->w, 96);
    EXPECT_LT(six->h, 154);
}

// The creatures walk about the room at every size: each fades out inside its picture, so
// nothing of it is cut off by a straight edge of the picture's box.
TEST(Pictures, CreaturesFadeOutInsideTheirPictures) {
    for (auto name : {"blackcreature1.png", "blackcreature3.png", "hikagemonocleature1.png",
                      "hikagemonocleature2.png", "hikagemonocleature3.png"}) {
        auto s = loadRgba(name);
        ASSERT_TRUE(s) << name;
        int strongest = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (x == 0 || y == 0 || x == s->w - 1 || y == s->h - 1)
                    strongest = std::max(strongest, static_cast<int>(alphaAt(s.get(), x, y)));
        EXPECT_LE(strongest, 2) << name << " is cut off at the edge of its picture";
    }
}

TEST(Pictures, FullScreenPicturesCoverTheWindow) {
    // Tall phones: 640 wide, and at least 1.5 times as high so a 640 x 960 window is covered.
    for (auto name : {"background0.png", "background1.png", "logo.png", "gameover1.png",
                      "doll1_100.png", "ending2image.png"}) {
        auto s = loadRgba(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->w, 640) << name;
        EXPECT_GE(s->h, 960) << name;
        EXPECT_EQ(coverage(s.get(), 250), 1.0) << name << " must be opaque";
    }
}

TEST(Pictures, GaugeMaskMatchesTheGaugeFrame) {
    auto frame = loadRgba("dollgauge.png");
    auto mask = loadRgba("dollgauge_0.png");
    ASSERT_TRUE(frame && mask);
    ASSERT_EQ(frame->w, mask->w);
    ASSERT_EQ(frame->h, mask->h);
    long differ = 0;
    for (int y = 0; y < mask->h; ++y)
        for (int x = 0; x < mask->w; ++x)
            differ += (alphaAt(frame.get(), x, y) > 128) != (alphaAt(mask.get(), x, y) > 128);
    EXPECT_LT(differ, mask->w * mask->h / 50) << "the mask must have the frame's outline";
    EXPECT_GT(coverage(mask.get(), 250), 0.8) << "the mask is opaque";
}

TEST(Pictures, MenuBarButtonsFitTheirSpacing) {
    // Buttons stand 0.7 of a button's width + spacing apart: 1.4 widths between centres,
    // and all four must fit in 640.
    auto first = loadRgba("menu1.png");
    ASSERT_TRUE(first);
    EXPECT_LE(4.2 * first->w + first->w, 640.0);
    for (auto k : {"1", "2", "3", "4"})
        for (auto form : {"", "p", "n"}) {
            auto s = loadRgba(std::string("menu") + k + form + ".png");
            ASSERT_TRUE(s);
            EXPECT_EQ(s->w, first->w);
            EXPECT_EQ(s->h, first->h);
        }
}

}  // namespace
}  // namespace yomika::testing
