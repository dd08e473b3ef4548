/*
 * Checks the bitmap font reader and the label that lays its glyphs out as child sprites, against
 * positions worked out from the figures of a small font description. Before each test the fixture
 * puts that description and a plain white page picture into the temporary fonts folder, so both
 * load by name from there. Glyph positions are centres, with y counted upwards from the label's
 * bottom edge.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/media/BitmapFont.h"
#include "engine/nodes/BitmapLabel.h"
#include "engine/scene/Director.h"
#include "tests/text/TextFixture.h"

namespace {

using engine::BitmapFont;
using engine::BitmapLabel;
using engine::TextAlign;
using engine::Vec2;

const std::filesystem::path kFixtures =
    std::filesystem::path(YOMIKA_SOURCE_DIR) / "tests/text/fixtures";

class BitmapLabelTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        // copy_file makes no folders, so the base SetUp must already have left a fonts folder.
        std::filesystem::copy_file(kFixtures / "test.fnt", folder_ / "fonts/test.fnt");
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(page, nullptr, 0xFFFFFFFF);
        // A fatal failure in SetUp keeps gtest from running the test body, so no test starts
        // without its page picture.
        ASSERT_EQ(IMG_SavePNG(page, (folder_ / "fonts/test_0.png").c_str()), 0);
        SDL_FreeSurface(page);
    }

    // gtest builds a new fixture for each test, so each has its own director, made before SetUp
    // runs.
    engine::Director director_{{640, 1136}};
};

TEST_F(BitmapLabelTest, ParsesTheDescriptionWithKerning) {
    ::testing::internal::CaptureStderr();
    auto font = BitmapFont::load("fonts/test.fnt");
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face(), "Test Face");
    EXPECT_EQ(font->size(), 16);
    EXPECT_EQ(font->lineHeight(), 20);
    EXPECT_EQ(font->base(), 16);
    EXPECT_EQ(font->scaleW(), 64);
    ASSERT_EQ(font->pages().size(), 1u);
    EXPECT_EQ(font->pages().at(0), "test_0.png");
    // Five good glyphs; the line with id=bad is skipped and reported with its line number.
    EXPECT_EQ(font->glyphCount(), 5u);
    EXPECT_NE(log.find("test.fnt:10"), std::string::npos) << log;
    const BitmapFont::Glyph* a = font->glyph(U'あ');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 24);
    EXPECT_EQ(a->height, 16);
    EXPECT_EQ(a->yOffset, 2);
    EXPECT_EQ(font->kerning('A', 'V'), -2);
    // Kerning belongs to the ordered pair: A before V closes up by 2, V before A gives 0.
    EXPECT_EQ(font->kerning('V', 'A'), 0);
    EXPECT_EQ(font->glyph('Z'), nullptr);
}

TEST_F(BitmapLabelTest, RejectsFilesThatAreNotFonts) {
    EXPECT_FALSE(BitmapFont::load("fonts/none.fnt"));
    EXPECT_FALSE(BitmapFont::parse("hello\nworld\n", "words.fnt"));
    EXPECT_FALSE(BitmapFont::parse("common lineHeight=20\n", "nopage.fnt"));
    // A line height and one page are enough; a description with no glyphs still parses.
    EXPECT_TRUE(BitmapFont::parse("common lineHeight=20\npage id=0 file=\"a.png\"\n", "min.fnt"));
    // A page picture that is missing makes the label fail.
    std::filesystem::remove(folder_ / "fonts/test_0.png");
    EXPECT_FALSE(BitmapLabel::create("A", "fonts/test.fnt"));
}

TEST_F(BitmapLabelTest, LaysOutOneGlyphSpritePerCharacterWithKerning) {
    auto label = BitmapLabel::create("AV", "fonts/test.fnt");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->kind(), engine::NodeKind::bitmapLabel);
    const auto& glyphs = label->glyphSprites();
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(label->children().size(), 2u);
    // A: origin 0, xoffset 1, 10 wide; V: after A's advance 11 and kerning -2.
    EXPECT_EQ(glyphs[0]->position(), (Vec2{6, 10}));
    // V starts at 11 - 2 = 9 and is 10 wide, so its centre is at 14 and the label ends at 19.
    EXPECT_EQ(glyphs[1]->position(), (Vec2{14, 10}));
    EXPECT_EQ(glyphs[1]->textureRect().origin, (Vec2{12, 0}));
    EXPECT_EQ(label->contentSize(), (engine::Size{19, 20}));
    EXPECT_EQ(glyphs[0]->texture(), glyphs[1]->texture());
    EXPECT_EQ(glyphs[0]->texture()->name(), "fonts/test_0.png");
}

TEST_F(BitmapLabelTest, LinesAlignmentAndMissingCharacters) {
    auto label = BitmapLabel::create("A\nAVA", "fonts/test.fnt", -1, TextAlign::center);
    ASSERT_TRUE(label);
    ASSERT_EQ(label->glyphSprites().size(), 4u);  // the line break has no glyph
    EXPECT_EQ(label->lineCount(), 2u);
    EXPECT_EQ(label->contentSize().height, 40);
    const auto& g = label->glyphSprites();
    // Second line: A(11) V(-2 + 10) A(11) = 30 wide; the first line (11) is centred on it.
    EXPECT_FLOAT_EQ(label->contentSize().width, 30);
    // The first line shifts right by 9.5, which puts the centre of its A at 15.5.
    EXPECT_FLOAT_EQ(g[0]->position().x, (30 - 11) / 2.0f + 6);
    EXPECT_FLOAT_EQ(g[0]->position().y, 30);  // upper line
    EXPECT_FLOAT_EQ(g[1]->position().y, 10);

    label->setString("AZA");  // no Z in the font
    EXPECT_EQ(label->glyphSprites().size(), 2u);
    // The sprites of the earlier text must be gone from the children too, not only from the glyph
    // list.
    EXPECT_EQ(label->children().size(), 2u);
}

TEST_F(BitmapLabelTest, WrapsAtAWidthAndFollowsTheContentScale) {
    auto label = BitmapLabel::create("ああ。あ", "fonts/test.fnt", 40);
    ASSERT_TRUE(label);
    // Two glyphs fit in 40; "。" may not start a line, so the second "あ" moves down with it.
    EXPECT_EQ(label->lineCount(), 3u);
    EXPECT_EQ(label->contentSize(), (engine::Size{40, 60}));
    EXPECT_EQ(label->glyphSprites().size(), 4u);
    // The label is 60 high, so the middle line spans 20 to 40 from the bottom.
    EXPECT_FLOAT_EQ(label->glyphSprites()[1]->position().y, 30);  // line two

    director_.setContentScaleFactor(2);
    // Setting the text again lays it out under the new scale: the centre (14, 10) becomes (7, 5).
    label->setString("AV");
    EXPECT_EQ(label->glyphSprites()[1]->position(), (Vec2{7, 5}));
    EXPECT_EQ(label->glyphSprites()[1]->contentSize(), (engine::Size{5, 6}));
}

TEST_F(BitmapLabelTest, ColourReachesEveryGlyph) {
    auto label = BitmapLabel::create("AVA", "fonts/test.fnt");
    ASSERT_TRUE(label);
    label->setColor({255, 0, 0});
    for (engine::Sprite* glyph : label->glyphSprites())
        EXPECT_EQ(glyph->color(), (engine::Color3B{255, 0, 0}));
    // The colour must also reach the glyphs of a text set later, without another setColor.
    label->setString("VV");
    for (engine::Sprite* glyph : label->glyphSprites())
        EXPECT_EQ(glyph->color(), (engine::Color3B{255, 0, 0}));
}

}  // namespace
