/*
 * Renders labels through the font cache and checks them from two sides: the numbers a label
 * reports (size, lines, text extent) and the pixels of its texture, read back from memory. Most
 * layout tests derive the expected place from the label's own measure and lineHeight rather than
 * from fixed pixel counts, so they follow the font's metrics. inkOf turns a band of texture rows
 * into bounds of visible pixels, which is how wrapping, alignment and blank lines are seen in the
 * picture itself. The fonts are reached through one shared cache, so a test that counts its
 * entries depends on what was loaded before it.
 */
#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "tests/text/TextFixture.h"

namespace {

using engine::Label;
using engine::Size;
using engine::TextAlign;
using engine::VerticalAlign;

constexpr const char* kFont = "fonts/ipamp.ttf";

// Bounds of the opaque-enough pixels in texture rows [rowFrom, rowTo), top row 0.
struct Ink {
    // The starting bounds are inverted, so the first pixel found replaces all four through min and
    // max. Until then maxX stays at -1, which is what empty() tests; the midpoints mean nothing
    // for empty ink, so check empty() first.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    [[nodiscard]] bool empty() const { return maxX < 0; }
    [[nodiscard]] float midX() const { return (minX + maxX) / 2.0f; }
    [[nodiscard]] float midY() const { return (minY + maxY) / 2.0f; }
};

// Scans the chosen rows, clamped to the picture, so the defaults cover all of it. A label without
// a texture, or a texture without pixels in memory, gives empty ink rather than a failure.
Ink inkOf(Label& label, int rowFrom = 0, int rowTo = 1 << 30) {
    Ink ink;
    const engine::Image* s = label.texture() ? label.texture()->pixels() : nullptr;
    if (!s) return ink;
    for (int y = std::max(0, rowFrom); y < std::min(s->height(), rowTo); ++y) {
        const std::uint32_t* row = s->row(y);
        for (int x = 0; x < s->width(); ++x) {
            // Alpha sits in the top byte. Pixels under half opacity are skipped, so faint
            // antialiased edges do not widen the bounds.
            if ((row[x] >> 24) < 128) continue;
            ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
        }
    }
    return ink;
}

using LabelTest = TextFixture;

TEST_F(LabelTest, MeasuresAndRendersWithoutAWindow) {
    // Video must be off beforehand, or the same check after creating the label would prove nothing
    // about the label.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    auto label = Label::create("ヨミカの怨念", kFont, 22.5f);
    ASSERT_TRUE(label);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(label->kind(), engine::NodeKind::label);
    EXPECT_EQ(label->text(), "ヨミカの怨念");
    EXPECT_EQ(label->fontName(), kFont);
    EXPECT_FLOAT_EQ(label->fontSize(), 22.5f);
    ASSERT_NE(label->texture(), nullptr);
    const Size pixels = label->texture()->pixelSize();
    EXPECT_EQ(label->contentSize(), pixels);
    // Six full-width characters at about 23 pixels each, one line high.
    EXPECT_GT(pixels.width, 6 * 18);
    // Six glyphs of 23 pixels make 138, between the bounds of 108 and 168.
    EXPECT_LT(pixels.width, 6 * 28);
    EXPECT_EQ(pixels.height, static_cast<float>(label->lineHeight()));
    EXPECT_FALSE(inkOf(*label).empty());
}

TEST_F(LabelTest, ContentSizeIsInWindowPixelsWhateverTheContentScale) {
    engine::Director director({320, 568});
    // Set before the label is created, so the first rendering already runs under the factor. Were
    // the size divided by it, content size and pixel size would differ by two.
    director.setContentScaleFactor(2);
    auto label = Label::create("怨念", kFont, 20);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->contentSize(), label->texture()->pixelSize());
}

TEST_F(LabelTest, JapaneseWrapsIntoTwoLinesAtTheGivenWidth) {
    // An empty label is enough to measure with: it has the font but no picture.
    auto probe = Label::create("", kFont, 20);
    ASSERT_TRUE(probe);
    // One pixel more than eight characters need, and less than a ninth would take, so the break
    // falls after the eighth. A height of 0 below leaves the label free to grow with its lines.
    const float width = probe->measure("お世話をしてあげ") + 1;
    auto label = Label::create("お世話をしてあげてください", kFont, 20, {width, 0});
    ASSERT_TRUE(label);
    ASSERT_EQ(label->lines().size(), 2u);
    EXPECT_EQ(label->lines()[0], "お世話をしてあげ");
    EXPECT_EQ(label->lines()[1], "てください");
    EXPECT_EQ(label->contentSize().width, std::ceil(width));
    EXPECT_EQ(label->contentSize().height, 2.0f * label->lineHeight());
    // Both lines have ink.
    EXPECT_FALSE(inkOf(*label, 0, label->lineHeight()).empty());
    EXPECT_FALSE(inkOf(*label, label->lineHeight(), 2 * label->lineHeight()).empty());
}

TEST_F(LabelTest, NoLineStartsWithClosingPunctuation) {
    auto probe = Label::create("", kFont, 20);
    ASSERT_TRUE(probe);
    // Without the rule the second line would begin with "。".
    const float width = probe->measure("レベルが上がりました") + 1;
    // The width holds the ten characters before the full stop. The stop may not open a line, so
    // the tenth character goes down with it: nine stay on the first line and the second begins
    // with both.
    auto label = Label::create("レベルが上がりました。次のレベルまで", kFont, 20, {width, 0});
    ASSERT_TRUE(label);
    ASSERT_GE(label->lines().size(), 2u);
    EXPECT_EQ(label->lines()[0], "レベルが上がりまし");
    EXPECT_TRUE(label->lines()[1].starts_with("た。"));
    // The rest may wrap further, so the rule is checked on each line and not just the second.
    for (const std::string& line : label->lines())
        EXPECT_FALSE(line.starts_with("。"));
}

TEST_F(LabelTest, ExplicitBreaksAndTrailingEmptyLinesCount) {
    // Each break opens a line, even the last: three breaks give two lines of text and two empty
    // ones.
    auto label = Label::create("一行目\n二行目\n\n", kFont, 20, {300, 0});
    ASSERT_TRUE(label);
    ASSERT_EQ(label->lines().size(), 4u);
    EXPECT_EQ(label->contentSize().height, 4.0f * label->lineHeight());
    // The empty lines below the text stay empty.
    EXPECT_TRUE(inkOf(*label, 2 * label->lineHeight()).empty());
}

struct AlignCase {
    TextAlign align;
    float expectedMid;  // as a fraction of the width
};

class LabelAlignTest : public TextFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelAlignTest, PlacesLinesAcrossTheWidth) {
    // With no width given, the longer second line sets it, and the single glyph above has room to
    // move.
    auto label = Label::create("あ\n怨念の人形", kFont, 20, {}, GetParam().align);
    ASSERT_TRUE(label);
    const float width = label->contentSize().width;
    const float firstLineGlyph = label->measure("あ");
    const Ink first = inkOf(*label, 0, label->lineHeight());
    ASSERT_FALSE(first.empty());
    // The glyph's left edge travels over the width left free. With a width of 100 and a glyph of
    // 20, the middle is expected at 10, 50 or 90. Ink rarely fills its glyph cell evenly, hence
    // the tolerance of a third of a glyph.
    const float expected = GetParam().expectedMid * (width - firstLineGlyph) + firstLineGlyph / 2;
    EXPECT_NEAR(first.midX(), expected, firstLineGlyph / 3);
}

INSTANTIATE_TEST_SUITE_P(Aligns, LabelAlignTest,
                         ::testing::Values(AlignCase{TextAlign::left, 0},
                                           AlignCase{TextAlign::center, 0.5f},
                                           AlignCase{TextAlign::right, 1}),
                         [](const auto& info) {
                             switch (info.param.align) {
                                 case TextAlign::left:
                                     return std::string("left");
                                 case TextAlign::center:
                                     return std::string("centre");
                                 default:
                                     return std::string("right");
                             }
                         });

TEST_F(LabelTest, FixedBoxPlacesTextVertically) {
    const struct {
        VerticalAlign align;
        float expectedMid;
    } cases[] = {
        {VerticalAlign::top, 0}, {VerticalAlign::center, 0.5f}, {VerticalAlign::bottom, 1}};
    for (const auto& c : cases) {
        auto label = Label::create("リセット", kFont, 20, {200, 200}, TextAlign::center, c.align);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->contentSize(), (Size{200, 200}));
        const Ink ink = inkOf(*label);
        ASSERT_FALSE(ink.empty());
        const float lineHeight = static_cast<float>(label->lineHeight());
        const float expected = c.expectedMid * (200 - lineHeight) + lineHeight / 2;
        EXPECT_NEAR(ink.midY(), expected, lineHeight / 2) << static_cast<int>(c.align);
        EXPECT_NEAR(ink.midX(), 100, 10);
    }
}

// Where the lines lie: the widest line across, every line down, at the alignment's place; a
// reveal of the label's own picture does not shrink it; another picture shown in its place
// (the frames of a reveal rendered apart) is read whole.
TEST_F(LabelTest, TheTextExtentIsWhereItsLinesLie) {
    auto left = Label::create("ヨミカ\nの怨念です", kFont, 20, {300, 0});
    ASSERT_TRUE(left);
    const engine::Rect lines = left->textExtent();
    EXPECT_FLOAT_EQ(lines.minX(), 0);
    EXPECT_FLOAT_EQ(lines.minY(), 0);
    EXPECT_FLOAT_EQ(lines.size.width, left->measure("の怨念です"));
    EXPECT_FLOAT_EQ(lines.size.height, left->contentSize().height);
    EXPECT_LT(lines.size.width, left->contentSize().width);

    auto centred = Label::create("ヨミカ", kFont, 20, {300, 200}, TextAlign::center,
                                 VerticalAlign::center);
    ASSERT_TRUE(centred);
    const engine::Rect middle = centred->textExtent();
    EXPECT_NEAR(middle.midX(), 150, 1);
    EXPECT_NEAR(middle.midY(), 100, 1);
    // The height is that of the one line, not the 200 of the box.
    EXPECT_FLOAT_EQ(middle.size.height, static_cast<float>(centred->lineHeight()));

    // Shows just the first 10 pixels of the label's own texture, as a reveal under way would.
    left->setTextureRect({{0, 0}, {10, lines.size.height}}, {10, lines.size.height});
    EXPECT_EQ(left->textExtent(), lines);
    auto other = Label::create("ほかの絵", kFont, 30);
    ASSERT_TRUE(other);
    // The texture is no longer the one the label rendered, so its line layout says nothing about
    // what is shown.
    left->setFrame({engine::RefPtr<engine::Texture>(other->texture()),
                    {{0, 0}, other->contentSize()}});
    left->setTextureRect({{0, 0}, other->contentSize()}, other->contentSize());
    EXPECT_EQ(left->textExtent(), (engine::Rect{{0, 0}, other->contentSize()}));
}

TEST_F(LabelTest, MissingFontGivesNullAndOneLogLine) {
    ::testing::internal::CaptureStderr();
    // Two sizes of one absent file: the message is owed once per file, not once per size.
    EXPECT_FALSE(Label::create("あ", "fonts/absent.ttf", 20));
    EXPECT_FALSE(Label::create("い", "fonts/absent.ttf", 30));
    const std::string log = ::testing::internal::GetCapturedStderr();
    std::size_t count = 0;
    for (std::size_t at = log.find("absent.ttf"); at != log.npos;
         at = log.find("absent.ttf", at + 1))
        ++count;
    // Counts mentions of the name, so a single message naming the file twice would fail too.
    EXPECT_EQ(count, 1u) << log;
    // A font the game ships is found.
    EXPECT_TRUE(Label::create("あ", "HGRMB.TTC", 20));
}

TEST_F(LabelTest, SetStringRendersAgainAndEmptyTextHasNoPicture) {
    auto label = Label::create("", "HGRMB.TTC", 20);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->texture(), nullptr);
    EXPECT_EQ(label->contentSize(), (Size{0, 0}));
    label->setString("あいう");
    ASSERT_NE(label->texture(), nullptr);
    const float three = label->contentSize().width;
    label->setString("あいうあいう");
    // Twice the characters give twice the width, with 2 pixels allowed for rounding.
    EXPECT_NEAR(label->contentSize().width, 2 * three, 2);
    EXPECT_EQ(label->text(), "あいうあいう");
}

TEST_F(LabelTest, ColourTintsWhiteGlyphsWithoutRenderingAgain) {
    auto label = Label::create("霊", kFont, 30);
    ASSERT_TRUE(label);
    engine::Texture* before = label->texture();
    label->setColor({0, 0, 0});
    // The same texture pointer shows that the colour change made no new picture.
    EXPECT_EQ(label->texture(), before);
    EXPECT_EQ(label->color(), (engine::Color3B{0, 0, 0}));
    // Opaque pixels are white: the colour comes from the node.
    const engine::Image* s = before->pixels();
    bool sawOpaqueWhite = false;
    for (int y = 0; y < s->height(); ++y) {
        const std::uint32_t* row = s->row(y);
        for (int x = 0; x < s->width(); ++x) {
            if ((row[x] >> 24) == 255) {
                EXPECT_EQ(row[x] & 0xFFFFFF, 0xFFFFFFu);
                sawOpaqueWhite = true;
            }
        }
    }
    // Without this, a picture lacking any fully opaque pixel would pass the loop unchecked.
    EXPECT_TRUE(sawOpaqueWhite);
}

TEST_F(LabelTest, OutlineGrowsThePictureAndDrawsInItsColour) {
    auto plain = Label::create("記録", kFont, 20);
    auto outlined = Label::create("記録", kFont, 20);
    ASSERT_TRUE(plain && outlined);
    outlined->enableOutline({0, 0, 0}, 1);
    EXPECT_EQ(outlined->outlinePixels(), 1);
    // One pixel of outline on each side adds 2 to both width and height.
    EXPECT_EQ(outlined->contentSize().width, plain->contentSize().width + 2);
    EXPECT_EQ(outlined->contentSize().height, plain->contentSize().height + 2);
    const engine::Image* s = outlined->texture()->pixels();
    int black = 0, white = 0;
    for (int y = 0; y < s->height(); ++y) {
        const std::uint32_t* row = s->row(y);
        for (int x = 0; x < s->width(); ++x) {
            if ((row[x] >> 24) != 255) continue;
            if ((row[x] & 0xFFFFFF) == 0) ++black;
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF) ++white;
        }
    }
    // Black comes from the outline and white from the glyph fill, which must survive beneath it.
    EXPECT_GT(black, 10);
    EXPECT_GT(white, 10);
    outlined->disableOutline();
    EXPECT_EQ(outlined->contentSize(), plain->contentSize());
}

TEST_F(LabelTest, CharactersTheFontLacksDoNotStopTheText) {
    // IPA Mincho has no emoji: SDL_ttf draws a box and the label carries on.
    engine::setLogLevel(engine::LogLevel::debug);
    ::testing::internal::CaptureStderr();
    auto label = Label::create("あ😀い", kFont, 20);
    ASSERT_TRUE(label);
    // A second rendering with the same missing character, twice over, gives a repeated report the
    // chance to appear.
    label->setString("😀😀");
    const std::string log = ::testing::internal::GetCapturedStderr();
    engine::setLogLevel(engine::LogLevel::info);
    EXPECT_GT(label->contentSize().width, 0);
    // Reported once for this font, however often it is drawn.
    EXPECT_EQ(log.find("U+1F600"), log.rfind("U+1F600")) << log;
    // Needed beside the check above, since find and rfind also agree when the text is absent.
    EXPECT_NE(log.find("U+1F600"), std::string::npos) << log;
}

TEST_F(LabelTest, FontsAreSharedPerFileAndSize) {
    auto a = Label::create("あ", kFont, 20);
    auto b = Label::create("い", kFont, 20.2f);  // rounds to the same whole size
    auto c = Label::create("う", kFont, 30);
    ASSERT_TRUE(a && b && c);
    // Sizes 20 and 20.2 share one entry and 30 has its own. The exact count holds only if the
    // cache had no other font before.
    EXPECT_EQ(engine::fontCache().size(), 2u);
    // A label outlives a cleared cache: it finds its font again when it next renders.
    engine::fontCache().clear();
    c->setString("えお");
    EXPECT_GT(c->contentSize().width, a->contentSize().width);
}

}  // namespace
